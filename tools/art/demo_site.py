"""The demo's pages of the official site, one for each workspace's start page but the trainer (the test
service's own): plain documents with the site's header and footer, listing the sample data set's
lineups, strategies and favourites, a few community posts and crosshair codes.
"""
import html
import json
import os

# Served at "/" + the page's name without ".html" (demo/service.json's "site" folder entry).
STYLE = """
body{margin:0;font:15px/1.5 "Noto Sans CJK SC",sans-serif;background:#10151c;color:#e8edf2}
.site-header-v3,.site-footer-v3{padding:12px 24px;background:#1a222c}
.site-header-v3 a{color:#ff5a5f;font-weight:700;text-decoration:none}
main{padding:20px 24px}h1{margin:0 0 16px;font-size:24px}h2{margin:24px 0 10px;font-size:18px}
.cards{display:grid;grid-template-columns:repeat(auto-fill,minmax(220px,1fr));gap:14px}
.card{background:#1a222c;border-radius:8px;overflow:hidden;color:inherit;text-decoration:none}
.card img{display:block;width:100%;aspect-ratio:16/9;object-fit:cover}
.card p{margin:8px 10px}.muted{color:#93a1b0;font-size:13px}
code{background:#0b0f14;padding:2px 6px;border-radius:4px}
"""
POSTS = (("开局双烟怎么配合？", "莲华古城防守方两颗烟封住 A 主和 B 主，剩下的人守中路门。", "鸭鸭不吃香菜"),
         ("分享一个亚海悬城的 B 点毒云", "站在连接处墙角，准星对准屋檐尖角，一次就能封住入口。", "Kestrel"),
         ("新人求推荐练枪方法", "每天十分钟训练场，把灵敏度调低一点，先练定位再练跟枪。", "北岛的风"))
CROSSHAIRS = (("经典小十字", "0;P;c;5;h;0;f;0;0l;4;0o;2;0a;1;1b;0"),
              ("纯点", "0;P;c;1;h;0;d;1;z;3;0b;0;1b;0"),
              ("职业选手常用", "0;P;c;8;o;1;d;1;z;2;f;0;0t;1;0l;2;0o;2;0a;1;0f;0;1b;0"))


def page(title, body):
    return (f'<!doctype html>\n<html lang="zh-CN">\n<head><meta charset="utf-8"><title>{html.escape(title)}</title>'
            f"<style>{STYLE}</style></head>\n<body>\n"
            '<header class="site-header-v3"><a href="/">Kavrion</a></header>\n'
            f"<main>\n<h1>{html.escape(title)}</h1>\n{body}</main>\n"
            '<footer class="site-footer-v3 muted">Kavrion 示例站点</footer>\n</body>\n</html>\n')


def lineup_card(row):
    return (f'<a class="card" href="/maps?lineup={row["id"]}"><img src="{html.escape(row["previewImage"])}" alt="">'
            f'<p>{html.escape(row["title"])}</p><p class="muted">{html.escape(row["side"])} · '
            f'{html.escape(row["agentId"])}</p></a>\n')


def cards(rows):
    return '<div class="cards">\n' + "".join(lineup_card(row) for row in rows) + "</div>\n"


def maps_page(rows, maps):
    sections = "".join(f"<h2>{html.escape(name)}</h2>\n" + cards([row for row in rows if row["mapId"] == map_id])
                       for map_id, name in maps)
    return page("点位库", sections)


def tactics_page(strategies):
    items = "".join(f'<div class="card"><p>{html.escape(s["name"])}</p><p class="muted">{html.escape(s["description"])}'
                    f'</p></div>\n' for s in (entry["strategy"] for entry in strategies))
    return page("战术板", f'<div class="cards">\n{items}</div>\n')


def favorites_page(rows, ids):
    return page("我的收藏", cards([row for row in rows if row["id"] in ids]))


def community_page():
    items = "".join(f'<div class="card"><p>{html.escape(title)}</p><p class="muted">{html.escape(text)}</p>'
                    f'<p class="muted">— {html.escape(author)}</p></div>\n' for title, text, author in POSTS)
    return page("玩家社区", f'<div class="cards">\n{items}</div>\n')


def crosshairs_page():
    items = "".join(f'<div class="card"><p>{html.escape(name)}</p><p><code>{html.escape(code)}</code></p></div>\n'
                    for name, code in CROSSHAIRS)
    return page("准星代码", f'<div class="cards">\n{items}</div>\n')


def draw_demo_site(folder, rows, maps, write_bytes):
    def read(name):
        with open(os.path.join(folder, name), encoding="utf-8") as data:
            return json.load(data)

    pages = {
        "maps": maps_page(rows, maps),
        "tactics": tactics_page(read("strategies.json")["strategies"]),
        "favorites": favorites_page(rows, set(read("favorites.json")["ids"])),
        "community": community_page(),
        "crosshairs": crosshairs_page(),
    }
    for name, text in pages.items():
        write_bytes(os.path.join(folder, "site", name + ".html"), text.encode("utf-8"))
