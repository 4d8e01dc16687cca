"""The pointer atlases: one 512 × 1024 picture per pack of the pointer manifest, 8 × 16 cells of 64
pixels, each role's frames in its cells from its first one, the unused cells empty. Accents and
hotspots come from the manifest (src/records/cursor_manifest.json)."""
import json
import os
from dataclasses import dataclass

from PIL import Image

from canvas import png_bytes
from pointer_roles import ANIMATED, STATIC
from pointer_sprites import CELL, palette

ATLAS_ROWS = 16


@dataclass(frozen=True)
class Pack:
    id: str
    colours: object
    hotspots: dict  # role name -> (x, y)


def read_manifest(root):
    with open(os.path.join(root, "src", "records", "cursor_manifest.json"), encoding="utf-8") as file:
        return json.load(file)


def render_atlas(manifest, pack_def):
    columns = manifest["columns"]
    if manifest["master"] != CELL:
        raise SystemExit(f"make_art: the pointer art is drawn for {CELL}-pixel cells")
    pack = Pack(pack_def["id"], palette(pack_def["accent"]),
                {role["role"]: tuple(role["hotspot"]) for role in pack_def["roles"]})
    atlas = Image.new("RGBA", (columns * CELL, ATLAS_ROWS * CELL), (0, 0, 0, 0))
    for role in pack_def["roles"]:
        name = role["role"]
        for frame in range(role["count"]):
            if name in ANIMATED:
                cell = ANIMATED[name](pack, frame, role["count"])
            else:
                cell = STATIC[name](pack)
            n = role["first"] + frame
            atlas.paste(cell, ((n % columns) * CELL, (n // columns) * CELL))
    return atlas


def draw_pointer_atlases(root, write_bytes):
    manifest = read_manifest(root)
    for pack_def in manifest["packs"]:
        write_bytes(os.path.join(root, "src-ui", pack_def["atlas"]), png_bytes(render_atlas(manifest, pack_def)))
