#!/usr/bin/env python3
"""Writes the pointer-pack manifest from the tables below, twice in one run: the native side's
src/records/cursor_manifest.json and the pointer page's src-ui/cursors/cursor-packs.js.

Run by hand when a pack or a role changes and commit both files; neither is edited by hand. The
native document is compact JSON ending in a line feed, keys in the order the manifest reader
declares them. The page's copy holds the same values as a deeply frozen module constant, one role
per line so that a change reads well in a diff; a page test keeps the two equal.
"""
import json
import pathlib

MASTER = 64
COLUMNS = 8
SIZES = [32, 48, 64, 96, 128, 256]
LANGUAGES = ["zh-CN", "zh-TW", "en", "ja", "ko"]

# id, zh-CN name, accent (r, g, b), hot spot of Arrow/Help/AppStarting, hot spot of Hand.
PACKS = [
    ("clove", "暮蝶", (221, 89, 180), (0, 5), (26, 11)),
    ("hush", "遐思", (204, 39, 160), (1, 3), (26, 11)),
    ("jett", "捷风", (117, 200, 249), (0, 5), (29, 7)),
    ("reyna", "芮娜", (163, 22, 204), (0, 5), (25, 10)),
    ("sage", "贤者", (60, 204, 174), (0, 5), (26, 9)),
    ("chamber", "尚勃勒", (251, 217, 102), (0, 6), (26, 11)),
    ("sova", "猎枭", (2, 57, 163), (0, 6), (33, 9)),
    ("fade", "黑梦", (7, 53, 189), (0, 7), (28, 10)),
    ("neon", "霓虹", (6, 88, 194), (0, 7), (30, 10)),
    ("phoenix", "不死鸟", (139, 24, 18), (0, 7), (26, 12)),
    ("omen", "幽影", (113, 100, 208), (0, 6), (28, 8)),
    ("yoru", "夜露", (6, 31, 189), (0, 6), (28, 11)),
    ("raze", "雷兹", (246, 116, 21), (0, 6), (30, 10)),
]

POINTER = "pointer"  # the pack's hot spot of the arrow-like roles
HAND = "hand"  # the pack's hot spot of the link role

# role, file, first cell, frame count, jiffies per frame, hot spot (or whose hot spot it takes).
ROLES = [
    ("Arrow", "arrow.ani", 0, 24, 8, POINTER),
    ("Help", "help.ani", 24, 24, 8, POINTER),
    ("AppStarting", "working.ani", 48, 24, 8, POINTER),
    ("Wait", "busy.ani", 72, 16, 5, (32, 32)),
    ("Hand", "link.ani", 88, 24, 8, HAND),
    ("IBeam", "ibeam.cur", 112, 1, 0, (30, 30)),
    ("Crosshair", "crosshair.cur", 113, 1, 0, (30, 30)),
    ("No", "no.cur", 114, 1, 0, (30, 30)),
    ("SizeNS", "sizens.cur", 115, 1, 0, (30, 30)),
    ("SizeWE", "sizewe.cur", 116, 1, 0, (30, 30)),
    ("SizeNWSE", "sizenwse.cur", 117, 1, 0, (30, 30)),
    ("SizeNESW", "sizenesw.cur", 118, 1, 0, (32, 30)),
    ("SizeAll", "sizeall.cur", 119, 1, 0, (30, 30)),
    ("UpArrow", "uparrow.cur", 120, 1, 0, (30, 6)),
    ("NWPen", "nwpen.cur", 121, 1, 0, (10, 52)),
]


def role_entry(role, pointer_hotspot, hand_hotspot):
    name, file, first, count, jiffies, hotspot = role
    if hotspot == POINTER:
        hotspot = pointer_hotspot
    elif hotspot == HAND:
        hotspot = hand_hotspot
    return {"role": name, "file": file, "first": first, "count": count, "jiffies": jiffies, "hotspot": list(hotspot)}


def pack_entry(pack):
    pack_id, chinese_name, accent, pointer_hotspot, hand_hotspot = pack
    names = {language: pack_id.capitalize() for language in LANGUAGES}
    names["zh-CN"] = chinese_name
    return {
        "id": pack_id,
        "names": names,
        "accent": list(accent),
        "atlas": f"assets/cursors/{pack_id}.png",
        "roles": [role_entry(role, pointer_hotspot, hand_hotspot) for role in ROLES],
    }


PAGE_MODULE_HEAD = """// Written by tools/generate_cursor_manifest.py with the native pointer-pack manifest; never
// edited by hand. The pointer page draws every pack from these values.

function frozen(value) {
    if (value !== null && typeof value === "object") {
        Object.values(value).forEach(frozen);
        Object.freeze(value);
    }
    return value;
}

export const CURSOR_PACKS = frozen("""


def literal(value):
    """A value as a one-line script literal; object keys are quoted only where they must be."""
    if isinstance(value, dict):
        fields = (f"{key if key.isidentifier() else json.dumps(key)}: {literal(item)}" for key, item in value.items())
        return "{" + ", ".join(fields) + "}"
    if isinstance(value, list):
        return "[" + ", ".join(literal(item) for item in value) + "]"
    return json.dumps(value, ensure_ascii=False)


def page_module(manifest):
    lines = [PAGE_MODULE_HEAD + "{"]
    for key in ("version", "master", "columns", "sizes"):
        lines.append(f"    {key}: {literal(manifest[key])},")
    lines.append("    packs: [")
    for pack in manifest["packs"]:
        lines.append("        {")
        for key in ("id", "names", "accent", "atlas"):
            lines.append(f"            {key}: {literal(pack[key])},")
        lines.append("            roles: [")
        lines.extend(f"                {literal(role)}," for role in pack["roles"])
        lines.append("            ],")
        lines.append("        },")
    lines.append("    ],")
    lines.append("});")
    return "\n".join(lines) + "\n"


def write(target, text):
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_bytes(text.encode("utf-8"))
    print(f"{target}: {len(text.encode('utf-8'))} bytes")


def main():
    manifest = {
        "version": 1,
        "master": MASTER,
        "columns": COLUMNS,
        "sizes": SIZES,
        "packs": [pack_entry(pack) for pack in PACKS],
    }
    root = pathlib.Path(__file__).resolve().parent.parent
    write(root / "src" / "records" / "cursor_manifest.json",
          json.dumps(manifest, ensure_ascii=False, separators=(",", ":")) + "\n")
    write(root / "src-ui" / "cursors" / "cursor-packs.js", page_module(manifest))


if __name__ == "__main__":
    main()
