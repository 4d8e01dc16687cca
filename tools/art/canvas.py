"""Drawing helpers shared by the pictures: seeded randomness, colours, gradients, smooth shapes and
deterministic file output.

Shapes are drawn on a canvas several times larger than the picture and scaled down, which gives
smooth edges with Pillow's plain (aliased) drawing. Nothing here reads the clock or the environment,
so the same call gives the same pixels and the same file bytes.
"""
import io
import math
import os
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

SUPERSAMPLE = 3


def seeded(*parts):
    """A random source that depends only on the given parts (strings seed through SHA-512)."""
    return random.Random("|".join(str(part) for part in parts))


def rgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def lighten(colour, t):
    return mix(colour, (255, 255, 255), t)


def darken(colour, t):
    return mix(colour, (0, 0, 0), t)


def with_alpha(colour, alpha):
    return tuple(colour[:3]) + (round(alpha),)


def smoothstep(t):
    t = min(max(t, 0.0), 1.0)
    return t * t * (3 - 2 * t)


def ease_out(t):
    t = min(max(t, 0.0), 1.0)
    return 1 - (1 - t) ** 3


def vertical_gradient(size, stops):
    """An RGB picture whose rows run through the colour stops [(position 0..1, colour), ...]."""
    width, height = size
    column = Image.new("RGB", (1, height))
    pixels = []
    for y in range(height):
        t = y / max(height - 1, 1)
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if p0 <= t <= p1:
                pixels.append(mix(c0, c1, (t - p0) / max(p1 - p0, 1e-9)))
                break
        else:
            pixels.append(stops[-1][1] if t > stops[-1][0] else stops[0][1])
    column.putdata(pixels)
    return column.resize(size, Image.Resampling.NEAREST)


def radial_mask(size, centre, radius, falloff=1.0):
    """An L mask: 255 at the centre fading to 0 at the radius (shaped by falloff)."""
    width, height = size
    scale = 4  # computed small and scaled up: gradients need no detail
    small = Image.new("L", (max(width // scale, 1), max(height // scale, 1)))
    cx, cy, r = centre[0] / scale, centre[1] / scale, radius / scale
    small.putdata([
        round(255 * max(0.0, 1 - math.hypot(x - cx, y - cy) / r) ** falloff)
        for y in range(small.height) for x in range(small.width)
    ])
    return small.resize(size, Image.Resampling.BILINEAR)


def glow(picture, colour, centre, radius, strength=1.0, falloff=1.6):
    """Adds a soft light of the colour around the centre (additive, like light)."""
    mask = radial_mask(picture.size, centre, radius, falloff)
    if strength != 1.0:
        mask = mask.point(lambda v: round(v * strength))
    light = Image.new("RGB", picture.size, colour[:3])
    lit = ImageChops.add(picture.convert("RGB"), ImageChops.multiply(light, Image.merge("RGB", (mask,) * 3)))
    return lit.convert(picture.mode)


class Layer:
    """An RGBA layer drawn at SUPERSAMPLE times the size; `image()` scales it down smoothly."""

    def __init__(self, size, factor=SUPERSAMPLE):
        self.size = size
        self.factor = factor
        self.big = Image.new("RGBA", (size[0] * factor, size[1] * factor), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.big)

    def _points(self, points):
        return [(x * self.factor, y * self.factor) for x, y in points]

    def polygon(self, points, fill):
        self.draw.polygon(self._points(points), fill=fill)

    def line(self, points, fill, width):
        self.draw.line(self._points(points), fill=fill, width=max(1, round(width * self.factor)), joint="curve")

    def ellipse(self, box, fill=None, outline=None, width=1):
        f = self.factor
        self.draw.ellipse([v * f for v in box], fill=fill, outline=outline, width=max(1, round(width * f)))

    def circle(self, centre, radius, fill=None, outline=None, width=1):
        x, y = centre
        self.ellipse((x - radius, y - radius, x + radius, y + radius), fill, outline, width)

    def rectangle(self, box, fill=None, outline=None, width=1, radius=0):
        f = self.factor
        self.draw.rounded_rectangle([v * f for v in box], radius=radius * f, fill=fill, outline=outline,
                                    width=max(1, round(width * f)))

    def arc(self, box, start, end, fill, width):
        f = self.factor
        self.draw.arc([v * f for v in box], start, end, fill=fill, width=max(1, round(width * f)))

    def text(self, position, text, font, fill, anchor="mm"):
        x, y = position
        self.draw.text((x * self.factor, y * self.factor), text, font=font, fill=fill, anchor=anchor)

    def image(self, blur=0):
        small = self.big.resize(self.size, Image.Resampling.LANCZOS)
        return small.filter(ImageFilter.GaussianBlur(blur)) if blur else small


def over(base, layer):
    """The base with an RGBA layer composited over it, in the base's mode."""
    return Image.alpha_composite(base.convert("RGBA"), layer).convert(base.mode)


def drop_shadow(layer, blur, strength=0.5):
    """A black layer shaped like the given one, blurred: laid under it, it lifts it off the ground."""
    shadow = Image.new("RGBA", layer.size)
    shadow.putalpha(layer.getchannel("A").filter(ImageFilter.GaussianBlur(blur)).point(lambda v: round(v * strength)))
    return shadow


def add_light(base, layer):
    """The layer's colours added to the base, weighted by its alpha (for glows)."""
    alpha = layer.getchannel("A")
    weighted = ImageChops.multiply(layer.convert("RGB"), Image.merge("RGB", (alpha,) * 3))
    return ImageChops.add(base.convert("RGB"), weighted).convert(base.mode)


def regular_polygon(centre, radius, sides, rotation=0.0):
    cx, cy = centre
    return [(cx + radius * math.cos(rotation + 2 * math.pi * i / sides),
             cy + radius * math.sin(rotation + 2 * math.pi * i / sides)) for i in range(sides)]


def rotated(points, centre, angle):
    cx, cy = centre
    c, s = math.cos(angle), math.sin(angle)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def write_bytes(path, data):
    """Replaces the file through a sibling, so an interrupted run leaves no half picture."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = path + ".tmp"
    with open(temporary, "wb") as file:
        file.write(data)
    os.replace(temporary, path)


def png_bytes(picture, colours=None):
    """PNG bytes; with `colours`, reduced to a palette of that many colours first (smaller files)."""
    if colours:
        picture = picture.convert("RGB").quantize(colours, method=Image.Quantize.MEDIANCUT,
                                                  dither=Image.Dither.FLOYDSTEINBERG)
    out = io.BytesIO()
    picture.save(out, "PNG", optimize=True)
    return out.getvalue()


def webp_bytes(picture, quality=None):
    """WebP bytes: lossless by default, else lossy at the given quality."""
    out = io.BytesIO()
    if quality is None:
        picture.save(out, "WEBP", lossless=True, quality=100, method=6)
    else:
        picture.save(out, "WEBP", quality=quality, method=6)
    return out.getvalue()
