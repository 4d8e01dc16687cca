"""The scene title's font: the ten characters of the title, in both Chinese scripts, cut out of Noto
Sans CJK SC Regular (SIL Open Font License 1.1, Debian's fonts-noto-cjk) as a small WOFF2 file.

The font's copyright, licence and licence address stay in its name table, as the licence asks."""
import io

from fontTools import subset
from fontTools.ttLib import TTCollection

SOURCE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
FAMILY = "Noto Sans CJK SC"
TITLE_CHARACTERS = "每一颗道具都有答案顆"
KEPT_NAMES = [0, 1, 2, 3, 4, 5, 6, 13, 14]  # identity, copyright, licence and its address


def title_font_bytes():
    # The file's own time stamp is kept (not the clock's), so every run writes the same bytes.
    collection = TTCollection(SOURCE, recalcTimestamp=False, lazy=False)
    font = next(f for f in collection.fonts if f["name"].getDebugName(1) == FAMILY)
    options = subset.Options()
    options.flavor = "woff2"
    options.name_IDs = KEPT_NAMES
    options.layout_features = []
    options.hinting = False
    options.desubroutinize = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=TITLE_CHARACTERS)
    subsetter.subset(font)
    font.flavor = "woff2"
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()
