"""The drawings of the pointer roles, one 64-pixel cell each, in a pack's palette with its emblem.

Every pointer has a dark outline and a light body, so it reads on light and dark backgrounds and
at 32 pixels; its tip sits on the role's hotspot. The animated roles loop smoothly: whatever moves
comes back to where it started one frame after the last.
"""
import math

from pointer_glyphs import EMBLEMS, QUESTION, glyph_pixels
from pointer_sprites import (CELL, bevelled, luma, both, cleaned, dilate, ellipse, erode, line, minus, new_cell, paint,
                             part, pixels, polygon, rectangle, shifted, union)

# The arrow's outline, from its tip (0, 0): left edge, notch, tail, wing.
ARROW = ((0, 0), (0, 38), (8, 31), (14, 45), (23, 41), (17, 28), (28, 28))
EMBLEM_ON_ARROW = (3, 17)  # the emblem's top left corner, from the tip


def _on_accent(colours):
    """The colour of a glyph drawn on the bright accent: dark on a light one, white on a dark one."""
    return colours.outline if luma(colours.bright) > 150 else colours.white


def _even(at):
    """Glyphs drawn at twice their size start on even pixels, so that halving keeps their strokes whole."""
    return at - at % 2


def _offset(points, dx, dy):
    return [(x + dx, y + dy) for x, y in points]


def _glyph_mask(rows, left, top, scale=1):
    return pixels([(left + x * scale + i, top + y * scale + j)
                   for x, y in glyph_pixels(rows) for i in range(scale) for j in range(scale)])


def _glint(inner, frame, frames, origin, width=4):
    """A band across the body along x + y, sweeping through it once per loop."""
    ox, oy = origin
    travel = 120
    centre = -30 + travel * frame / frames
    band = pixels([(x, y) for y in range(CELL) for x in range(CELL)
                   if abs((x - ox) + (y - oy) * 0.6 - centre) < width / 2])
    return both(inner, band)


def _arrow(picture, pack, frame, frames):
    tx, ty = pack.hotspots["Arrow"]
    silhouette = union(polygon(_offset(ARROW, tx, ty)), pixels([(tx, ty)]))
    inner = part(picture, silhouette, bevelled(pack.colours), pack.colours)
    ex, ey = EMBLEM_ON_ARROW
    paint(picture, both(inner, _glyph_mask(EMBLEMS[pack.id], tx + ex, ty + ey)), pack.colours.ink)
    paint(picture, minus(_glint(inner, frame, frames, (tx, ty)), _glyph_mask(EMBLEMS[pack.id], tx + ex, ty + ey)),
          pack.colours.mid)
    return tx, ty


def arrow(pack, frame, frames):
    picture = new_cell()
    _arrow(picture, pack, frame, frames)
    return cleaned(picture)


def help_pointer(pack, frame, frames):
    picture = new_cell()
    tx, ty = _arrow(picture, pack, frame, frames)
    bob = round(2 * math.sin(2 * math.pi * frame / frames))
    cx, cy = tx + 36, ty + 35 + bob
    bubble = ellipse((cx - 13, cy - 13, cx + 13, cy + 13))
    part(picture, bubble, pack.colours.bright, pack.colours)
    paint(picture, _glyph_mask(QUESTION, _even(cx - 5), _even(cy - 7), 2), _on_accent(pack.colours))
    return cleaned(picture)


def working(pack, frame, frames):
    picture = new_cell()
    tx, ty = _arrow(picture, pack, 0, frames)
    cx, cy = tx + 36, ty + 37
    ring = minus(ellipse((cx - 11, cy - 11, cx + 11, cy + 11)), ellipse((cx - 3, cy - 3, cx + 3, cy + 3)))
    inner = part(picture, ring, pack.colours.light, pack.colours)
    _comet(picture, inner, (cx, cy), 2 * math.pi * frame / frames, pack.colours, 1.9)
    return cleaned(picture)


def _comet(picture, inner, centre, angle, colours, length):
    """Paints the ring's pixels behind the angle with a fading tail of the accent colours."""
    cx, cy = centre
    stops = ((length * 0.6, colours.bright), (length, colours.mid))
    masks = {stop: [] for stop in stops}
    for y in range(CELL):
        for x in range(CELL):
            if not inner.getpixel((x, y)):
                continue
            behind = (angle - math.atan2(y + 0.5 - cy, x + 0.5 - cx)) % (2 * math.pi)
            for stop in stops:
                if behind < stop[0]:
                    masks[stop].append((x, y))
                    break
    for stop, points in masks.items():
        paint(picture, pixels(points), stop[1])


def busy(pack, frame, frames):
    picture = new_cell()
    cx, cy = pack.hotspots["Wait"][0] + 0.5, pack.hotspots["Wait"][1] + 0.5
    ring = minus(ellipse((cx - 25, cy - 25, cx + 24, cy + 24)), ellipse((cx - 16, cy - 16, cx + 15, cy + 15)))
    inner = part(picture, ring, pack.colours.light, pack.colours)
    _comet(picture, inner, (cx, cy), 2 * math.pi * frame / frames, pack.colours, 2.6)
    hub = ellipse((cx - 13, cy - 13, cx + 12, cy + 12))
    part(picture, hub, pack.colours.bright, pack.colours)
    paint(picture, both(erode(hub, 2), _glyph_mask(EMBLEMS[pack.id], _even(round(cx) - 9), _even(round(cy) - 9), 2)),
          _on_accent(pack.colours))
    return cleaned(picture)


def _hand_parts(tx, ty):
    """The hand's shapes, its fingertip's top pixel at (tx, ty): the three folded fingers from the
    index finger outwards."""
    def box(left, top, right, bottom, radius):
        return rectangle((tx + left, ty + top, tx + right, ty + bottom), radius)
    folded = [box(4, 14, 13, 31, 4), box(12, 16, 21, 32, 4), box(20, 18, 28, 32, 4)]
    palm = box(-10, 22, 28, 42, 7)
    thumb = polygon(_offset(((-7, 39), (-20, 28), (-21, 22), (-16, 18), (-4, 26)), tx, ty))
    finger = box(-5, 0, 5, 28, 5)
    cuff = box(-9, 41, 24, 50, 2)
    return cuff, palm, thumb, folded, finger


def hand(pack, frame, frames):
    picture = new_cell()
    tx, ty = pack.hotspots["Hand"]
    cuff, palm, thumb, folded, finger = _hand_parts(tx, ty)
    colours = pack.colours
    part(picture, cuff, bevelled(colours, colours.bright, colours.accent), colours)
    skin = bevelled(colours, colours.light, colours.mid)
    inner_palm = part(picture, palm, skin, colours)
    paint(picture, both(inner_palm, _glyph_mask(EMBLEMS[pack.id], tx + 9, ty + 31)), colours.ink)
    for knuckle in reversed(folded):
        part(picture, knuckle, skin, colours)
    part(picture, thumb, skin, colours)
    part(picture, finger, skin, colours)
    paint(picture, pixels([(tx, ty)]), colours.outline)
    _sparkles(picture, (tx + 12, ty + 4), frame, frames, colours)
    return cleaned(picture)


def _sparkles(picture, centre, frame, frames, colours):
    """Two small stars beside the fingertip that grow and shrink in turn."""
    cx, cy = centre
    for k, (dx, dy) in enumerate(((0, 0), (7, 8))):
        size = round(3 * max(0.0, math.sin(2 * math.pi * (frame / frames + k / 2))))
        if size == 0:
            continue
        x, y = cx + dx, cy + dy
        star = union(line(((x - size, y), (x + size, y)), 1), line(((x, y - size), (x, y + size)), 1))
        paint(picture, dilate(star, 1), colours.outline)
        paint(picture, star, colours.white if size > 1 else colours.accent)


def ibeam(pack):
    picture = new_cell()
    x, y = pack.hotspots["IBeam"]
    shape = union(rectangle((x - 3, y - 17, x + 4, y + 18)), rectangle((x - 9, y - 19, x + 10, y - 14), 2),
                  rectangle((x - 9, y + 15, x + 10, y + 20), 2))
    part(picture, shape, bevelled(pack.colours), pack.colours)
    return cleaned(picture)


def crosshair(pack):
    picture = new_cell()
    x, y = pack.hotspots["Crosshair"]
    arms = union(rectangle((x - 2, y - 22, x + 3, y - 6)), rectangle((x - 2, y + 7, x + 3, y + 23)),
                 rectangle((x - 22, y - 2, x - 6, y + 3)), rectangle((x + 7, y - 2, x + 23, y + 3)))
    ring = minus(ellipse((x - 15, y - 15, x + 16, y + 16)), ellipse((x - 8, y - 8, x + 9, y + 9)))
    part(picture, ring, pack.colours.bright, pack.colours)
    part(picture, arms, pack.colours.light, pack.colours)
    part(picture, rectangle((x - 2, y - 2, x + 3, y + 3)), pack.colours.bright, pack.colours)
    return cleaned(picture)


def no(pack):
    picture = new_cell()
    x, y = pack.hotspots["No"]
    ring = minus(ellipse((x - 19, y - 19, x + 20, y + 20)), ellipse((x - 11, y - 11, x + 12, y + 12)))
    sign = union(ring, polygon(((x - 14, y - 7), (x - 7, y - 14), (x + 15, y + 8), (x + 8, y + 15))))
    inner = part(picture, sign, pack.colours.bright, pack.colours)
    paint(picture, minus(inner, shifted(inner, 1, 1)), pack.colours.mid)
    return cleaned(picture)


def _double_arrow(centre, angle, reach=22, head=11, shaft=4):
    """A two-headed arrow through the centre along the angle."""
    cx, cy = centre
    outline = [(reach, 0), (reach - head, head), (reach - head, shaft), (head - reach, shaft), (head - reach, head),
               (-reach, 0), (head - reach, -head), (head - reach, -shaft), (reach - head, -shaft), (reach - head, -head)]
    c, s = math.cos(angle), math.sin(angle)
    return polygon([(cx + px * c - py * s, cy + px * s + py * c) for px, py in outline])


def sizer(angle, role):
    def draw(pack):
        picture = new_cell()
        x, y = pack.hotspots[role]
        part(picture, _double_arrow((x + 0.5, y + 0.5), angle), bevelled(pack.colours), pack.colours)
        return cleaned(picture)
    return draw


def size_all(pack):
    picture = new_cell()
    x, y = pack.hotspots["SizeAll"]
    shape = union(_double_arrow((x + 0.5, y + 0.5), 0, 25, 10), _double_arrow((x + 0.5, y + 0.5), math.pi / 2, 25, 10))
    part(picture, shape, bevelled(pack.colours), pack.colours)
    part(picture, ellipse((x - 4, y - 4, x + 5, y + 5)), pack.colours.bright, pack.colours)
    return cleaned(picture)


def up_arrow(pack):
    picture = new_cell()
    x, y = pack.hotspots["UpArrow"]
    shape = polygon(((x, y), (x + 1, y), (x + 14, y + 15), (x + 5, y + 15), (x + 5, y + 44), (x - 4, y + 44),
                     (x - 4, y + 15), (x - 13, y + 15)))
    part(picture, shape, bevelled(pack.colours), pack.colours)
    return cleaned(picture)


def pen(pack):
    picture = new_cell()
    x, y = pack.hotspots["NWPen"]
    along = (1 / math.sqrt(2), -1 / math.sqrt(2))  # from the nib towards the top right
    across = (1 / math.sqrt(2), 1 / math.sqrt(2))

    def at(t, w):
        return (x + 0.5 + along[0] * t + across[0] * w, y + 0.5 + along[1] * t + across[1] * w)
    nib = polygon((at(-1, 0), at(13, -6), at(13, 6)))
    body = polygon((at(12, -6), at(44, -6), at(50, 0), at(44, 6), at(12, 6)))
    band = polygon((at(12, -6), at(17, -6), at(17, 6), at(12, 6)))
    part(picture, body, bevelled(pack.colours, pack.colours.bright, pack.colours.accent), pack.colours)
    part(picture, band, pack.colours.light, pack.colours)
    part(picture, nib, pack.colours.light, pack.colours)
    paint(picture, pixels([(x, y)]), pack.colours.outline)
    return cleaned(picture)


ANIMATED = {"Arrow": arrow, "Help": help_pointer, "AppStarting": working, "Wait": busy, "Hand": hand}
STATIC = {"IBeam": ibeam, "Crosshair": crosshair, "No": no, "SizeNS": sizer(math.pi / 2, "SizeNS"),
          "SizeWE": sizer(0, "SizeWE"), "SizeNWSE": sizer(math.pi / 4, "SizeNWSE"),
          "SizeNESW": sizer(-math.pi / 4, "SizeNESW"), "SizeAll": size_all, "UpArrow": up_arrow, "NWPen": pen}
