"""The equipment page's built-in data and pictures:
- the product catalogue (src-ui/equipment/equipment-catalog-data.js): the products by category, each
  with a stylised picture assets/equipment/product-<20 hex>.png whose byte count and SHA-256 are
  taken from the file written here;
- the pro roster (src-ui/equipment/pro-equipment-data.js): invented players with invented teams,
  portraits assets/equipment/portrait-<12 hex>.png and gear drawn from the catalogue's model names
  (so that matches happen), each gear model with a picture assets/equipment/gear-<12 hex>.png.
No real photographs and no real people. Every choice is seeded, so a run writes the same bytes.
"""
import hashlib
import json
import os
import shutil

from PIL import ImageFont

from canvas import png_bytes, seeded
from equipment_pictures import render_device, render_portrait

REVISION = "2026-10-01.2"
PRODUCT_SIZE = (360, 255)
GEAR_SIZE = (160, 113)
PORTRAIT_SIZE = (160, 160)
PRODUCT_COLOURS = 48
SMALL_COLOURS = 32
MAX_PRODUCT_BYTES = 60 * 1024
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
PLAYER_SOURCE = "https://players.kavrion.example/"
VERIFIED_AT = "2026-10-01T09:30:00+08:00"
PLAYER_COUNT = 50
GEAR_COUNT = 202

# Model name and its aliases, by category. The editions "named after a player" carry invented names.
PRODUCTS = {
    "mouse": (
        ("ASUS ROG Harpe Ace 2",), ("ATK Dragonfly A9 Air",), ("Fnatic x Lamzu Thorn",), ("G-Wolves Hati S+ 4K",),
        ("Lamzu Thorn",),
        ("Logitech G Pro X Superlight 2", "Logitech G Pro X Superlight 2 Black", "Logitech G Pro X Superlight 2 White"),
        ("Logitech G Pro X Superlight 2 Cyan",), ("Logitech G Pro X Superlight 2 Magenta",),
        ("Logitech G Pro X2 SUPERSTRIKE Lunar Eclipse",), ("Pulsar X2 Mini Orvel Edition",),
        ("Pulsar Xlite V4 Kestra Edition",), ("Pulsar X2H Tamsin Edition",), ("Razer DeathAdder V3 HyperSpeed",),
        ("Razer DeathAdder V4 Pro", "Razer DeathAdder V4 Pro Black", "Razer DeathAdder V4 Pro White"),
        ("Razer DeathAdder V4 Pro Halvard Edition",), ("Razer Viper Mini Signature Edition",),
        ("Razer Viper V3 Pro", "Razer Viper V3 Pro Black", "Razer Viper V3 Pro White"), ("Razer Viper V3 Pro Green",),
        ("Razer Viper V4 Pro", "Razer Viper V4 Pro Black", "Razer Viper V4 Pro White"), ("Scyrox V8",),
        ("VAXEE NP-01 Ergo Black (Unreleased)",), ("VAXEE NP-01 Ergo Gray (Unreleased)",),
        ("VAXEE NP-01 Ergo Green (Unreleased)",), ("VAXEE NP-01S V3",), ("ZOWIE S2-DW Grey (Unreleased)",),
        ("ZOWIE U2-DW",),
    ),
    "keyboard": (
        ("ASUS ROG Falcata",), ("ASUS ROG Falchion Ace 75 HE",), ("ASUS ROG Falchion Ace HFX",),
        ("ATK RS6 Ultra Merrin Edition",), ("Cherry Xtrfy K5 Pro TMR",), ("IQUNIX EV63", "EV63"),
        ("IQUNIX EZ63 HE", "EV63 HE"), ("Logitech G Pro X TKL RAPID",), ("MelGeek MADE68 Ultra V2",), ("Pulsar PCMK 3",),
        ("Razer Huntsman V3 Pro Mini",), ("Razer Huntsman V3 Pro TKL",), ("Razer Huntsman V3 Pro TKL 8KHz",),
        ("Sony INZONE KBD-H75",), ("SteelSeries Apex Pro TKL Gen 3",), ("VGN Flash 75HE",), ("Wooting 60HE v2",),
        ("Wooting 60HE v2 Black (Split)",), ("Wooting 60HE v2 Silver",), ("Wooting 60HE+",), ("Wooting 80HE",),
        ("Wooting 80HE Frost",), ("Wooting 80HE Ghost",), ("Wooting 80HE Sabel Edition",),
    ),
    "display": (
        ("AOC Q25G4S", "Q25G4S"), ("ASUS TUF VG279QM",), ("Alienware AW2523HF",), ("Philips Evnia 25M2N3200W/00",),
        ("SONY INZONE M10S",), ("SONY INZONE M10S II",), ("ZOWIE XL2540K",), ("ZOWIE XL2546K",), ("ZOWIE XL2566K",),
        ("ZOWIE XL2566X+",), ("ZOWIE XL2586X",), ("ZOWIE XL2586X+",),
    ),
    "headphones": (
        ("ASUS ROG Delta II",), ("ASUS ROG Pelta",), ("HyperX Cloud Earbuds",), ("HyperX Cloud II",), ("HyperX Cloud III",),
        ("HyperX Cloud III Wireless",), ("Logitech G PRO X 2 Headset",), ("Logitech G Pro X Headset",),
        ("Moondrop Blessing 3",), ("Razer BlackShark V2 HyperSpeed",), ("Razer BlackShark V2 Pro",),
        ("Razer BlackShark V3 Pro",), ("Razer BlackShark V3 Pro Green",), ("Razer Moray",), ("SONY INZONE E9",),
        ("SONY INZONE H9 II",), ("Sennheiser IE 300",), ("Shure SE215 Clear",), ("SteelSeries Arctis Nova Pro Wireless",),
    ),
}

SYLLABLES = ("ka", "ri", "vo", "lun", "te", "ma", "zen", "shi", "ro", "na", "dex", "fi", "yu", "sol", "ark", "mi",
             "tor", "el", "qua", "bex", "nox", "ja", "ren", "vi")
TEAM_WORDS = (("Northwind", "Lumen", "Ashfall", "Crescent", "Ironleaf", "Tidebreak", "Emberline", "Frostgate"),
              ("Vipers", "Owls", "Lancers", "Comets", "Foxes", "Rangers", "Sparrows", "Wardens"))


def short_hash(prefix, key, length):
    return hashlib.sha256(f"{prefix}:{key}".encode()).hexdigest()[:length]


def product_id(name):
    """Lower-case words joined by "-"; "+" is part of a model's name (60HE and 60HE+ differ)."""
    return "-".join("".join(c if c.isalnum() else " " for c in name.lower().replace("+", " plus ")).split())


def js_value(value):
    return json.dumps(value, ensure_ascii=False, indent=4)


def write_products(root, write_bytes):
    products = []
    for category, rows in PRODUCTS.items():
        for name, *aliases in rows:
            key = product_id(name)
            if any(product["id"] == key for product in products):
                raise SystemExit(f"make_art: two products have the id {key}")
            path = f"assets/equipment/product-{short_hash('product', key, 20)}.png"
            data = png_bytes(render_device(category, key, PRODUCT_SIZE), PRODUCT_COLOURS)
            if len(data) > MAX_PRODUCT_BYTES:
                raise SystemExit(f"make_art: the picture of {name} has {len(data)} bytes")
            write_bytes(os.path.join(root, "src-ui", path), data)
            products.append({
                "id": key, "category": category, "name": name, "aliases": list(aliases),
                "image": {"path": path, "bytes": len(data), "sha256": hashlib.sha256(data).hexdigest()},
            })
    return products


def player_name(rng):
    name = "".join(rng.choice(SYLLABLES) for _ in range(rng.choice((2, 2, 3))))
    return name.capitalize()


def gear_list(rng, index, names):
    """Mouse, keyboard, monitor and headset; a few players leave out the monitor, a few list two headsets."""
    categories = ["mouse", "keyboard", "display", "headphones"]
    if index % 8 == 3 and index < 48:
        categories.remove("display")
    if index % 6 == 1 and index < 48:
        categories.append("headphones")
    gear = []
    for category in categories:
        choices = [name for name in names[category] if all(entry[1] != name for entry in gear)]
        # Popular models come first in each list, so that several players share them.
        name = choices[min(int(rng.random() ** 2.2 * len(choices)), len(choices) - 1)]
        gear.append((category, name))
    return gear


def roster(names):
    rng = seeded("pro-roster")
    players = []
    seen = set()
    while len(players) < PLAYER_COUNT:
        name = player_name(rng)
        if name.lower() in seen:
            continue
        seen.add(name.lower())
        team = f"{rng.choice(TEAM_WORDS[0])} {rng.choice(TEAM_WORDS[1])}"
        updated = f"2026-{rng.randint(6, 9):02d}-{rng.randint(1, 28):02d}"
        players.append({"name": name, "team": team, "updated": updated,
                        "gear": gear_list(rng, len(players), names)})
    count = sum(len(player["gear"]) for player in players)
    if count != GEAR_COUNT:
        raise SystemExit(f"make_art: the roster has {count} gear entries, not {GEAR_COUNT}")
    return players


def write_roster(root, products, write_bytes):
    names = {category: [product["name"] for product in products if product["category"] == category]
             for category in PRODUCTS}
    font = ImageFont.truetype(FONT, 40)
    rows = []
    for player in roster(names):
        handle = player["name"].lower()
        portrait = f"assets/equipment/portrait-{short_hash('portrait', handle, 12)}.png"
        picture = render_portrait(handle, player["name"][0], font, PORTRAIT_SIZE)
        write_bytes(os.path.join(root, "src-ui", portrait), png_bytes(picture, SMALL_COLOURS))
        gear = []
        for category, name in player["gear"]:
            key = product_id(name)
            image = f"assets/equipment/gear-{short_hash('gear', key, 12)}.png"
            target = os.path.join(root, "src-ui", image)
            if not os.path.exists(target):
                write_bytes(target, png_bytes(render_device(category, key, GEAR_SIZE), SMALL_COLOURS))
            gear.append({"category": category, "name": name, "image": image})
        rows.append({
            "id": handle, "name": player["name"], "team": player["team"], "portrait": portrait,
            "sourceUrl": PLAYER_SOURCE + handle, "sourceUpdatedAt": player["updated"], "verifiedAt": VERIFIED_AT,
            "gear": gear,
        })
    return rows


CATALOG_MODULE = '''// Written by tools/make_art (tools/art/equipment.py): the built-in product catalogue. Do not edit.
import {{EQUIPMENT_IMAGE_ORIGIN}} from "../deployment.js";

const PRODUCTS = [
{products}
];

export const EQUIPMENT_CATALOG = {{
    schemaVersion: 1,
    revision: "{revision}",
    products: PRODUCTS.map((product) => ({{...product, sourceUrl: `${{EQUIPMENT_IMAGE_ORIGIN}}/products/${{product.id}}`}})),
}};
'''

ROSTER_MODULE = '''// Written by tools/make_art (tools/art/equipment.py): the built-in pro roster of invented players. Do
// not edit.
export const PRO_EQUIPMENT_PLAYERS = {players};
'''


def catalog_module(products):
    rows = []
    for product in products:
        rows.append(f"    {json.dumps(product, ensure_ascii=False)},")
    return CATALOG_MODULE.format(revision=REVISION, products="\n".join(rows))


def draw_equipment(root, write_bytes):
    folder = os.path.join(root, "src-ui", "assets", "equipment")
    # The generator owns this folder: pictures no product or player names any more go with it.
    shutil.rmtree(folder, ignore_errors=True)
    products = write_products(root, write_bytes)
    players = write_roster(root, products, write_bytes)
    modules = os.path.join(root, "src-ui", "equipment")
    write_bytes(os.path.join(modules, "equipment-catalog-data.js"), catalog_module(products).encode())
    write_bytes(os.path.join(modules, "pro-equipment-data.js"),
                ROSTER_MODULE.format(players=js_value(players)).encode())
