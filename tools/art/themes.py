"""The look of each map and agent: colours and the kinds of scenery and emblem drawn for them.

Every map has a scene for its thumbnail (sky, sun, scenery layers from far to near, extras) and the
colours of its overhead layout; every agent has one colour. A catalogue id without an entry here stops
the generator, so a new map or agent is given its look on purpose.
"""
from dataclasses import dataclass

from canvas import rgb


@dataclass(frozen=True)
class MapTheme:
    sky: tuple  # colour stops from the top of the picture to the horizon
    sun: tuple  # (x, y, radius) as fractions of the width and height, or ()
    sun_colour: str
    layers: tuple  # (kind, colour, horizon as a fraction of the height, height as a fraction)
    extras: tuple = ()
    ink: str = "#101318"  # the overhead layout's background
    floor: str = "#c8ccd4"  # its walkable floor
    accent: str = "#ff4f5e"
    sites: str = "AB"


MAP_THEMES = {
    "split": MapTheme(("#120726", "#4a1650", "#ff5c8a"), (0.78, 0.22, 0.07), "#ffe3f0",
                      (("buildings", "#3a1747", 0.78, 0.55), ("buildings", "#1b0b24", 0.92, 0.42)),
                      ("stars", "neon"), "#150b1c", "#d9c9e6", "#ff4fa3"),
    "ascent": MapTheme(("#6fa8d6", "#cfe0e8", "#f3d3a0"), (0.22, 0.3, 0.09), "#fff3d6",
                       (("islands", "#9b7b68", 0.45, 0.2), ("roofs", "#b98a6a", 0.8, 0.3),
                        ("roofs", "#6b4436", 0.95, 0.26)), ("birds",), "#17130f", "#e6d5bf", "#e8a33d"),
    "abyss": MapTheme(("#05040b", "#1d1236", "#4b2a86"), (0.5, 0.35, 0.05), "#d9c7ff",
                      (("islands", "#2e2450", 0.5, 0.3), ("peaks", "#1a1430", 0.88, 0.5),
                       ("islands", "#0e0a1c", 0.72, 0.24)), ("stars", "rift"), "#0c0a14", "#c7bde0", "#9d6bff"),
    "lotus": MapTheme(("#25453a", "#7a8a5a", "#e8cf86"), (0.7, 0.34, 0.08), "#fff0c4",
                      (("hills", "#4a6a48", 0.7, 0.3), ("domes", "#2a4a36", 0.86, 0.36),
                       ("hills", "#16281d", 0.98, 0.16)), ("rays",), "#0f1612", "#d6dcc2", "#e0b44a", "ABC"),
    "sunset": MapTheme(("#2b1a4a", "#b8485a", "#ffc46b"), (0.5, 0.74, 0.16), "#ffe9a8",
                       (("buildings", "#7a3450", 0.8, 0.26), ("palms", "#2a1424", 0.98, 0.5)),
                       (), "#160e14", "#ead2c4", "#ff8a3d"),
    "haven": MapTheme(("#16303f", "#6fa3a0", "#f0c987"), (0.3, 0.62, 0.1), "#fff2cf",
                      (("peaks", "#5b7f7c", 0.62, 0.3), ("hills", "#2c4a48", 0.82, 0.22),
                       ("pagodas", "#16282a", 0.97, 0.48)), ("birds",), "#0e1514", "#cfe0d8", "#5fd1b5", "ABC"),
    "summit": MapTheme(("#2f6bc9", "#8cbcf0", "#e6f3ff"), (0.8, 0.2, 0.06), "#ffffff",
                       (("peaks", "#a9c3e6", 0.66, 0.46), ("clouds", "#f4f8ff", 0.7, 0.14),
                        ("peaks", "#4e6f99", 0.98, 0.4)), ("snow",), "#0e1420", "#dbe6f3", "#7fc8ff"),
    "bind": MapTheme(("#e38b4e", "#f2b978", "#f7dca4"), (0.68, 0.42, 0.11), "#fff6dc",
                     (("dunes", "#d99a5e", 0.72, 0.16), ("buildings", "#9a5533", 0.88, 0.3),
                      ("dunes", "#7a3f22", 0.99, 0.14)), (), "#1a120c", "#ecd7bc", "#ff7a2e"),
    "icebox": MapTheme(("#0e2a44", "#4f93bf", "#d9f2ff"), (), "#ffffff",
                       (("peaks", "#9ccbe3", 0.7, 0.34), ("cranes", "#1d3a52", 0.92, 0.6),
                        ("water", "#27506e", 1.0, 0.1)), ("snow",), "#0b1520", "#d4e8f2", "#4fd1ff"),
    "fracture": MapTheme(("#0d1d2a", "#2a6f78", "#f29b5c"), (0.5, 0.62, 0.06), "#ffd7b0",
                         (("canyon", "#1b2a33", 1.0, 0.7),), ("rift", "stars"), "#0c1216", "#cfd9d6", "#ff9a4a"),
    "pearl": MapTheme(("#021a33", "#0a4c7a", "#1b86a8"), (0.5, -0.1, 0.3), "#8fe9ff",
                      (("domes", "#0a3c5e", 0.8, 0.36), ("buildings", "#06233a", 0.95, 0.44)),
                      ("rays", "bubbles"), "#06121c", "#c4dbe6", "#3fe0d0"),
    "breeze": MapTheme(("#2aa6dc", "#8fd8ec", "#dff7f4"), (0.82, 0.26, 0.07), "#fffbe0",
                       (("water", "#1aa3b8", 0.74, 0.1), ("hills", "#3c9a5a", 0.8, 0.2),
                        ("palms", "#1f4a33", 0.99, 0.62)), ("birds",), "#0c1614", "#d6eadf", "#ffd166"),
    "corrode": MapTheme(("#3a2a2a", "#b0735a", "#e9d9c9"), (0.3, 0.5, 0.08), "#fff1e2",
                        (("hills", "#d8ccc0", 0.76, 0.14), ("cranes", "#5a3027", 0.93, 0.58),
                         ("dunes", "#efe6dc", 1.0, 0.1)), (), "#161110", "#e4d8cc", "#d9653b"),
}

# One colour per agent, chosen to set neighbours in the filters apart.
AGENT_COLOURS = {
    "gekko": "#9be15d", "fade": "#3b6e7a", "breach": "#d9772b", "deadlock": "#a7b4c2",
    "tejo": "#c9a36b", "raze": "#ff8a2a", "chamber": "#d4af37", "kayo": "#5a86b8",
    "skye": "#4caf6e", "cypher": "#d8dde6", "sova": "#3d7be0", "miks": "#e04fb0",
    "killjoy": "#f2c53d", "harbor": "#1fa5a0", "vyse": "#b06ad9", "viper": "#58c23a",
    "phoenix": "#ff5a36", "veto": "#c8283c", "astra": "#8a4fe0", "brimstone": "#e0a040",
    "iso": "#6f5ae8", "clove": "#f07fa8", "neon": "#2ad1ff", "yoru": "#2c4fd6",
    "waylay": "#ff6fcf", "sage": "#3ccfa8", "reyna": "#a23be0", "omen": "#4b4f9e",
    "jett": "#8fd3ff",
}


def map_theme(map_id):
    if map_id not in MAP_THEMES:
        raise SystemExit(f"make_art: no look for the map {map_id!r}; add it to tools/art/themes.py")
    return MAP_THEMES[map_id]


def agent_colour(agent_id):
    if agent_id not in AGENT_COLOURS:
        raise SystemExit(f"make_art: no colour for the agent {agent_id!r}; add it to tools/art/themes.py")
    return rgb(AGENT_COLOURS[agent_id])
