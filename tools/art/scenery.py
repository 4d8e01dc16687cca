"""Silhouettes of scenery for the map thumbnails: each kind draws one band of shapes on a layer.

A kind is called with the layer, a random source, the picture's width and height, the band's
horizon (its foot, in pixels) and height, its colour and the map's accent colour.
"""
import math

from canvas import darken, lighten, smoothstep, with_alpha


def _ground(layer, w, h, points, colour):
    layer.polygon([(-10, h + 10)] + points + [(w + 10, h + 10)], colour)


def _ridge(rng, w, base, height, detail=5):
    """A jagged ridge line by midpoint displacement, from left to right beyond the edges."""
    points = [(-0.05 * w, base - rng.uniform(0.2, 0.6) * height), (1.05 * w, base - rng.uniform(0.2, 0.6) * height)]
    spread = height * 0.9
    for _ in range(detail):
        refined = [points[0]]
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            y = (y0 + y1) / 2 + rng.uniform(-spread, spread) / 2
            refined += [((x0 + x1) / 2, min(max(y, base - height), base - 0.05 * height)), (x1, y1)]
        points = refined
        spread *= 0.55
    return points


def peaks(layer, rng, w, h, base, height, colour, accent):
    points = _ridge(rng, w, base, height)
    _ground(layer, w, h, points, colour)
    cap = with_alpha(lighten(colour, 0.55), 235)
    for i in range(1, len(points) - 1):
        (lx, ly), (x, y), (rx, ry) = points[i - 1], points[i], points[i + 1]
        if y < ly and y < ry and y < base - 0.6 * height:
            depth = rng.uniform(0.25, 0.45)
            left = (x + (lx - x) * depth, y + (ly - y) * depth)
            right = (x + (rx - x) * depth, y + (ry - y) * depth)
            notch = ((left[0] + right[0]) / 2, max(left[1], right[1]) - 0.06 * abs(right[0] - left[0]))
            layer.polygon([left, (x, y), right, notch], cap)


def hills(layer, rng, w, h, base, height, colour, accent):
    waves = [(rng.uniform(1.5, 4.5), rng.uniform(0, 2 * math.pi), rng.uniform(0.3, 1)) for _ in range(3)]
    total = sum(a for _, _, a in waves)
    points = []
    for i in range(0, 101):
        x = w * i / 100
        wave = sum(a * (0.5 + 0.5 * math.sin(f * 2 * math.pi * i / 100 + p)) for f, p, a in waves) / total
        points.append((x, base - height * (0.25 + 0.75 * wave)))
    _ground(layer, w, h, points, colour)


def dunes(layer, rng, w, h, base, height, colour, accent):
    phase, period = rng.uniform(0, 1), rng.uniform(0.35, 0.6)
    points = []
    for i in range(0, 121):
        t = (i / 120 / period + phase) % 1
        crest = t / 0.7 if t < 0.7 else (1 - t) / 0.3  # long windward rise, short lee fall
        points.append((w * i / 120, base - height * (0.3 + 0.7 * smoothstep(crest))))
    _ground(layer, w, h, points, colour)
    layer.line(points, with_alpha(lighten(colour, 0.3), 140), 1.2)


def _windows(layer, rng, box, lit, chance):
    x0, y0, x1, y1 = box
    size = max(2.0, (x1 - x0) / 7)
    y = y0 + size
    while y < y1 - size:
        x = x0 + size
        while x < x1 - size:
            if rng.random() < chance:
                layer.rectangle((x, y, x + size * 0.7, y + size * 0.9), fill=with_alpha(rng.choice(lit), 200))
            x += size * 1.6
        y += size * 1.8


def buildings(layer, rng, w, h, base, height, colour, accent, lit=None):
    x = -rng.uniform(0, 0.05 * w)
    lit = lit or [lighten(accent, 0.3), (255, 214, 150)]
    while x < w:
        width = rng.uniform(0.035, 0.085) * w
        top = base - rng.uniform(0.3, 1.0) * height
        layer.rectangle((x, top, x + width, h + 5), fill=colour)
        if rng.random() < 0.4:  # a set-back upper storey
            inset = width * rng.uniform(0.15, 0.3)
            layer.rectangle((x + inset, top - 0.12 * height, x + width - inset, top + 1), fill=colour)
            top -= 0.12 * height
        if rng.random() < 0.25:
            mast = x + width / 2
            layer.line([(mast, top), (mast, top - 0.12 * height)], colour, max(1.0, width * 0.06))
        _windows(layer, rng, (x, top, x + width, base), lit, 0.22)
        x += width + rng.uniform(0, 0.012) * w


def roofs(layer, rng, w, h, base, height, colour, accent):
    roof = darken(colour, 0.18)
    x = -rng.uniform(0, 0.04 * w)
    while x < w:
        width = rng.uniform(0.05, 0.1) * w
        wall = base - rng.uniform(0.3, 0.65) * height
        layer.rectangle((x, wall, x + width, h + 5), fill=colour)
        peak = wall - rng.uniform(0.18, 0.32) * height
        layer.polygon([(x - 3, wall), (x + width / 2, peak), (x + width + 3, wall)], roof)
        if rng.random() < 0.18:  # a bell tower
            tx, tw = x + width * 0.3, width * 0.4
            top = base - height * rng.uniform(0.95, 1.1)
            layer.rectangle((tx, top, tx + tw, wall), fill=colour)
            layer.polygon([(tx - 2, top), (tx + tw / 2, top - tw * 1.1), (tx + tw + 2, top)], roof)
            bell = (tx + tw * 0.3, top + tw * 0.4, tx + tw * 0.7, top + tw)
            layer.rectangle(bell, fill=darken(colour, 0.5), radius=tw * 0.2)
        _windows(layer, rng, (x, wall, x + width, base), [(255, 226, 170)], 0.12)
        x += width + rng.uniform(-0.01, 0.01) * w


def domes(layer, rng, w, h, base, height, colour, accent):
    layer.rectangle((-5, base - 0.18 * height, w + 5, h + 5), fill=colour)
    gold = with_alpha(accent, 255)
    for _ in range(rng.randint(3, 5)):
        cx = rng.uniform(0.05, 0.95) * w
        r = rng.uniform(0.07, 0.14) * w * (height / h)
        body_top = base - 0.18 * height - r * 0.6
        layer.rectangle((cx - r * 1.1, body_top, cx + r * 1.1, base), fill=colour)
        layer.ellipse((cx - r, body_top - r, cx + r, body_top + r), fill=colour)
        spire_foot = body_top - r * 0.9
        layer.polygon([(cx - r * 0.18, spire_foot), (cx, body_top - r * 2.1), (cx + r * 0.18, spire_foot)], gold)
        layer.circle((cx, body_top - r * 2.1), max(1.5, r * 0.07), fill=gold)


def pagodas(layer, rng, w, h, base, height, colour, accent):
    for _ in range(rng.randint(2, 3)):
        cx = rng.uniform(0.15, 0.85) * w
        width = rng.uniform(0.12, 0.18) * w
        y = base
        for tier in range(rng.randint(3, 4)):
            storey = height * 0.16
            body = width * (0.55 - tier * 0.08)
            layer.rectangle((cx - body / 2, y - storey, cx + body / 2, y), fill=colour)
            eave = width * (0.9 - tier * 0.14) / 2
            y -= storey
            ridge = y - storey * 0.35
            layer.polygon([(cx - eave, y + 2), (cx - eave * 0.75, ridge), (cx + eave * 0.75, ridge), (cx + eave, y + 2),
                           (cx, y - storey * 0.05)], colour)
            y -= storey * 0.3
        layer.line([(cx, y), (cx, y - height * 0.12)], colour, 2)
    for _ in range(14):  # trees between the towers
        cx, r = rng.uniform(0, w), rng.uniform(0.03, 0.06) * w
        layer.circle((cx, base - r * 0.6), r, fill=colour)


def palms(layer, rng, w, h, base, height, colour, accent):
    layer.rectangle((-5, base - 0.04 * height, w + 5, h + 5), fill=colour)
    for _ in range(rng.randint(3, 5)):
        x0 = rng.uniform(0.02, 0.98) * w
        lean = rng.uniform(-0.25, 0.25) * height
        tall = rng.uniform(0.55, 1.0) * height
        trunk = [(x0 + lean * (t / 10) ** 2, base - tall * t / 10) for t in range(11)]
        layer.line(trunk, colour, max(2.0, w * 0.007))
        tx, ty = trunk[-1]
        for k in range(7):
            angle = math.pi * (1.05 + k / 6 * 0.9) + rng.uniform(-0.1, 0.1)
            length = tall * rng.uniform(0.28, 0.4)
            tip = (tx + math.cos(angle) * length, ty + math.sin(angle) * length * 0.5 + length * 0.35)
            mid = ((tx + tip[0]) / 2, (ty + tip[1]) / 2 - length * 0.18)
            layer.polygon([(tx, ty), (mid[0], mid[1] - length * 0.05), tip, (mid[0], mid[1] + length * 0.07)], colour)


def cranes(layer, rng, w, h, base, height, colour, accent):
    layer.rectangle((-5, base - 0.05 * height, w + 5, h + 5), fill=colour)
    x = 0
    while x < w:  # stacked containers and silos along the quay
        width = rng.uniform(0.04, 0.08) * w
        top = base - rng.uniform(0.1, 0.3) * height
        if rng.random() < 0.3:
            layer.rectangle((x, top - 0.15 * height, x + width * 0.6, base), fill=colour, radius=width * 0.3)
        else:
            layer.rectangle((x, top, x + width, base), fill=colour)
        x += width + 2
    for _ in range(rng.randint(2, 3)):
        mx = rng.uniform(0.1, 0.9) * w
        top = base - rng.uniform(0.75, 1.0) * height
        jib = rng.uniform(0.12, 0.22) * w * rng.choice((-1, 1))
        thick = max(2.0, w * 0.006)
        layer.line([(mx, base), (mx, top)], colour, thick)
        layer.line([(mx - jib * 0.3, top + 4), (mx + jib, top + 4)], colour, thick * 0.8)
        layer.line([(mx, top - 0.08 * height), (mx + jib * 0.7, top + 4)], colour, 1)
        layer.line([(mx + jib * 0.8, top + 4), (mx + jib * 0.8, top + 0.4 * height)], colour, 1)
        hook_x, hook_y = mx + jib * 0.8, top + 0.4 * height
        layer.rectangle((hook_x - 5, hook_y, hook_x + 5, hook_y + 6), fill=colour)
        layer.circle((mx, top - 0.08 * height), 2.2, fill=with_alpha(accent, 255))


def islands(layer, rng, w, h, base, height, colour, accent):
    for _ in range(rng.randint(3, 5)):
        cx, width = rng.uniform(0.05, 0.95) * w, rng.uniform(0.08, 0.18) * w
        top = base - rng.uniform(0.2, 1.0) * height
        depth = width * rng.uniform(0.5, 0.9)
        rock = [(cx - width / 2, top), (cx + width / 2, top)]
        def flank(t):
            return width * (0.5 - t / 5) * (1 - t / 1.2)
        rock += [(cx + flank(t), top + depth * t + rng.uniform(-3, 3)) for t in (0.3, 0.6, 0.9)]
        rock += [(cx + rng.uniform(-0.05, 0.05) * width, top + depth)]
        rock += [(cx - flank(t), top + depth * t + rng.uniform(-3, 3)) for t in (0.9, 0.6, 0.3)]
        layer.polygon(rock, colour)
        layer.rectangle((cx - width / 2, top - 3, cx + width / 2, top + 2), fill=lighten(colour, 0.2))
        for _ in range(rng.randint(1, 3)):  # buildings on the rock
            bx, bw = cx + rng.uniform(-0.35, 0.25) * width, width * rng.uniform(0.12, 0.22)
            bh = bw * rng.uniform(0.8, 2.0)
            layer.rectangle((bx, top - bh, bx + bw, top), fill=colour)


def clouds(layer, rng, w, h, base, height, colour, accent):
    for _ in range(26):
        cx, cy = rng.uniform(-0.05, 1.05) * w, base - rng.uniform(0, 1) * height
        rx = rng.uniform(0.05, 0.12) * w
        layer.ellipse((cx - rx, cy - rx * 0.35, cx + rx, cy + rx * 0.35), fill=with_alpha(colour, 170))


def water(layer, rng, w, h, base, height, colour, accent):
    top = base - height
    layer.rectangle((-5, top, w + 5, h + 5), fill=colour)
    for _ in range(60):
        x, y = rng.uniform(0, w), rng.uniform(top + 2, h)
        length = rng.uniform(0.01, 0.05) * w * (0.4 + (y - top) / max(h - top, 1))
        layer.line([(x, y), (x + length, y)], with_alpha(lighten(colour, 0.45), 150), 1)


def canyon(layer, rng, w, h, base, height, colour, accent):
    for side in (-1, 1):
        edge = []
        for k in range(13):
            t = k / 12
            inner = 0.5 + side * (0.06 + 0.14 * (1 - t) ** 1.5 + rng.uniform(-0.02, 0.02))
            edge.append((w * inner, base - height * (1 - t)))
        outer = 1.05 if side > 0 else -0.05
        shape = [(w * outer, base - height * 1.05)] + edge + [(w * outer, h + 5)]
        layer.polygon(shape, colour)
        strata = with_alpha(lighten(colour, 0.12), 200)
        for k in range(1, 7):
            y = base - height * k / 7
            layer.line([(w * outer, y + rng.uniform(-4, 4)), (edge[12 - round(12 * k / 7)][0], y)], strata, 1.4)


KINDS = {
    "peaks": peaks, "hills": hills, "dunes": dunes, "buildings": buildings, "roofs": roofs, "domes": domes,
    "pagodas": pagodas, "palms": palms, "cranes": cranes, "islands": islands, "clouds": clouds,
    "water": water, "canyon": canyon,
}
