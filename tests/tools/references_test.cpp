/*
 * Checks the asset packer's reference scanners and checker with table-driven cases. The script,
 * style sheet and page scanners each get a source string and must return exactly the expected
 * references, in the order they find them. local_target must map a reference seen from a given
 * file to a root-based path, or to nothing. reference_problems must list every broken reference in
 * a small source tree. Each table row carries a name that SCOPED_TRACE attaches to failures, so a
 * failing row is reported by name while the loop goes on.
 */
#include "css_scan.h"
#include "html_scan.h"
#include "js_scan.h"
#include "references_check.h"

#include <gtest/gtest.h>

namespace kavrion::packer {
namespace {

    // Short aliases so each expected list in the tables fits on one line.
    constexpr auto module = ReferenceKind::Module;
    constexpr auto url = ReferenceKind::Url;

    // One scanner case: the whole source text and the references expected from it. They are
    // compared with ==, so both the kind and the position of each entry must match.
    struct Case {
        char const* name;
        char const* source;
        References expected;
    };

    // Rows with an empty list show what must not count. A bare file name such as
    // equipment-card.png has no slash, so it is taken for a download name. A template with a ${}
    // part is not one string, and text in comments is skipped. A variable called from is followed
    // by = rather than a string. The regular-expression rows depend on the tokenizer: after = a
    // slash opens a pattern, so its quote starts no string, but after the name total it is a
    // division.
    Case const script_cases[] = {
        { "static import", R"(import { t } from "./i18n.js";)", { { "./i18n.js", module } } },
        { "import without names", "import './styles-loader.js';", { { "./styles-loader.js", module } } },
        { "dynamic import", R"(const page = await import("./content.js");)", { { "./content.js", module } } },
        { "dynamic import with a template", "await import(`./cursor-packs.js`)", { { "./cursor-packs.js", module } } },
        { "re-export", R"(export { icon } from './icons.js';)", { { "./icons.js", module } } },
        { "minified", R"(import{a as b}from"./ui.js";)", { { "./ui.js", module } } },
        { "computed dynamic import", "import(`./pages/${name}.js`)", {} },
        { "import in a line comment", "// import \"./old.js\";\nlet a = 1;", {} },
        { "import in a block comment", "/* import('./old.js') */", {} },
        { "image path", R"(img.src = "assets/valorant/maps/bind-thumb.png";)",
            { { "assets/valorant/maps/bind-thumb.png", url } } },
        { "image path in capitals", R"(x = 'assets/scenes/sign-in.WEBP';)", { { "assets/scenes/sign-in.WEBP", url } } },
        { "download name is not a path", R"(a.download = "equipment-card.png";)", {} },
        { "image path built from parts", "src = `assets/${id}-thumb.png`;", {} },
        { "quote inside a regular expression", R"(const q = /"/g; import("./a.js");)", { { "./a.js", module } } },
        { "division is not a regular expression", R"(const half = total / 2; const s = "x/y.png";)",
            { { "x/y.png", url } } },
        { "string inside a substitution", "`${flag ? \"assets/on.png\" : \"\"}`", { { "assets/on.png", url } } },
        { "a variable named from", "const from = 'x'; const to = \"y\";", {} },
    };

    TEST(ScriptReferences, FindsImportsAndImagePaths)
    {
        for (auto const& c : script_cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(js_references(c.source), c.expected);
        }
    }

    // A bare url( ... ) has its surrounding spaces trimmed, and URL( in capitals still counts. The
    // @import url(...) row yields nothing from @import itself, since no quote follows it; the url(
    // rule finds it instead.
    Case const style_cases[] = {
        { "double quotes", R"(a { background: url("assets/a.png"); })", { { "assets/a.png", url } } },
        { "single quotes", "a { background: url('b.png'); }", { { "b.png", url } } },
        { "no quotes", "@font-face { src: url( assets/fonts/title.woff2 ) format('woff2'); }",
            { { "assets/fonts/title.woff2", url } } },
        { "import", R"(@import "desktop.css";)", { { "desktop.css", url } } },
        { "import with url", "@import url(language.css);", { { "language.css", url } } },
        { "comment", "/* url(old.png) */ a { color: red; }", {} },
        { "data url", "a { background: URL(data:image/png;base64,AAAA); }", { { "data:image/png;base64,AAAA", url } } },
    };

    TEST(StyleReferences, FindsUrlsAndImports)
    {
        for (auto const& c : style_cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(css_references(c.source), c.expected);
        }
    }

    // Only the tag and attribute pairs listed for loading count, so an a href is left out. A
    // script body is raw text, so the img markup inside its string yields nothing. The video row
    // expects src before poster, which is the order of the scanner's attribute table.
    Case const page_cases[] = {
        { "script", R"(<script type="module" src="bootstrap.js"></script>)", { { "bootstrap.js", url } } },
        { "style sheet and icon", "<link rel=stylesheet href=styles.css><link rel='icon' href='assets/icon.ico'>",
            { { "styles.css", url }, { "assets/icon.ico", url } } },
        { "image and video", R"(<IMG SRC="a.png"><video src="b.mp4" poster="c.webp"></video>)",
            { { "a.png", url }, { "b.mp4", url }, { "c.webp", url } } },
        { "inline style", "<style>body { background: url(bg.png) }</style>", { { "bg.png", url } } },
        { "comment", R"(<!-- <script src="old.js"></script> -->)", {} },
        { "markup inside a script is not a tag", R"(<script>const s = '<img src="x.png">';</script>)", {} },
        { "links are not loads", R"(<a href="missing.html">x</a>)", {} },
    };

    TEST(PageReferences, FindsWhatAPageLoads)
    {
        for (auto const& c : page_cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(html_references(c.source), c.expected);
        }
    }

    // One resolution case: the referring file's root-based path, the reference as written, and the
    // expected path. The expected value is nullopt when the reference leads to nothing in the
    // tree.
    struct Target {
        char const* name;
        char const* from;
        char const* reference;
        std::optional<std::string> target;
    };

    // A query and a fragment are dropped before the path is joined. Scheme URLs, data URLs,
    // protocol-relative URLs and bare fragments resolve to nothing. Going above the root is not
    // clamped: ../secret.txt from /index.html is expected as /../secret.txt.
    Target const targets[] = {
        { "same folder", "/index.html", "styles.css", "/styles.css" },
        { "dot slash", "/mini/index.html", "./assets/index.js", "/mini/assets/index.js" },
        { "parent folder", "/mini/assets/index.css", "../../assets/fonts/title.woff2", "/assets/fonts/title.woff2" },
        { "absolute", "/mini/index.html", "/mini/assets/index.js", "/mini/assets/index.js" },
        { "query and fragment", "/index.html", "styles.css?v=2#x", "/styles.css" },
        { "above the root", "/index.html", "../secret.txt", "/../secret.txt" },
        { "https", "/index.html", "https://images.kavrion.example/a.png", std::nullopt },
        { "data", "/styles.css", "data:font/woff2;base64,AAAA", std::nullopt },
        { "other host", "/index.html", "//cdn.example/a.js", std::nullopt },
        { "fragment only", "/index.html", "#top", std::nullopt },
    };

    TEST(ReferenceTargets, ResolveAgainstTheReferringFile)
    {
        for (auto const& c : targets) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(local_target(c.from, c.reference), c.target);
        }
    }

    // Both references in index.html exist, so it produces no line. ui.js gets one line for the
    // bare package name and one for the missing lazy import, while its i18n import resolves. The
    // script string assets/gone.webp in /auth/view.js is expected at /assets/gone.webp, not under
    // /auth, unlike module imports, which follow the importing file's folder.
    TEST(ReferenceProblems, NameEveryMissingFileAndEveryPackageImport)
    {
        SourceTree const tree {
            { "/index.html",
                R"(<link rel="stylesheet" href="styles.css"><script type="module" src="ui.js"></script>)" },
            { "/styles.css", "body { background: url(assets/missing.png); }" },
            { "/ui.js", "import { h } from 'preact';\nimport { t } from './i18n.js';\nimport('./lazy.js');" },
            { "/i18n.js", "export const t = 1;" },
            { "/auth/view.js", "export const poster = 'assets/gone.webp';" },
        };
        // The list must match in exactly this order, which here is plain string order of the
        // messages.
        EXPECT_EQ(reference_problems(tree),
            (std::vector<std::string> {
                "/auth/view.js: refers to \"assets/gone.webp\", but /assets/gone.webp does not exist",
                "/styles.css: refers to \"assets/missing.png\", but /assets/missing.png does not exist",
                "/ui.js: imports \"preact\", which is not a path",
                "/ui.js: refers to \"./lazy.js\", but /lazy.js does not exist",
            }));
    }

    // The https image and the data url are not local, so neither needs a file. The module import
    // climbs from /auth to /i18n/i18n.js, and the script's image path is found at the root.
    TEST(ReferenceProblems, NoneWhenEverythingIsThere)
    {
        SourceTree const tree {
            { "/index.html", R"(<link rel="stylesheet" href="styles.css"><img src="https://x.example/a.png">)" },
            { "/styles.css", "body { background: url(data:image/png;base64,AA); }" },
            { "/auth/view.js",
                "import { t } from '../i18n/i18n.js';\nexport const poster = 'assets/scenes/poster.webp';" },
            { "/i18n/i18n.js", "export const t = 1;" },
            { "/assets/scenes/poster.webp", "RIFF" },
        };
        EXPECT_TRUE(reference_problems(tree).empty());
    }

}
}
