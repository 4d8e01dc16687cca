"""Stylised device pictures for the equipment page: a mouse, a keyboard, a monitor or a headset on a
soft ground, in a body colour chosen per product, and player portraits (a bust on a coloured ground
with the player's initial). Generic shapes only: no brand, logo or product detail.
"""
import colorsys

from canvas import Layer, drop_shadow, mix, over, rgb, seeded, vertical_gradient

GROUND = (("#f4f5f7", "#dfe2e8"), ("#1f232a", "#121418"))


def body_colour(key):
    """A colour of its own for every product: hue and lightness from the key."""
    rng = seeded("equipment-colour", key)
    hue = rng.random()
    lightness = rng.choice((0.18, 0.32, 0.55, 0.78))
    saturation = rng.uniform(0.15, 0.7)
    return tuple(round(v * 255) for v in colorsys.hls_to_rgb(hue, lightness, saturation))


def _mouse(layer, w, h, colour):
    cx = w / 2
    top, bottom = h * 0.12, h * 0.9
    half = w * 0.17
    layer.rectangle((cx - half, top, cx + half, bottom), fill=colour + (255,), radius=half * 0.95)
    seam = mix(colour, (0, 0, 0), 0.35) + (255,)
    layer.line([(cx, top + 4), (cx, top + (bottom - top) * 0.38)], seam, 2)
    layer.rectangle((cx - 5, top + 22, cx + 5, top + 44), fill=mix(colour, (255, 255, 255), 0.45) + (255,), radius=5)


def _keyboard(layer, w, h, colour):
    left, right, top, bottom = w * 0.08, w * 0.92, h * 0.3, h * 0.78
    layer.rectangle((left, top, right, bottom), fill=colour + (255,), radius=10)
    key = mix(colour, (255, 255, 255), 0.3) + (255,)
    columns, rows = 12, 3
    pitch = (right - left - 24) / columns
    row_pitch = (bottom - top - 20) / (rows + 1)
    for row in range(rows):
        for column in range(columns):
            x = left + 12 + column * pitch
            y = top + 10 + row * row_pitch
            layer.rectangle((x + 1.5, y + 1.5, x + pitch - 1.5, y + row_pitch - 1.5), fill=key, radius=2)
    y = top + 10 + rows * row_pitch
    layer.rectangle((left + 12 + pitch * 3, y + 1.5, right - 12 - pitch * 3, y + row_pitch - 1.5), fill=key, radius=2)


def _display(layer, w, h, colour):
    left, right, top, bottom = w * 0.14, w * 0.86, h * 0.1, h * 0.7
    layer.rectangle((left, top, right, bottom), fill=colour + (255,), radius=6)
    screen = mix(colour, (40, 60, 90), 0.7)
    layer.rectangle((left + 7, top + 7, right - 7, bottom - 7), fill=screen + (255,), radius=3)
    layer.polygon([(w * 0.47, bottom), (w * 0.53, bottom), (w * 0.55, h * 0.84), (w * 0.45, h * 0.84)], colour + (255,))
    layer.rectangle((w * 0.36, h * 0.84, w * 0.64, h * 0.88), fill=colour + (255,), radius=3)


def _headphones(layer, w, h, colour):
    cx, cy = w / 2, h * 0.52
    radius = h * 0.36
    layer.arc((cx - radius, cy - radius, cx + radius, cy + radius), 180, 360, colour + (255,), 9)
    for side in (-1, 1):
        x = cx + side * radius
        layer.rectangle((x - 15, cy - 6, x + 15, cy + h * 0.32), fill=colour + (255,), radius=12)
        layer.rectangle((x - 9, cy + 2, x + 9, cy + h * 0.27), fill=mix(colour, (0, 0, 0), 0.3) + (255,), radius=8)


SHAPES = {"mouse": _mouse, "keyboard": _keyboard, "display": _display, "headphones": _headphones}


def render_device(category, key, size):
    """The category's device on a light ground, coloured for the key."""
    w, h = size
    dark = seeded("equipment-ground", key).random() < 0.3
    top, bottom = GROUND[1 if dark else 0]
    picture = vertical_gradient(size, ((0.0, rgb(top)), (1.0, rgb(bottom))))
    layer = Layer(size)
    SHAPES[category](layer, w, h, body_colour(key))
    device = layer.image()
    picture = over(picture, drop_shadow(device, 6, 0.35))
    return over(picture, device)


def render_portrait(key, initial, font, size):
    """A bust on a coloured ground with the player's initial on the chest."""
    w, h = size
    rng = seeded("portrait", key)
    hue = rng.random()
    ground = tuple(round(v * 255) for v in colorsys.hls_to_rgb(hue, 0.42, 0.45))
    picture = vertical_gradient(size, ((0.0, mix(ground, (255, 255, 255), 0.25)), (1.0, ground)))
    layer = Layer(size)
    skin = rng.choice(((236, 200, 170), (200, 150, 115), (150, 105, 75), (250, 220, 195)))
    shirt = tuple(round(v * 255) for v in colorsys.hls_to_rgb((hue + 0.5) % 1.0, 0.25, 0.35))
    layer.ellipse((w * 0.12, h * 0.62, w * 0.88, h * 1.25), fill=shirt + (255,))
    layer.circle((w / 2, h * 0.42), w * 0.2, fill=skin + (255,))
    layer.ellipse((w * 0.29, h * 0.17, w * 0.71, h * 0.38), fill=mix(skin, (30, 20, 15), 0.8) + (255,))
    layer.text((w / 2, h * 0.86), initial, font, (255, 255, 255, 230))
    return over(picture, layer.image())
