/*
 * Tests assemble_peripheral_report and name_colour. The report merges candidates of one kind and
 * key, keeping the best score, and settles keyboards and mice that share a key. It then orders
 * items by key, keeps 16 per kind and numbers their ids. It puts the maker before model names that
 * lack it and takes a trailing colour word. Finally it builds an issue list that is sorted by
 * bytes, free of repeats and capped at 8, adding its own hints. A second group of tests runs
 * peripheral_scan over fixture machines and compares the exact JSON reply.
 */
#include "equipment_detection/name_colour.h"
#include "equipment_detection/peripheral_report.h"
#include "scan_fixture.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::equipment_detection;
using kavrion::testing::FixtureMachine;
using kavrion::testing::machine_fixture;

namespace {

// The source defaults to hid_source, which gives a candidate 2 more score points than pnp.
PeripheralCandidate candidate(PeripheralKind kind, std::string key, std::string name,
    std::optional<std::string> manufacturer = {}, std::string_view source = hid_source,
    std::optional<std::string> override = {})
{
    return { std::move(key), std::move(name), std::move(manufacturer), std::string(source), std::move(override), kind };
}

// One line per item: id, name, identification and colour.
std::vector<std::string> item_lines(records::PeripheralReport const& report)
{
    std::vector<std::string> lines;
    for (auto const* list : { &report.keyboards, &report.mice, &report.headphones }) {
        for (auto const& item : *list) {
            lines.push_back(item.id + " \"" + item.name + "\" " + item.identification
                + (item.identified ? " identified" : "") + " colour=" + item.color.value_or("-") + "/"
                + item.color_source.value_or("-"));
        }
    }
    return lines;
}

// The issues argument holds the stage issues that the scan stages would hand on, merged with the
// report's own hints.
records::PeripheralReport assemble(std::vector<PeripheralCandidate> candidates, std::vector<std::string> issues = {})
{
    return assemble_peripheral_report({ std::move(candidates), std::move(issues) });
}

// These must match the report's hint texts byte for byte, because the tests compare issue lists
// exactly.
constexpr auto unidentified_hint = "部分外设只提供通用名称或接收器信息，具体型号可手动补充";
constexpr auto combined_hint = "部分复合外设同时提供键盘和鼠标接口，请确认实际设备类别";
constexpr auto no_keyboard_or_mouse_hint = "未读取到可用的键鼠型号，可手动填写";
constexpr auto analogue_hint = "3.5mm 模拟耳机无法通过声卡获取具体型号，可手动填写耳机品牌和型号";

}

TEST(PeripheralReport, FixtureMachinesGiveTheExactReply)
{
    struct Case {
        char const* machine;
        std::string json;
    };
    // The JSON fields come in a fixed order. Issues sort by bytes, so the ASCII-led 3.5mm hint
    // comes before the Chinese texts. The analogue hint appears whenever no headphone was
    // identified as a model: it shows for combo_receiver and nothing_at_all but not for
    // usb_headset.
    Case const cases[] = {
        { "combo_receiver",
            R"({"keyboards":[{"id":"keyboard-1","name":"Acme Combo Set","manufacturer":"Acme","identified":true,)"
            R"("identification":"ambiguous","source":"hid","color":null,"colorSource":null}],)"
            R"("mice":[{"id":"mouse-1","name":"Acme Combo Set","manufacturer":"Acme","identified":true,)"
            R"("identification":"ambiguous","source":"hid","color":null,"colorSource":null}],"headphones":[],)"
            R"("issues":["3.5mm 模拟耳机无法通过声卡获取具体型号，可手动填写耳机品牌和型号","耳机设备信息暂时不可用",)"
            R"("部分复合外设同时提供键盘和鼠标接口，请确认实际设备类别"]})" },
        { "usb_headset",
            R"json({"keyboards":[{"id":"keyboard-1","name":"Acme Glide Keys (Black)","manufacturer":"Acme",)json"
            R"("identified":true,"identification":"model","source":"hid","color":"Black",)"
            R"("colorSource":"hid-product-name"}],)"
            R"("mice":[{"id":"mouse-1","name":"USB Optical Mouse","manufacturer":"PixArt","identified":false,)"
            R"("identification":"generic","source":"hid","color":null,"colorSource":null}],)"
            R"("headphones":[{"id":"headphones-1","name":"Acme Nova 7","manufacturer":"Acme","identified":true,)"
            R"("identification":"model","source":"pnp","color":null,"colorSource":null}],)"
            R"("issues":["部分外设只提供通用名称或接收器信息，具体型号可手动补充"]})" },
        { "nothing_at_all",
            R"({"keyboards":[],"mice":[],"headphones":[],"issues":)"
            R"(["3.5mm 模拟耳机无法通过声卡获取具体型号，可手动填写耳机品牌和型号","未读取到可用的键鼠型号，可手动填写"]})" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.machine);
        FixtureMachine machine(machine_fixture(c.machine));
        EXPECT_EQ(records::peripheral_report_to_json(peripheral_scan(machine.sources())), c.json);
    }
}

TEST(PeripheralReport, TheColourIsTheColourWordAtTheEndAsWritten)
{
    struct Case {
        char const* name;
        std::optional<std::string> colour;
    };
    // The colour must be the last word and may stand in ASCII or full-width parentheses or square
    // brackets. It is returned as written, and trailing spaces are ignored. A Chinese colour may
    // join the name directly, but a Latin one glued to letters is not taken. A name that is only a
    // Chinese colour gives none, yet "(Red)" gives Red. An unclosed bracket or a colour that is
    // not at the end gives none. Of two colours, the last one wins.
    Case const cases[] = {
        { "Acme Glide (Black)", "Black" },
        { "Acme Glide black", "black" },
        { "Acme Glide  GREY  ", "GREY" },
        { "Acme Glide [Blue]", "Blue" },
        { "Acme Glide（白色）", "白色" },
        { "Acme Glide黑色", "黑色" },
        { "Acme Glide 紫色", "紫色" },
        { "Acme Glideblack", std::nullopt },
        { "黑色", std::nullopt },
        { "(Red)", "Red" },
        { "Acme Black Glide", std::nullopt },
        { "Acme Glide (Black", std::nullopt },
        { "Acme Glide Pink (white)", "white" },
        { "Acme Glide green", "green" },
        { "Acme Glide ÉBlack", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(name_colour(c.name), c.colour);
    }

    // The colour source follows the candidate's source, giving hid-product-name, pnp-product-name
    // or audio-adapter-name. The generic override leaves the fourth candidate without a colour.
    auto const report = assemble({
        candidate(PeripheralKind::Keyboard, "node:1", "Acme Keys (White)", {}, hid_source),
        candidate(PeripheralKind::Mouse, "node:2", "Acme Glide Red", {}, pnp_source),
        candidate(PeripheralKind::Headphones, "node:3", "Acme Nova 7 Blue", {}, audio_source),
        candidate(PeripheralKind::Headphones, "node:4", "Acme Nova 7 Blue", {}, pnp_source, "generic"),
    });
    EXPECT_EQ(item_lines(report),
        (std::vector<std::string> {
            "keyboard-1 \"Acme Keys (White)\" model identified colour=White/hid-product-name",
            "mouse-1 \"Acme Glide Red\" model identified colour=Red/pnp-product-name",
            "headphones-1 \"Acme Nova 7 Blue\" model identified colour=Blue/audio-adapter-name",
            "headphones-2 \"Acme Nova 7 Blue\" generic colour=-/-",
        }));
}

TEST(PeripheralReport, CombinedDevicesKeepTheKindTheirBestNameSays)
{
    struct Case {
        char const* name;
        PeripheralCandidate keyboard;
        PeripheralCandidate mouse;
        std::vector<std::string> items;
    };
    auto const keyboard
        = [](std::string name, std::optional<std::string> maker = {}, std::string_view source = hid_source) {
              return candidate(PeripheralKind::Keyboard, "container:[k]", std::move(name), std::move(maker), source);
          };
    auto const mouse
        = [](std::string name, std::optional<std::string> maker = {}, std::string_view source = hid_source) {
              return candidate(PeripheralKind::Mouse, "container:[k]", std::move(name), std::move(maker), source);
          };
    // The keyboard and mouse share the key container:[k]. The best candidate is the one with the
    // higher score, and the keyboard wins ties. A model name with a decisive word keeps only that
    // kind. A model name without one marks both ambiguous. A generic best name leaves both items
    // with their own identification. For example, "Acme Keyboard" from pnp scores 4 against 6 for
    // the mouse from hid. The mouse is best and has no decisive word, so both become ambiguous.
    Case const cases[] = {
        { "no decisive word", keyboard("Acme Combo Set"), mouse("Acme Combo Set"),
            { "keyboard-1 \"Acme Combo Set\" ambiguous identified colour=-/-",
                "mouse-1 \"Acme Combo Set\" ambiguous identified colour=-/-" } },
        { "a mouse by its name", keyboard("Acme Wireless Mouse"), mouse("Acme Wireless Mouse"),
            { "mouse-1 \"Acme Wireless Mouse\" model identified colour=-/-" } },
        { "a keyboard by its Chinese name", keyboard("Acme 键盘套装"), mouse("Acme 键盘套装"),
            { "keyboard-1 \"Acme 键盘套装\" model identified colour=-/-" } },
        { "the named mouse model", keyboard("Viper V4 Pro", "Razer"), mouse("Receiver", "Razer"),
            { "mouse-1 \"Receiver\" receiver colour=-/-" } },
        { "the named keyboard model", keyboard("Receiver", "IQUNIX"), mouse("EV63", "IQUNIX"),
            { "keyboard-1 \"Receiver\" receiver colour=-/-" } },
        { "superlight is a mouse", keyboard("Acme Glide Superlight"), mouse("Acme Glide Superlight"),
            { "mouse-1 \"Acme Glide Superlight\" model identified colour=-/-" } },
        { "a generic best name leaves both", keyboard("HID Keyboard Device"), mouse("USB Mouse"),
            { "keyboard-1 \"HID Keyboard Device\" generic colour=-/-", "mouse-1 \"USB Mouse\" generic colour=-/-" } },
        { "the mouse is best only with a higher score", keyboard("Acme Keyboard", {}, pnp_source), mouse("Acme Combo"),
            { "keyboard-1 \"Acme Keyboard\" ambiguous identified colour=-/-",
                "mouse-1 \"Acme Combo\" ambiguous identified colour=-/-" } },
        { "on equal scores the keyboard is best", keyboard("Acme Keyboard"), mouse("Acme Mouse"),
            { "keyboard-1 \"Acme Keyboard\" model identified colour=-/-" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(item_lines(assemble({ c.keyboard, c.mouse })), c.items);
    }
}

TEST(PeripheralReport, AmbiguousKeysMarkHeadphonesOfThatKeyToo)
{
    // An ambiguous key marks the headphone with that key ambiguous too. The combined hint is added
    // only once, and no analogue hint appears.
    auto const report = assemble({
        candidate(PeripheralKind::Headphones, "container:[k]", "Acme Combo Set", {}, pnp_source),
        candidate(PeripheralKind::Mouse, "container:[k]", "Acme Combo Set"),
        candidate(PeripheralKind::Keyboard, "container:[k]", "Acme Combo Set"),
    });
    EXPECT_EQ(item_lines(report),
        (std::vector<std::string> {
            "keyboard-1 \"Acme Combo Set\" ambiguous identified colour=-/-",
            "mouse-1 \"Acme Combo Set\" ambiguous identified colour=-/-",
            "headphones-1 \"Acme Combo Set\" ambiguous identified colour=-/-",
        }));
    EXPECT_EQ(report.issues, (std::vector<std::string> { combined_hint }));
}

TEST(PeripheralReport, MergesByKindAndKeyKeepingTheFirstOfEqualScores)
{
    // The three mice with key node:5 score 4, 6 and 6, and the first with 6 is kept. Keys compare
    // as text, so node:1 comes before node:10, which comes before node:7.
    auto const report = assemble({
        candidate(PeripheralKind::Mouse, "node:5", "Acme Glide", {}, pnp_source),
        candidate(PeripheralKind::Mouse, "node:5", "Acme Glide Hid", {}, hid_source),
        candidate(PeripheralKind::Mouse, "node:5", "Acme Glide Later", {}, hid_source),
        candidate(PeripheralKind::Keyboard, "node:7", "Acme Keys", {}, pnp_source),
        candidate(PeripheralKind::Keyboard, "node:10", "Acme Keys Two", {}, pnp_source),
        candidate(PeripheralKind::Keyboard, "node:1", "Acme Keys One", {}, pnp_source),
    });
    EXPECT_EQ(item_lines(report),
        (std::vector<std::string> {
            "keyboard-1 \"Acme Keys One\" model identified colour=-/-",
            "keyboard-2 \"Acme Keys Two\" model identified colour=-/-",
            "keyboard-3 \"Acme Keys\" model identified colour=-/-",
            "mouse-1 \"Acme Glide Hid\" model identified colour=-/-",
        }));
}

TEST(PeripheralReport, ListsTheSixteenKeyboardsWithTheSmallestKeys)
{
    std::vector<PeripheralCandidate> candidates;
    // The keys run from node:117 down to node:101. Sorting and keeping 16 leaves node:101 to
    // node:116 and drops "Keys 17", so the insertion order does not matter.
    for (int index = 17; index >= 1; --index)
        candidates.push_back(candidate(
            PeripheralKind::Keyboard, "node:" + std::to_string(100 + index), "Keys " + std::to_string(index)));
    auto const report = assemble(std::move(candidates));
    ASSERT_EQ(report.keyboards.size(), 16u);
    EXPECT_EQ(report.keyboards.front().id, "keyboard-1");
    EXPECT_EQ(report.keyboards.back().id, "keyboard-16");
    EXPECT_EQ(report.keyboards.front().name, "Keys 1");
    EXPECT_EQ(report.keyboards.back().name, "Keys 16");
}

TEST(PeripheralReport, PutsTheMakerBeforeModelNamesThatLackIt)
{
    struct Case {
        char const* name;
        PeripheralCandidate candidate;
        std::string shown;
    };
    // The maker goes in front only of a model name that does not already contain it, ignoring
    // case. "Acme Inc." is not inside the name, so it is added. Generic and receiver names are
    // never changed.
    Case const cases[] = {
        { "maker added", candidate(PeripheralKind::Mouse, "k", "Glide Pro", "Acme"), "Acme Glide Pro" },
        { "maker letters not in the name", candidate(PeripheralKind::Mouse, "k", "Acme Glide Pro", "Acme Inc."),
            "Acme Inc. Acme Glide Pro" },
        { "maker already there", candidate(PeripheralKind::Mouse, "k", "ACME-Glide", "Acme"), "ACME-Glide" },
        { "generic names stay", candidate(PeripheralKind::Mouse, "k", "USB Mouse", "PixArt"), "USB Mouse" },
        { "receivers stay", candidate(PeripheralKind::Mouse, "k", "Nano Receiver", "Acme"), "Nano Receiver" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(assemble({ c.candidate }).mice.at(0).name, c.shown);
    }
}

TEST(PeripheralReport, SortsTheIssuesByBytesWithoutRepeatsAndKeepsEight)
{
    struct Case {
        char const* name;
        std::vector<PeripheralCandidate> candidates;
        std::vector<std::string> stage_issues;
        std::vector<std::string> issues;
    };
    // In the cap case, sorting by bytes gives the 3.5mm hint, HID and then a to h, with the
    // Chinese no-keyboard hint last. Keeping 8 drops g, h and that hint.
    Case const cases[] = {
        { "a receiver and a generic headset",
            { candidate(PeripheralKind::Mouse, "a", "Nano Receiver"),
                candidate(PeripheralKind::Headphones, "b", "Realtek(R) Audio", {}, audio_source) },
            {}, { analogue_hint, unidentified_hint } },
        { "repeated stage issues once",
            { candidate(PeripheralKind::Keyboard, "a", "Acme Keys"),
                candidate(PeripheralKind::Headphones, "b", "Acme Nova 7", {}, pnp_source) },
            { "部分外设响应较慢，尚未读取全部型号", "部分外设响应较慢，尚未读取全部型号" },
            { "部分外设响应较慢，尚未读取全部型号" } },
        { "eight at most", {}, { "h", "g", "f", "e", "d", "c", "b", "a", "HID" },
            { "3.5mm 模拟耳机无法通过声卡获取具体型号，可手动填写耳机品牌和型号", "HID", "a", "b", "c", "d", "e",
                "f" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(assemble(c.candidates, c.stage_issues).issues, c.issues);
    }
    // With no candidates at all, only the two hints the report adds itself remain.
    EXPECT_EQ(assemble({}).issues, (std::vector<std::string> { analogue_hint, no_keyboard_or_mouse_hint }));
}
