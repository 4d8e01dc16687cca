"""Agent and ability thumbnails: coloured tiles with geometric emblems.

Each agent has a sigil of its own (a symmetric figure whose parts come from its random source) on a
tile of its colour. Its four abilities share that colour and a faint copy of the sigil, and each slot
has its own figure: chevrons, an orbit, a thrown orb, and for the ultimate a star in a gold frame.
"""
import math

from canvas import (Layer, darken, drop_shadow, glow, lighten, over, regular_polygon, rotated, seeded,
                    vertical_gradient, with_alpha)

GOLD = (244, 200, 96)


def _tile(size, colour):
    """The tile's background: the colour running dark towards the foot, lit from above."""
    w, h = size
    picture = vertical_gradient(size, [(0, darken(colour, 0.35)), (1, darken(colour, 0.82))])
    return glow(picture, darken(colour, 0.2), (w * 0.5, h * 0.3), w * 0.75, 0.6)


def _sigil(layer, rng, centre, radius, light, colour):
    """An n-fold figure: an outer ring or polygon, petals, an inner polygon and a core."""
    cx, cy = centre
    n = rng.choice((3, 4, 5, 6, 8))
    turn = rng.uniform(0, math.pi / n) - math.pi / 2
    width = radius * 0.07
    if rng.random() < 0.5:
        gap = rng.uniform(6, 22)
        for k in range(n):
            start = math.degrees(turn) + k * 360 / n + gap / 2
            layer.arc((cx - radius, cy - radius, cx + radius, cy + radius), start, start + 360 / n - gap, light, width)
    else:
        outline = regular_polygon(centre, radius, n, turn)
        layer.line(outline + outline[:2], light, width)
    petal_length = radius * rng.uniform(0.55, 0.85)
    petal_width = radius * rng.uniform(0.12, 0.28)
    reach = radius * rng.uniform(0.2, 0.35)
    for k in range(n):
        angle = turn + 2 * math.pi * k / n
        petal = [(cx + reach, cy), (cx + reach + petal_length * 0.45, cy - petal_width),
                 (cx + reach + petal_length, cy), (cx + reach + petal_length * 0.45, cy + petal_width)]
        layer.polygon(rotated(petal, centre, angle), light)
        if rng.random() < 0.5:
            tip_distance = reach + petal_length * 1.12
            tip = (cx + tip_distance * math.cos(angle), cy + tip_distance * math.sin(angle))
            layer.circle(tip, width * 0.9, fill=light)
    inner_sides = rng.choice((n, 2 * n if n < 5 else n, 3))
    core = regular_polygon(centre, reach * 1.05, inner_sides, turn + math.pi / inner_sides)
    layer.polygon(core, colour)
    layer.line(core + core[:2], light, width * 0.8)
    layer.circle(centre, reach * 0.35, fill=light)


def _frame(layer, size, colour, width, inset):
    w, h = size
    layer.rectangle((inset, inset, w - inset, h - inset), outline=colour, width=width, radius=w * 0.08)


def render_agent(agent_id, colour, size=256):
    picture = _tile((size, size), colour)
    rng = seeded("agent", agent_id)
    rings = Layer((size, size))
    for k in range(1, 5):  # faint rings behind the sigil
        r = size * 0.12 * k
        rings.circle((size / 2, size / 2), r, outline=with_alpha(lighten(colour, 0.4), 26), width=size * 0.006)
    picture = over(picture, rings.image())
    layer = Layer((size, size))
    light = with_alpha(lighten(colour, 0.82), 255)
    _sigil(layer, rng, (size / 2, size / 2), size * 0.34, light, with_alpha(colour, 255))
    _frame(layer, (size, size), with_alpha(lighten(colour, 0.5), 110), size * 0.012, size * 0.035)
    return over(over(picture, drop_shadow(art := layer.image(), size * 0.02)), art)


def _chevrons(layer, rng, c, r, light, colour, count):
    cx, cy = c
    step = r * 0.42
    top = cy - step * (count - 1) / 2 - r * 0.15
    for k in range(count):
        y = top + k * step
        shape = [(cx - r * 0.75, y + r * 0.45), (cx, y - r * 0.3), (cx + r * 0.75, y + r * 0.45),
                 (cx + r * 0.75, y + r * 0.72), (cx, y), (cx - r * 0.75, y + r * 0.72)]
        layer.polygon(shape, with_alpha(light, 255 - 50 * k))


def _orbit(layer, rng, c, r, light, colour, count):
    cx, cy = c
    layer.ellipse((cx - r, cy - r * 0.45, cx + r, cy + r * 0.45), outline=light, width=r * 0.1)
    layer.circle(c, r * 0.36, fill=light)
    layer.circle(c, r * 0.16, fill=colour)
    for k in range(count):
        angle = 2 * math.pi * k / count + rng.uniform(0, 0.5)
        layer.circle((cx + r * math.cos(angle), cy + r * 0.45 * math.sin(angle)), r * 0.12, fill=light)


def _throw(layer, rng, c, r, light, colour, count):
    cx, cy = c
    start, end = (cx - r * 0.95, cy + r * 0.7), (cx + r * 0.45, cy + r * 0.25)
    arc = [(start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t - math.sin(math.pi * t) * r * 1.3)
           for t in (k / 24 for k in range(25))]
    for k in range(0, 22, 3):
        layer.line(arc[k:k + 2], light, r * 0.08)
    layer.circle(end, r * 0.42, fill=light)
    for k in range(count + 2):
        angle = 2 * math.pi * k / (count + 2) - math.pi / 2
        tip = (end[0] + math.cos(angle) * r * 0.62, end[1] + math.sin(angle) * r * 0.62)
        layer.line([(end[0] + math.cos(angle) * r * 0.5, end[1] + math.sin(angle) * r * 0.5), tip], light, r * 0.06)
    layer.circle(end, r * 0.18, fill=colour)


def _star(layer, rng, c, r, light, colour, count):
    points = 2 * count + 4
    turn = -math.pi / 2
    star = []
    for k in range(2 * points):
        radius = r if k % 2 == 0 else r * 0.45
        angle = turn + math.pi * k / points
        star.append((c[0] + radius * math.cos(angle), c[1] + radius * math.sin(angle)))
    layer.polygon(star, with_alpha(GOLD, 255))
    layer.circle(c, r * 0.32, fill=light)
    layer.circle(c, r * 0.14, fill=colour)


SLOT_FIGURES = {"ability1": _chevrons, "ability2": _orbit, "grenade": _throw, "ultimate": _star}


def render_ability(agent_id, slot, colour, size=128):
    picture = _tile((size, size), darken(colour, 0.25))
    backdrop = Layer((size, size))
    _sigil(backdrop, seeded("agent", agent_id), (size / 2, size / 2), size * 0.46,
           with_alpha(lighten(colour, 0.5), 40), with_alpha(darken(colour, 0.4), 40))
    picture = over(picture, backdrop.image())
    rng = seeded("ability", agent_id, slot)
    count = 1 + seeded("agent", agent_id).randrange(3)
    layer = Layer((size, size))
    light = with_alpha(lighten(colour, 0.85), 255)
    SLOT_FIGURES[slot](layer, rng, (size / 2, size / 2), size * 0.3, light, with_alpha(darken(colour, 0.3), 255), count)
    frame = GOLD if slot == "ultimate" else lighten(colour, 0.45)
    _frame(layer, (size, size), with_alpha(frame, 200 if slot == "ultimate" else 110), size * 0.02, size * 0.04)
    return over(over(picture, drop_shadow(art := layer.image(), size * 0.02)), art)
