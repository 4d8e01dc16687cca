"""The demo's sample lineups (demo/, read by the test service's data set): a catalogue of a few dozen
published lineups over several maps and agents, a detail reply for each, and their pictures: a
preview drawn on the map's thumbnail and step pictures cut from the map's overhead layout, each with
the marker of its spot. Every choice is seeded from the lineup, so a run writes the same bytes. The
site's pages are made from these files when the test service loads them (demo/site/).
"""
import json
import os

from canvas import Layer, over, seeded, webp_bytes, with_alpha
from overhead import render_overhead
from splash import render_splash
from themes import map_theme

MAPS = (("ascent", "亚海悬城"), ("bind", "源工重镇"), ("haven", "隐世修所"), ("split", "霓虹町"),
        ("lotus", "莲华古城"), ("icebox", "森寒冬港"))
# agent, ability, content type and the words of its title
UTILITIES = (("brimstone", "brimstone-ability2", "smoke", "空投烟"), ("viper", "viper-ability1", "smoke", "毒云"),
             ("omen", "omen-ability2", "smoke", "黑瘴烟"), ("sova", "sova-ability2", "utility", "侦察箭"),
             ("killjoy", "killjoy-grenade", "utility", "蜂群"), ("raze", "raze-ability2", "wallbang", "彩雷"))
SITES = (("A", "A 点"), ("B", "B 点"), ("中路", "中路"))  # the site and how a title names it
SPOTS = ("出生点", "长廊", "连接", "小道", "包点", "高台")
STEPS = (("站位", "贴着墙角站好，脚尖对准地面的裂缝。"), ("瞄点", "准星对准屋檐的尖角，不要抬头。"),
         ("落点", "道具落在包点入口正中。"))
FIRST_ID = 201
UPDATED = "2026-12-{:02d}T{:02d}:00:00Z"
PREVIEW_SIZE = (320, 180)
STEP_SIZE = (400, 225)
OVERHEAD_SIZE = 512
QUALITY = 72
MEDIA = "/api/media/lineups/image/"


def lineups():
    """The catalogue rows, six per map, each map's rows over all six utilities."""
    rows = []
    for map_index, (map_id, _) in enumerate(MAPS):
        for slot, (agent, ability, content_type, word) in enumerate(UTILITIES):
            lineup_id = FIRST_ID + map_index * len(UTILITIES) + slot
            # Over the six maps, one utility's titles never repeat.
            site, site_words = SITES[(map_index + slot) % len(SITES)]
            spot = SPOTS[(map_index + 2 * slot) % len(SPOTS)]
            rng = seeded("demo", lineup_id)
            rows.append({
                "id": lineup_id, "title": f"{site_words}{word} · 从{spot}投掷", "mapId": map_id,
                "side": "进攻" if slot % 2 == 0 else "防守", "agentId": agent, "abilityId": ability,
                "site": site, "status": "已发布", "contentType": content_type,
                "updatedAtIso": UPDATED.format(1 + (lineup_id * 7) % 13, 8 + slot),
                "previewImage": f"{MEDIA}preview/{lineup_id}.webp",
                "tags": [spot, "默认" if slot % 3 else "速推"],
                "playerPosition": {"x": rng.randrange(10, 90), "y": rng.randrange(10, 90)},
                "utilityPosition": {"x": rng.randrange(10, 90), "y": rng.randrange(10, 90)},
            })
    return rows


def detail(row):
    steps = [{"id": f"step-{n}", "kind": "image", "name": name, "url": f"{MEDIA}steps/{row['id']}-{n}.webp"}
             for n, (name, _) in enumerate(STEPS, 1)]
    description = "\n".join(f"{name}：{text}" for name, text in STEPS)
    return {"lineup": {**row, "description": description, "images": steps}}


def marked(picture, centre, radius):
    """The picture with a spot's marker: a ring and a dot."""
    layer = Layer(picture.size)
    layer.circle(centre, radius, outline=with_alpha((255, 230, 90), 235), width=max(2, radius / 5))
    layer.circle(centre, radius / 4, fill=(255, 80, 70, 255))
    return over(picture, layer.image())


def step_picture(overhead, row, step):
    """A cut of the overhead layout around the step's spot, with its marker in the middle."""
    rng = seeded("demo-step", row["id"], step)
    width, height = STEP_SIZE
    scale = 2 if step == 1 else 1
    box_w, box_h = width // (2 * scale) * 2, height // (2 * scale) * 2
    left = rng.randrange(0, OVERHEAD_SIZE - box_w)
    top = rng.randrange(0, OVERHEAD_SIZE - box_h)
    cut = overhead.crop((left, top, left + box_w, top + box_h)).resize(STEP_SIZE).convert("RGB")
    return marked(cut, (width / 2, height / 2), 14 + step * 4)


def draw_demo(root, write_bytes):
    folder = os.path.join(root, "demo")
    rows = lineups()
    catalogue = {"schemaVersion": 1, "generatedAt": "2026-12-14T08:00:00Z", "lineups": rows}
    write_json(write_bytes, os.path.join(folder, "catalog.json"), catalogue)
    for map_id, name in MAPS:
        theme = map_theme(map_id)
        overhead = render_overhead(map_id, theme, name, OVERHEAD_SIZE)
        splash = render_splash(map_id, theme, PREVIEW_SIZE)
        for row in (row for row in rows if row["mapId"] == map_id):
            write_json(write_bytes, os.path.join(folder, "lineups", f"{row['id']}.json"), detail(row))
            spot = (PREVIEW_SIZE[0] * row["utilityPosition"]["x"] / 100, PREVIEW_SIZE[1] * row["utilityPosition"]["y"] / 100)
            preview = marked(splash.convert("RGB"), spot, 12)
            write_bytes(os.path.join(folder, "media", "preview", f"{row['id']}.webp"), webp_bytes(preview, QUALITY))
            for step in range(1, len(STEPS) + 1):
                picture = step_picture(overhead, row, step)
                path = os.path.join(folder, "media", "steps", f"{row['id']}-{step}.webp")
                write_bytes(path, webp_bytes(picture, QUALITY))


def write_json(write_bytes, path, value):
    write_bytes(path, (json.dumps(value, ensure_ascii=False, indent=1) + "\n").encode("utf-8"))
