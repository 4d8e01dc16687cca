"""Overhead map layouts for the tactical images: rooms and corridors on a grid, walls around the
walkable floor, raised floors in lighter tones, the bomb sites lettered, the two spawns tinted.

Every map follows the usual three-lane shape (two or three sites between the spawns), and its own
random source moves, sizes, joins, raises and turns the rooms, so no two maps look alike.
"""
from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

from canvas import Layer, darken, lighten, mix, over, rgb, seeded, with_alpha

GRID = 20
SCALE = 2  # the floor is laid out at twice the size and scaled down
ATTACK = rgb("#ff4f5e")
DEFENCE = rgb("#2ed3b7")
BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# Rooms of the layout in grid units before jitter: role, centre, size.
TWO_SITES = (
    ("defence", (10, 2.2), (7, 2.6)), ("attack", (10, 17.8), (7, 2.6)),
    ("A", (4.2, 6.0), (5.5, 5.0)), ("B", (15.8, 6.0), (5.5, 5.0)), ("mid", (10, 10.0), (3.5, 5.0)),
    ("A main", (3.8, 12.6), (3.5, 3.5)), ("B main", (16.2, 12.6), (3.5, 3.5)), ("mid top", (10, 6.2), (4, 2.5)),
)
THREE_SITES = (
    ("defence", (10, 2.2), (7, 2.6)), ("attack", (10, 17.8), (7, 2.6)),
    ("A", (3.6, 6.4), (5.0, 4.6)), ("B", (10, 7.4), (4.6, 4.2)), ("C", (16.4, 6.4), (5.0, 4.6)),
    ("A main", (3.8, 12.8), (3.5, 3.2)), ("B main", (10, 12.6), (3.2, 3.2)), ("C main", (16.2, 12.8), (3.5, 3.2)),
)
LINKS = {
    "AB": (("attack", "A main"), ("A main", "A"), ("attack", "B main"), ("B main", "B"), ("attack", "mid"),
           ("mid", "mid top"), ("mid top", "A"), ("mid top", "B"), ("defence", "A"), ("defence", "B"),
           ("defence", "mid top")),
    "ABC": (("attack", "A main"), ("A main", "A"), ("attack", "B main"), ("B main", "B"), ("attack", "C main"),
            ("C main", "C"), ("defence", "A"), ("defence", "B"), ("defence", "C"), ("B main", "A main")),
}


def _layout(rng, sites):
    """Jittered rooms {role: (x0, y0, x1, y1, tier)} and corridors [(x0, y0, x1, y1, tier)]."""
    rooms = {}
    for role, (cx, cy), (w, h) in (TWO_SITES if sites == "AB" else THREE_SITES):
        spawn = role in ("attack", "defence")
        jitter = 0.4 if spawn else 1.0
        cx, cy = cx + rng.uniform(-jitter, jitter), cy + rng.uniform(-jitter, jitter) * (0.3 if spawn else 1)
        w, h = w * rng.uniform(0.8, 1.15), h * rng.uniform(0.8, 1.15)
        tier = 1 if spawn else rng.choice((0, 0, 1, 2))
        rooms[role] = (max(cx - w / 2, 0.5), max(cy - h / 2, 0.5), min(cx + w / 2, GRID - 0.5),
                       min(cy + h / 2, GRID - 0.5), tier)
    alcoves = [_alcove(rng, room) for role, room in rooms.items() if role not in ("attack", "defence")
               and rng.random() < 0.7]
    links = list(LINKS[sites])
    inner = [role for role in rooms if role not in ("attack", "defence")]
    for _ in range(rng.randint(1, 2)):
        links.append(tuple(rng.sample(inner, 2)))
    corridors = []
    for a, b in links:
        corridors += _corridor(rng, rooms[a], rooms[b])
    return rooms, alcoves, corridors


def _alcove(rng, room):
    """A nook on one side of a room, half sunk into it."""
    x0, y0, x1, y1, tier = room
    depth, width = rng.uniform(1.0, 2.0), rng.uniform(1.2, 2.6)
    side = rng.randrange(4)
    if side < 2:
        y = rng.uniform(y0, max(y0, y1 - width))
        x = x0 - depth / 2 if side == 0 else x1 - depth / 2
        box = (x - depth / 2, y, x + depth / 2, y + width)
    else:
        x = rng.uniform(x0, max(x0, x1 - width))
        y = y0 - depth / 2 if side == 2 else y1 - depth / 2
        box = (x, y - depth / 2, x + width, y + depth / 2)
    clipped = tuple(min(max(v, 0.3), GRID - 0.3) for v in box)
    return clipped + (rng.choice((0, tier)),)


def _centre(room):
    return (room[0] + room[2]) / 2, (room[1] + room[3]) / 2


def _corridor(rng, a, b):
    """An L-shaped passage between two rooms: two straight legs of one width."""
    (ax, ay), (bx, by) = _centre(a), _centre(b)
    half = rng.uniform(0.55, 1.0)
    tier = rng.choice((0, 0, 1))
    corner = (bx, ay) if rng.random() < 0.5 else (ax, by)
    legs = []
    for (x0, y0), (x1, y1) in (((ax, ay), corner), (corner, (bx, by))):
        legs.append((min(x0, x1) - half, min(y0, y1) - half, max(x0, x1) + half, max(y0, y1) + half, tier))
    return legs


def _turn(rng):
    """One of the eight turns and mirrorings of the square, as a function on grid points."""
    turns = rng.randrange(4)
    mirror = rng.random() < 0.5

    def apply(x, y):
        if mirror:
            x = GRID - x
        for _ in range(turns):
            x, y = GRID - y, x
        return x, y
    return apply


def _turned_box(turn, box):
    (x0, y0), (x1, y1) = turn(box[0], box[1]), turn(box[2], box[3])
    return (min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1)) + tuple(box[4:])


def _chamfered(box, cut):
    x0, y0, x1, y1 = box
    cut = min(cut, (x1 - x0) / 3, (y1 - y0) / 3)
    return [(x0 + cut, y0), (x1 - cut, y0), (x1, y0 + cut), (x1, y1 - cut), (x1 - cut, y1), (x0 + cut, y1),
            (x0, y1 - cut), (x0, y0 + cut)]


class _Plan:
    """Grid units to pixels of the big floor canvas."""

    def __init__(self, size):
        self.margin = size * 0.07
        self.cell = (size - 2 * self.margin) / GRID

    def box(self, box, factor=1):
        m, c = self.margin * factor, self.cell * factor
        return tuple(m + v * c for v in box[:4])

    def point(self, x, y, factor=1):
        return self.margin * factor + x * self.cell * factor, self.margin * factor + y * self.cell * factor


def _floor_masks(plan, rooms, corridors, size, rng):
    """One mask per floor tier (0 to 2) at the big size; rooms get cut corners, corridors stay square
    so their legs meet cleanly."""
    big = size * SCALE
    masks = [Image.new("L", (big, big)) for _ in range(3)]
    draws = [ImageDraw.Draw(mask) for mask in masks]
    for shape in corridors:
        draws[shape[4]].rectangle(plan.box(shape, SCALE), fill=255)
    for shape in rooms:
        box = plan.box(shape, SCALE)
        draws[shape[4]].polygon(_chamfered(box, rng.uniform(0.2, 0.9) * plan.cell * SCALE), fill=255)
    return masks


def _background(size, ink, plan):
    picture = Image.new("RGB", (size, size), ink)
    draw = ImageDraw.Draw(picture)
    line = lighten(ink, 0.05)
    for k in range(GRID + 1):
        a = plan.margin + k * plan.cell
        draw.line([(a, 0), (a, size)], fill=line, width=1)
        draw.line([(0, a), (size, a)], fill=line, width=1)
    return picture


def _paint(picture, mask, colour):
    return Image.composite(Image.new("RGB", picture.size, colour), picture, mask)


def _floor(picture, masks, floor, wall):
    size = picture.size[0]
    union = masks[0]
    for mask in masks[1:]:
        union = ImageChops.lighter(union, mask)
    walls = union.filter(ImageFilter.MaxFilter(15))

    def down(mask):
        return mask.resize((size, size), Image.Resampling.LANCZOS)

    picture = _paint(picture, down(walls.filter(ImageFilter.GaussianBlur(14))).point(lambda v: v * 0.6), (0, 0, 0))
    picture = _paint(picture, down(walls), wall)
    for tier, mask in enumerate(masks):
        if tier == 0:
            picture = _paint(picture, down(union), darken(floor, 0.08))
            continue
        raised = ImageChops.multiply(mask, union)
        drop = ImageChops.offset(raised, 8, 10).filter(ImageFilter.GaussianBlur(6))
        picture = _paint(picture, down(ImageChops.multiply(drop, union)).point(lambda v: v * 0.45), darken(floor, 0.5))
        picture = _paint(picture, down(raised), lighten(floor, 0.1 * (tier - 1)))
        edge = ImageChops.subtract(raised, raised.filter(ImageFilter.MinFilter(5)))
        picture = _paint(picture, down(edge), darken(floor, 0.28))
    inner = ImageChops.subtract(walls, union).filter(ImageFilter.GaussianBlur(12))
    return _paint(picture, down(ImageChops.multiply(inner, union)).point(lambda v: v * 0.55), darken(floor, 0.5))


def _decorate(picture, plan, rooms, boxes, theme, name):
    size = picture.size[0]
    layer = Layer(picture.size)
    accent, ink = rgb(theme.accent), rgb(theme.ink)
    for role, colour in (("attack", ATTACK), ("defence", DEFENCE)):
        x0, y0, x1, y1 = plan.box(rooms[role])
        layer.rectangle((x0 + 4, y0 + 4, x1 - 4, y1 - 4), fill=with_alpha(colour, 60), outline=with_alpha(colour, 200),
                        width=2, radius=6)
    # Pillow replaces pixels rather than blending within a layer: tints first, then what sits on them.
    for site in theme.sites:
        x0, y0, x1, y1 = plan.box(rooms[site])
        layer.rectangle((x0 + 8, y0 + 8, x1 - 8, y1 - 8), fill=with_alpha(accent, 40), outline=with_alpha(accent, 170),
                        width=2.5, radius=8)
    for box in boxes:
        x0, y0, x1, y1 = plan.box(box)
        layer.rectangle((x0 + 3, y0 + 4, x1 + 3, y1 + 4), fill=(0, 0, 0, 70), radius=3)
        layer.rectangle((x0, y0, x1, y1), fill=with_alpha(darken(rgb(theme.floor), 0.45), 255), radius=3)
        layer.rectangle((x0 + 3, y0 + 3, x1 - 3, y1 - 3), outline=with_alpha(lighten(rgb(theme.floor), 0.1), 160),
                        width=1.5, radius=2)
    font = ImageFont.truetype(BOLD_FONT, round(size * 0.05))
    for site in theme.sites:
        x0, y0, x1, y1 = plan.box(rooms[site])
        centre, radius = ((x0 + x1) / 2, (y0 + y1) / 2), size * 0.042
        layer.circle(centre, radius + 4, fill=with_alpha(ink, 220))
        layer.circle(centre, radius, fill=with_alpha(accent, 255))
        layer.text(centre, site, font, with_alpha(ink, 255))
    label = ImageFont.truetype(BOLD_FONT, round(size * 0.022))
    layer.text((plan.margin, size - plan.margin * 0.5), " ".join(name.upper()), label,
               with_alpha(lighten(ink, 0.45), 255), anchor="lm")
    return over(picture, layer.image())


def _obstacles(rng, rooms, sites):
    boxes = []
    for role in sites:
        x0, y0, x1, y1, _ = rooms[role]
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        for _ in range(rng.randint(2, 4)):
            side = rng.uniform(0.5, 1.0)
            x, y = rng.uniform(x0 + 0.4, x1 - 0.4 - side), rng.uniform(y0 + 0.4, y1 - 0.4 - side)
            if abs(x + side / 2 - cx) < 1.6 and abs(y + side / 2 - cy) < 1.6:
                continue  # the site's letter sits there
            boxes.append((x, y, x + side, y + side))
    return boxes


def render_overhead(map_id, theme, official_name, size):
    rng = seeded("overhead", map_id)
    rooms, alcoves, corridors = _layout(rng, theme.sites)
    boxes = _obstacles(rng, rooms, theme.sites)
    turn = _turn(rng)
    rooms = {role: _turned_box(turn, box) for role, box in rooms.items()}
    alcoves, corridors, boxes = ([_turned_box(turn, box) for box in shapes] for shapes in (alcoves, corridors, boxes))
    plan = _Plan(size)
    ink, floor = rgb(theme.ink), rgb(theme.floor)
    wall = mix(darken(floor, 0.55), rgb(theme.accent), 0.12)
    picture = _background(size, ink, plan)
    masks = _floor_masks(plan, list(rooms.values()) + alcoves, corridors, size, rng)
    picture = _floor(picture, masks, floor, wall)
    return _decorate(picture, plan, rooms, boxes, theme, official_name)
