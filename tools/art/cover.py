"""The equipment card's default cover: a calm sage-green valley under a pale sky, drawn like the map
thumbnails. The card greys it and sets it darker or lighter per theme, so it stays soft in colour."""
from splash import render_splash
from themes import MapTheme

COVER_SIZE = (1080, 430)

SAGE = MapTheme(("#9fb8b0", "#c9d8cc", "#eef0dc"), (0.7, 0.42, 0.05), "#fbf6e2",
                (("peaks", "#8fa79a", 0.62, 0.34), ("hills", "#6f8d79", 0.8, 0.24), ("hills", "#45604f", 0.96, 0.2)),
                ("birds",))


def render_cover():
    return render_splash("sage-cover", SAGE, COVER_SIZE)
