"""The sign-in scene: a dark arena floor where one throw is lined up. A glowing arc rises from the
stand mark past the aim point and comes down on the target, where the landing blooms into a cloud.

The clip plays the throw while the view settles; from SETTLED on every frame is the finished picture,
which is also the poster, so the clip can stop on it and fade out without a jump. The left part of
the picture stays quiet: the sign-in card and the scene's title sit over it.
"""
import math
import subprocess

from PIL import Image, ImageFilter

from canvas import (Layer, add_light, darken, ease_out, glow, lighten, mix, over, rgb, seeded, vertical_gradient,
                    with_alpha)

SIZE = (1920, 1080)
FPS = 30
DURATION = 3.0
SETTLED = 2.6  # seconds; the pages stop the clip at 2.65 s, where it must equal the poster
STAGE = rgb("#0f1013")
ACCENT = rgb("#d82f46")
TEAL = rgb("#2ed3b7")
CREAM = rgb("#f4ead8")
HORIZON = 0.57
VANISH = (0.64, HORIZON)
STAND = (0.56, 0.84)
APEX = (0.73, 0.2)
LANDING = (0.86, 0.66)
FOCUS = (0.72, 0.55)  # the point the view settles towards
START_ZOOM = 1.06


def _px(point):
    return point[0] * SIZE[0], point[1] * SIZE[1]


def _ground_ellipse(centre, radius):
    """A circle lying on the floor, seen in perspective: flatter towards the horizon."""
    cx, cy = _px(centre)
    squash = 0.18 + 0.5 * max(0.0, (centre[1] - HORIZON) / (1 - HORIZON))
    return cx - radius, cy - radius * squash, cx + radius, cy + radius * squash


def _floor_grid(layer):
    w, h = SIZE
    vx, vy = _px(VANISH)
    for k in range(-18, 19):
        x = vx + k * w * 0.11
        layer.line([(vx + (x - vx) * 0.04, vy + (h - vy) * 0.04), (x, h)], with_alpha(TEAL, 34), 1.2)
    for k in range(1, 16):
        y = vy + (h - vy) * (k / 15) ** 2.2
        layer.line([(0, y), (w, y)], with_alpha(TEAL, round(10 + 40 * k / 15)), 1.2)


def _monoliths(layer, rng):
    """Angular blocks on the horizon: a dark front, a side face catching the red light, a lit edge."""
    w, h = SIZE
    horizon = HORIZON * h
    x = w * 0.36
    front = with_alpha((24, 26, 34), 255)
    side = with_alpha(mix((24, 26, 34), ACCENT, 0.28), 255)
    while x < w * 1.02:
        width = rng.uniform(0.035, 0.09) * w
        height = rng.uniform(0.08, 0.3) * h * (0.6 + 0.8 * (x / w - 0.36))
        depth = width * rng.uniform(0.15, 0.3) * (1 if x < VANISH[0] * w else -1)
        x0, x1, top = x, x + width, horizon - height
        if depth > 0:  # left of the vanishing point the right-hand side shows, else the left-hand one
            layer.polygon([(x1, top), (x1 + depth, top + depth * 0.3), (x1 + depth, horizon), (x1, horizon)], side)
        else:
            layer.polygon([(x0, top), (x0 + depth, top - depth * 0.3), (x0 + depth, horizon), (x0, horizon)], side)
        layer.rectangle((x0, top, x1, horizon + 2), fill=front)
        layer.line([(x0, top), (x1, top)], with_alpha(lighten(ACCENT, 0.25), 190), 2)
        x += width + abs(depth) + rng.uniform(0.005, 0.05) * w


def _halo(layer):
    """A great ring standing behind the blocks, the scene's backdrop light; the floor hides its foot."""
    cx, cy = _px((0.74, 0.36))
    below = HORIZON * SIZE[1] - cy
    for radius, alpha, width in ((380, 70, 3), (350, 150, 6), (320, 40, 2)):
        hidden = math.degrees(math.asin(min(1.0, below / radius)))
        layer.arc((cx - radius, cy - radius, cx + radius, cy + radius), 180 - hidden, 360 + hidden,
                  with_alpha(lighten(ACCENT, 0.1), alpha), width)


def _backdrop():
    """Everything that does not move: sky, lights, floor, blocks, the stand mark and the aim point."""
    w, h = SIZE
    rng = seeded("scene", "backdrop")
    picture = vertical_gradient(SIZE, [(0, (10, 11, 15)), (HORIZON, (22, 20, 28)), (1, (12, 13, 17))])
    picture = glow(picture, darken(ACCENT, 0.35), _px((0.74, 0.42)), w * 0.5, 0.9, 1.4)
    picture = glow(picture, darken(TEAL, 0.6), _px((0.95, 0.08)), w * 0.35, 0.8, 1.6)
    layer = Layer(SIZE, 2)
    _halo(layer)
    _floor_grid(layer)
    _monoliths(layer, rng)
    sx, sy = _px(STAND)
    layer.ellipse(_ground_ellipse(STAND, 46), outline=with_alpha(TEAL, 230), width=3)
    layer.ellipse(_ground_ellipse(STAND, 12), fill=with_alpha(TEAL, 255))
    layer.line([(sx, sy), (sx, sy - 150)], with_alpha(TEAL, 110), 2)
    picture = over(picture, layer.image())
    picture = glow(picture, darken(TEAL, 0.3), (sx, sy), 140, 0.7)
    shade = Image.new("L", (w, 1))  # the left part stays dark for the card and the title
    shade.putdata([round(235 * max(0.0, 1 - x / (0.5 * w)) ** 1.5) for x in range(w)])
    return Image.composite(Image.new("RGB", SIZE, STAGE), picture, shade.resize(SIZE))


def _arc_points(count=120):
    (sx, sy), (ax, ay), (lx, ly) = _px((STAND[0], STAND[1] - 0.14)), _px(APEX), _px(LANDING)
    points = []
    for k in range(count + 1):  # a quadratic curve through the apex
        t = k / count
        cx, cy = 2 * ax - (sx + lx) / 2, 2 * ay - (sy + ly) / 2
        points.append(((1 - t) ** 2 * sx + 2 * (1 - t) * t * cx + t * t * lx,
                       (1 - t) ** 2 * sy + 2 * (1 - t) * t * cy + t * t * ly))
    return points


def _phase(t, start, length):
    return ease_out((t - start) / length)


def _lights(t, particles):
    """The moving parts at time t, as a layer of light added over the backdrop."""
    layer = Layer(SIZE, 2)
    arc = _arc_points()
    drawn = _phase(t, 0.25, 1.2)
    shown = arc[:max(2, round(drawn * (len(arc) - 1)) + 1)]
    for k in range(0, len(shown) - 1, 2):  # a dashed trail, brighter towards the head
        fade = 0.35 + 0.65 * k / max(len(arc) - 1, 1)
        layer.line(shown[k:k + 2], with_alpha(mix(CREAM, ACCENT, 0.35), round(255 * fade)), 4)
    if drawn < 1:
        layer.circle(shown[-1], 9, fill=with_alpha(CREAM, 255))
    aim = _px((0.69, 0.235))
    reticle = round(255 * _phase(t, 0.05, 0.6))
    layer.circle(aim, 22, outline=with_alpha(CREAM, reticle), width=2)
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        tick = [(aim[0] + dx * 30, aim[1] + dy * 30), (aim[0] + dx * 12, aim[1] + dy * 12)]
        layer.line(tick, with_alpha(CREAM, reticle), 2)
    bloom = _phase(t, 1.35, 1.1)
    for k, radius in enumerate((70, 130, 200)):
        grown = radius * (0.2 + 0.8 * bloom)
        ring = with_alpha(ACCENT, round(bloom * (220 - 50 * k)))
        layer.ellipse(_ground_ellipse(LANDING, grown), outline=ring, width=3)
    eased = 1 - _phase(t, 0, SETTLED)
    for x, y, drift, size in particles:
        layer.circle((x + drift[0] * eased, y + drift[1] * eased), size, fill=with_alpha(CREAM, 170))
    return layer.image(), bloom


def _cloud(t, bloom):
    """The smoke of the landing: soft puffs that swell to their final size, lit red from below."""
    rng = seeded("scene", "cloud")
    layer = Layer((SIZE[0] // 2, SIZE[1] // 2), 1)
    lx, ly = _px(LANDING)
    for k in range(16):
        dx, rise, r = rng.uniform(-130, 130), rng.uniform(0, 200), rng.uniform(45, 90)
        grown = r * (0.3 + 0.7 * bloom)
        colour = mix(ACCENT, CREAM, 0.1 + 0.5 * rise / 200)
        layer.circle(((lx + dx * bloom) / 2, (ly - 30 - rise * bloom) / 2), grown / 2,
                     fill=with_alpha(colour, round(70 * bloom)))
    return layer.image(blur=16).resize(SIZE, Image.Resampling.BILINEAR)


def _particles():
    rng = seeded("scene", "particles")
    w, h = SIZE
    return [(rng.uniform(0.45, 1.0) * w, rng.uniform(0.05, 0.95) * h, (rng.uniform(-60, 60), rng.uniform(20, 120)),
             rng.uniform(1, 2.6)) for _ in range(70)]


def _view(picture, t):
    """The settling camera: a slight zoom towards the focus that ends exactly at full view."""
    zoom = START_ZOOM - (START_ZOOM - 1) * _phase(t, 0, SETTLED)
    if zoom == 1:
        return picture
    w, h = SIZE
    fx, fy = _px(FOCUS)
    cw, ch = w / zoom, h / zoom
    left, top = fx - (fx / w) * cw, fy - (fy / h) * ch
    return picture.resize(SIZE, Image.Resampling.BICUBIC, box=(left, top, left + cw, top + ch))


def render_frame(backdrop, particles, t):
    lights, bloom = _lights(t, particles)
    picture = over(backdrop, _cloud(t, bloom)) if bloom > 0 else backdrop
    halo = lights.resize((SIZE[0] // 4, SIZE[1] // 4), Image.Resampling.BILINEAR).filter(ImageFilter.GaussianBlur(6))
    picture = add_light(picture, halo.resize(SIZE, Image.Resampling.BILINEAR))
    picture = over(picture, lights)
    if bloom > 0:
        picture = glow(picture, darken(ACCENT, 0.2), _px(LANDING), 260 * bloom, 0.8 * bloom)
    return _view(picture, t)


def render_poster():
    return render_frame(_backdrop(), _particles(), DURATION)


def encode_clip(path, crf=30):
    """Renders every frame and encodes a muted H.264 clip. One encoder thread and no stamps of time or
    version in the container keep the bytes the same on every run."""
    backdrop, particles = _backdrop(), _particles()
    command = [
        "ffmpeg", "-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", f"{SIZE[0]}x{SIZE[1]}",
        "-r", str(FPS), "-i", "-", "-an", "-c:v", "libx264", "-preset", "veryslow", "-crf", str(crf),
        "-threads", "1", "-x264-params", "threads=1:lookahead-threads=1",
        "-vf", "scale=out_color_matrix=bt709:out_range=tv,format=yuv420p",
        "-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc", "bt709", "-color_range", "tv",
        "-movflags", "+faststart", "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:v", "+bitexact",
        "-f", "mp4", path,
    ]
    encoder = subprocess.Popen(command, stdin=subprocess.PIPE)
    for frame in range(round(DURATION * FPS)):
        encoder.stdin.write(render_frame(backdrop, particles, frame / FPS).convert("RGB").tobytes())
    encoder.stdin.close()
    if encoder.wait() != 0:
        raise SystemExit("make_art: ffmpeg could not encode the scene clip")
