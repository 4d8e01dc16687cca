"""Draws the placeholder art of the main window's pages into src-ui/assets/, in two parts:
- pictures: the maps' overhead layouts and thumbnails, the home view's map thumbnails, the agent and
  ability thumbnails, the sign-in scene's poster and clip, the equipment card's default cover, and the
  scene title's font. Paths come from
  the game catalogue (src-ui/content/content-data.js, read through node), so every picture it names is drawn.
- pointers: the pointer packs' atlases, from the pointer manifest (see pointers.py).
- demo: the sample lineups of the demo's data set under demo/, with their pictures (see demo.py).
- equipment: the equipment page's product catalogue and pro roster with their pictures (see equipment.py).

Run through tools/make_art, which installs the tools first; name parts to draw only those
(tools/make_art pointers). The same run writes the same bytes.
"""
import json
import os
import shutil
import subprocess
import sys

from canvas import png_bytes, webp_bytes, write_bytes
from cover import render_cover
from demo import draw_demo
from emblems import render_ability, render_agent
from equipment import draw_equipment
from overhead import render_overhead
from pointers import draw_pointer_atlases
from scene import encode_clip, render_poster
from splash import render_splash
from themes import agent_colour, map_theme
from title_font import title_font_bytes

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
UI = os.path.join(ROOT, "src-ui")
ASSETS = os.path.join(UI, "assets")
HOME_MAPS = ("ascent", "haven", "bind", "lotus")  # the home view's map shortcuts
OVERHEAD_SIZE = 1024
THUMBNAIL_SIZE = (640, 360)
HOME_THUMBNAIL_SIZE = (512, 288)
PALETTE_COLOURS = 96
EMBLEM_QUALITY = 90
COVER_QUALITY = 84


def catalogue():
    script = ("import(process.argv[1]).then(({contentCatalog}) => "
              "process.stdout.write(JSON.stringify(contentCatalog)))")
    url = "file://" + os.path.join(UI, "content", "content-data.js")
    return json.loads(subprocess.run(["node", "-e", script, url], check=True, capture_output=True).stdout)


def target(relative):
    return os.path.join(UI, relative)


def draw_maps(maps):
    for game_map in maps:
        theme = map_theme(game_map["id"])
        overhead = render_overhead(game_map["id"], theme, game_map["officialName"], OVERHEAD_SIZE)
        write_bytes(target(game_map["tacticalImage"]), png_bytes(overhead, PALETTE_COLOURS))
        splash = render_splash(game_map["id"], theme, THUMBNAIL_SIZE)
        write_bytes(target(game_map["splashImage"]), png_bytes(splash, 256))
        if game_map["id"] in HOME_MAPS:
            home = render_splash(game_map["id"], theme, HOME_THUMBNAIL_SIZE)
            write_bytes(os.path.join(ASSETS, game_map["id"] + "-thumb.png"), png_bytes(home, 256))


def draw_agents(agents, abilities):
    colours = {agent["id"]: agent_colour(agent["id"]) for agent in agents}
    for agent in agents:
        write_bytes(target(agent["image"]), webp_bytes(render_agent(agent["id"], colours[agent["id"]]), EMBLEM_QUALITY))
    for ability in abilities:
        slot = ability["id"][len(ability["agentId"]) + 1:]
        picture = render_ability(ability["agentId"], slot, colours[ability["agentId"]])
        write_bytes(target(ability["image"]), webp_bytes(picture, EMBLEM_QUALITY))


def draw_scene():
    write_bytes(os.path.join(ASSETS, "scenes", "vyse.webp"), webp_bytes(render_poster().convert("RGB"), 82))
    clip = os.path.join(ASSETS, "scenes", "vyse-mask.mp4")
    encode_clip(clip + ".tmp")
    os.replace(clip + ".tmp", clip)


def draw_cover():
    write_bytes(os.path.join(ASSETS, "sage.webp"), webp_bytes(render_cover(), COVER_QUALITY))


def draw_pictures():
    content = catalogue()
    # The generator owns these folders: what the catalogue no longer names goes with them.
    shutil.rmtree(os.path.join(ASSETS, "valorant"), ignore_errors=True)
    draw_maps(content["maps"])
    draw_agents(content["agents"], content["abilities"])
    draw_scene()
    draw_cover()
    write_bytes(os.path.join(ASSETS, "fonts", "misans-title-400.woff2"), title_font_bytes())
    print(f"make_art: wrote the pictures, clip and font under {os.path.relpath(ASSETS, ROOT)}", file=sys.stderr)


def draw_pointers():
    draw_pointer_atlases(ROOT, write_bytes)
    print(f"make_art: wrote the pointer atlases under {os.path.relpath(ASSETS, ROOT)}/cursors", file=sys.stderr)


def draw_demo_data():
    draw_demo(ROOT, write_bytes)
    print("make_art: wrote the demo's sample lineups under demo/", file=sys.stderr)


def draw_equipment_data():
    draw_equipment(ROOT, write_bytes)
    print("make_art: wrote the product catalogue, the pro roster and their pictures under src-ui/", file=sys.stderr)


PARTS = {"pictures": draw_pictures, "pointers": draw_pointers, "demo": draw_demo_data,
         "equipment": draw_equipment_data}


def main():
    names = sys.argv[1:] or list(PARTS)
    unknown = [name for name in names if name not in PARTS]
    if unknown:
        raise SystemExit(f"make_art: no part {unknown[0]!r}; the parts are {', '.join(PARTS)}")
    for name in names:
        PARTS[name]()


if __name__ == "__main__":
    main()
