"""Map thumbnails: a stylised landscape per map (sky, sun, scenery bands from far to near), with mist
between the bands and a darker foot where the pages set the map's name."""
import math

from PIL import Image, ImageFilter

from canvas import Layer, add_light, glow, lighten, mix, over, rgb, seeded, vertical_gradient, with_alpha
from scenery import KINDS


def _sky(theme, size):
    colours = [rgb(c) for c in theme.sky]
    stops = [(i / (len(colours) - 1) * 0.78, c) for i, c in enumerate(colours)] + [(1.0, colours[-1])]
    return vertical_gradient(size, stops)


def _stars(picture, rng):
    w, h = picture.size
    layer = Layer(picture.size)
    for _ in range(90):
        x, y = rng.uniform(0, w), rng.uniform(0, h * 0.55) ** 1.15 / (h * 0.55) ** 0.15
        layer.circle((x, y), rng.uniform(0.4, 1.2), fill=(255, 255, 255, rng.randrange(90, 230)))
    return over(picture, layer.image())


def _rays(picture, rng, colour):
    w, h = picture.size
    layer = Layer(picture.size)
    for _ in range(6):
        x, spread = rng.uniform(0.1, 0.9) * w, rng.uniform(0.03, 0.08) * w
        tilt = rng.uniform(-0.25, 0.25) * h
        layer.polygon([(x - spread * 0.3, -5), (x + spread * 0.3, -5), (x + tilt + spread, h), (x + tilt - spread, h)],
                      with_alpha(colour, rng.randrange(18, 40)))
    return add_light(picture, layer.image(blur=6))


def _mist(picture, foot, colour, strength=110):
    """A band of haze rising from a scenery band's foot, to set the nearer band apart."""
    w, h = picture.size
    band = Image.new("L", (1, h))
    reach = h * 0.22
    band.putdata([round(strength * max(0.0, 1 - abs(y - foot) / reach) ** 2) for y in range(h)])
    haze = Image.new("RGBA", picture.size, colour)
    haze.putalpha(band.resize(picture.size))
    return over(picture, haze)


def _drifting(picture, rng, kind, accent):
    w, h = picture.size
    layer = Layer(picture.size)
    if kind == "snow":
        for _ in range(140):
            centre, radius = (rng.uniform(0, w), rng.uniform(0, h)), rng.uniform(0.5, 1.6)
            layer.circle(centre, radius, fill=(255, 255, 255, rng.randrange(120, 230)))
    elif kind == "bubbles":
        for _ in range(40):
            r = rng.uniform(1.5, 6)
            centre = (rng.uniform(0, w), rng.uniform(0, h))
            layer.circle(centre, r, outline=with_alpha(lighten(accent, 0.5), 170), width=1)
    elif kind == "birds":
        for _ in range(rng.randint(4, 8)):
            x, y, s = rng.uniform(0.1, 0.9) * w, rng.uniform(0.08, 0.4) * h, rng.uniform(3, 7)
            layer.line([(x - s, y - s * 0.4), (x, y), (x + s, y - s * 0.5)], (20, 20, 30, 200), 1.2)
    return over(picture, layer.image())


def _neon(picture, rng, accent):
    """Glowing signs on the city: short bright strokes with a halo."""
    w, h = picture.size
    layer = Layer(picture.size)
    for _ in range(10):
        x, y = rng.uniform(0, w), rng.uniform(0.55, 0.9) * h
        colour = rng.choice((accent, (80, 230, 255)))
        if rng.random() < 0.5:
            layer.line([(x, y), (x, y + rng.uniform(0.05, 0.12) * h)], with_alpha(colour, 255), 2)
        else:
            layer.line([(x, y), (x + rng.uniform(0.03, 0.08) * w, y)], with_alpha(colour, 255), 2)
    lights = layer.image()
    return add_light(add_light(picture, _blurred(lights, 6)), lights)


def _blurred(image, radius):
    return image.filter(ImageFilter.GaussianBlur(radius))


def _rift(picture, accent):
    w, h = picture.size
    layer = Layer(picture.size)
    points = [(w * 0.5 + math.sin(k * 1.7) * w * 0.012, h * (0.35 + 0.65 * k / 12)) for k in range(13)]
    layer.line(points, with_alpha(lighten(accent, 0.5), 255), 2.5)
    line = layer.image()
    return add_light(add_light(picture, _blurred(line, 10)), _blurred(line, 2))


def _vignette(picture):
    w, h = picture.size
    shade = Image.new(picture.mode, picture.size)
    mask = Image.new("L", (1, h))
    mask.putdata([round(150 * max(0.0, (y / h - 0.6) / 0.4) ** 1.6) for y in range(h)])
    return Image.composite(shade, picture, mask.resize(picture.size))


def render_splash(map_id, theme, size):
    w, h = size
    rng = seeded("splash", map_id)
    accent = rgb(theme.accent)
    horizon = rgb(theme.sky[-1])
    picture = _sky(theme, size)
    if "stars" in theme.extras:
        picture = _stars(picture, rng)
    if theme.sun:
        sx, sy, sr = theme.sun
        centre, radius = (sx * w, sy * h), sr * w
        sun_colour = rgb(theme.sun_colour)
        picture = glow(picture, mix(sun_colour, horizon, 0.3), centre, radius * 6, 0.55)
        disc = Layer(size)
        disc.circle(centre, radius, fill=with_alpha(sun_colour, 245))
        picture = over(picture, disc.image())
    if "rays" in theme.extras:
        picture = _rays(picture, rng, rgb(theme.sun_colour))
    for index, (kind, colour, foot, height) in enumerate(theme.layers):
        layer = Layer(size)
        KINDS[kind](layer, rng, w, h, foot * h, height * h, rgb(colour), accent)
        picture = over(picture, layer.image())
        if index < len(theme.layers) - 1:
            picture = _mist(picture, foot * h, with_alpha(horizon, 255), 70)
    if "rift" in theme.extras:
        picture = _rift(picture, accent)
    if "neon" in theme.extras:
        picture = _neon(picture, rng, accent)
    for kind in ("snow", "bubbles", "birds"):
        if kind in theme.extras:
            picture = _drifting(picture, rng, kind, accent)
    return _vignette(picture)
