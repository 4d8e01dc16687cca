"""Pixel-art helpers of the pointer atlases: binary masks (0 or 255) of one 64-pixel cell, their
unions and outlines, and painting them in a pack's palette. Nothing is smoothed, so every pixel ends
fully opaque or fully transparent."""
from dataclasses import dataclass

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from canvas import mix

CELL = 64
OUTLINE = 2  # pixels of dark outline at the master size: one pixel survives at half size
PAD = OUTLINE + 2  # erosion works on a padded copy, so shapes touching the cell's edge keep their outline


@dataclass(frozen=True)
class Palette:
    outline: tuple  # near black, tinted by the accent (luma well below 70)
    deep: tuple
    accent: tuple
    bright: tuple  # the accent, lifted when it is too dark to tell apart from the outline
    ink: tuple  # marks on the light body: the darkest accent shade that is not dark
    mid: tuple
    light: tuple
    white: tuple


BRIGHT_LUMA = 90
INK_LUMA = 80


def luma(colour):
    r, g, b = colour[:3]
    return 0.299 * r + 0.587 * g + 0.114 * b


def palette(accent):
    accent = tuple(accent)
    deep = mix(accent, (0, 0, 0), 0.35)
    bright = accent if luma(accent) >= BRIGHT_LUMA else mix(accent, (255, 255, 255), 0.3)
    ink = next(colour for colour in (deep, accent, bright) if luma(colour) >= INK_LUMA)
    return Palette(outline=mix(accent, (8, 8, 14), 0.82), deep=deep, accent=accent, bright=bright, ink=ink,
                   mid=mix(accent, (255, 255, 255), 0.45), light=mix(accent, (255, 255, 255), 0.86),
                   white=(255, 255, 255))


def empty():
    return Image.new("L", (CELL, CELL), 0)


def polygon(points):
    mask = empty()
    ImageDraw.Draw(mask).polygon([tuple(p) for p in points], fill=255)
    return mask


def ellipse(box):
    mask = empty()
    ImageDraw.Draw(mask).ellipse(box, fill=255)
    return mask


def rectangle(box, radius=0):
    mask = empty()
    ImageDraw.Draw(mask).rounded_rectangle(box, radius=radius, fill=255)
    return mask


def line(points, width):
    mask = empty()
    ImageDraw.Draw(mask).line([tuple(p) for p in points], fill=255, width=width)
    return mask


def pixels(points):
    mask = empty()
    for x, y in points:
        if 0 <= x < CELL and 0 <= y < CELL:
            mask.putpixel((x, y), 255)
    return mask


def union(*masks):
    result = masks[0]
    for mask in masks[1:]:
        result = ImageChops.lighter(result, mask)
    return result


def minus(mask, other):
    return ImageChops.subtract(mask, other)


def both(mask, other):
    return ImageChops.darker(mask, other)


def shifted(mask, dx, dy):
    out = empty()
    out.paste(mask, (dx, dy))
    return out


def erode(mask, steps):
    padded = Image.new("L", (CELL + 2 * PAD, CELL + 2 * PAD), 0)
    padded.paste(mask, (PAD, PAD))
    for _ in range(steps):
        padded = padded.filter(ImageFilter.MinFilter(3))
    return padded.crop((PAD, PAD, PAD + CELL, PAD + CELL))


def dilate(mask, steps):
    for _ in range(steps):
        mask = mask.filter(ImageFilter.MaxFilter(3))
    return mask


def paint(picture, mask, colour):
    picture.paste(tuple(colour) + (255,), (0, 0), mask)


def part(picture, silhouette, fill, colours, outline=OUTLINE):
    """A shape with a dark outline inside its silhouette and the fill (a colour, or a function of the
    inner mask that paints it) within."""
    paint(picture, silhouette, colours.outline)
    inner = erode(silhouette, outline)
    if callable(fill):
        fill(picture, inner)
    else:
        paint(picture, inner, fill)
    return inner


def bevelled(colours, face=None, edge=None, depth=2):
    """A fill: the face colour, its lower right rim in the edge colour and its upper left rim white."""
    face = face or colours.light
    edge = edge or colours.bright

    def fill(picture, inner):
        paint(picture, inner, edge)
        paint(picture, both(inner, shifted(inner, -depth, -depth)), face)
        paint(picture, minus(inner, shifted(inner, 1, 1)), colours.white)
    return fill


def new_cell():
    return Image.new("RGBA", (CELL, CELL), (0, 0, 0, 0))


def cleaned(picture):
    """Every transparent pixel as (0, 0, 0, 0)."""
    alpha = picture.getchannel("A").point(lambda a: 255 if a else 0)
    out = new_cell()
    out.paste(picture.convert("RGB"), (0, 0), alpha)
    out.putalpha(alpha)
    return out
