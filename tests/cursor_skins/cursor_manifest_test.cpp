/*
 * Tests the validation and loading of the cursor pack manifest. cursor_manifest_validate runs on
 * copies of the embedded manifest, each changed in one way, and must name the first broken rule by
 * its detail word. load_manifest_once runs with counting reader functions to show that a
 * StoredManifest reads its text once and keeps the first outcome, a failure included, even when
 * several first callers race. cursor_manifest_load gives the same stored manifest on every call.
 */
#include "cursor_skins/cursor_manifest.h"
#include "records/record_io.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using namespace kavrion;
using namespace kavrion::cursor_skins;

namespace {

// Reads the embedded manifest text into a Manifest. A read failure fails the current test and
// yields an empty manifest, so the caller can still go on.
Manifest embedded()
{
    auto manifest = records::read_record_text<Manifest>(records::cursor_skins::embedded_cursor_manifest());
    EXPECT_TRUE(manifest.ok());
    return manifest.ok() ? *manifest : Manifest {};
}

// Builds the expected error text: the fixed invalid-manifest prefix followed by the detail word.
std::string invalid(char const* word) { return std::string("指针包清单无效：") + word; }

// The third pack, so that the checks are seen to run past the first one.
PackDef& jett(Manifest& manifest) { return manifest.packs.at(2); }
// Roles are addressed by position in the third pack. Index 0 holds the animated Arrow role, which
// the no-Arrow case removes, and index 5 holds a still pointer, which a two-frame count makes
// invalid.
RoleDef& role_of(Manifest& manifest, std::size_t index) { return jett(manifest).roles.at(index); }
constexpr std::size_t arrow = 0;
constexpr std::size_t ibeam = 5;

// A named change to a fresh copy of the embedded manifest, paired with the error text it should
// produce.
struct Mutation {
    char const* name;
    std::function<void(Manifest&)> change;
    std::string expected; // empty: passes
};

}

// When several rules break, only the first is reported. The two-change cases show that version is
// checked before sizes, and id or atlas before the name.
TEST(CursorManifestValidate, FirstBrokenRuleNamesTheDetail)
{
    // Header cases: version 0 and 2, master 32 and zero columns all fail under one word, while an
    // empty pack list passes. Name cases: only the zh-CN name is checked, and it must be present,
    // non-empty, free of commas and backslashes, and at most 64 bytes long. For example, 49 ASCII
    // bytes plus five three-byte characters make 64 and pass, while 50 plus fifteen make 65 and
    // fail.
    Mutation const cases[] = {
        { "the embedded manifest", [](Manifest&) {}, "" },
        { "an empty pack list", [](Manifest& m) { m.packs.clear(); }, "" },
        { "version 2", [](Manifest& m) { m.version = 2; }, invalid("版本") },
        { "master 32", [](Manifest& m) { m.master = 32; }, invalid("版本") },
        { "no columns", [](Manifest& m) { m.columns = 0; }, invalid("版本") },
        { "version before sizes", [](Manifest& m) { m.version = 0, m.sizes.clear(); }, invalid("版本") },
        { "no sizes", [](Manifest& m) { m.sizes.clear(); }, invalid("尺寸") },
        { "size 8", [](Manifest& m) { m.sizes = { 8 }; }, invalid("尺寸") },
        { "size 512",
            [](Manifest& m) {
                // 512 fails even after a valid 32, so every size is checked and not only the
                // first.
                m.sizes = { 32, 512 };
            },
            invalid("尺寸") },
        { "sizes 16 and 256",
            [](Manifest& m) {
                // 16 and 256 pass, so both ends of the size range are allowed.
                m.sizes = { 16, 256 };
            },
            "" },
        { "a repeated size",
            [](Manifest& m) {
                // A repeated size fails, so sizes must strictly rise rather than merely never
                // fall.
                m.sizes = { 32, 32, 48 };
            },
            invalid("尺寸") },
        { "sizes descending",
            [](Manifest& m) {
                // Descending order fails even though both values are allowed on their own.
                m.sizes = { 48, 32 };
            },
            invalid("尺寸") },
        { "an upper-case id", [](Manifest& m) { jett(m).id = "Jett", jett(m).atlas = "assets/cursors/Jett.png"; },
            invalid("特工编号") },
        { "an id with a digit", [](Manifest& m) { jett(m).id = "jett2", jett(m).atlas = "assets/cursors/jett2.png"; },
            invalid("特工编号") },
        { "an empty id", [](Manifest& m) { jett(m).id = "", jett(m).atlas = "assets/cursors/.png"; },
            invalid("特工编号") },
        { "a 24-letter id",
            [](Manifest& m) {
                // 24 lower-case letters is the longest id accepted. The atlas is kept equal to
                // assets/cursors/<id>.png so that only the id length is under test.
                jett(m).id = std::string(24, 'j'), jett(m).atlas = "assets/cursors/" + jett(m).id + ".png";
            },
            "" },
        { "a 25-letter id",
            [](Manifest& m) {
                // One letter more fails. Atlas errors are reported under the same word as id
                // errors: the atlas must match the id exactly, letter case included, and an id
                // already used by another pack also fails.
                jett(m).id = std::string(25, 'j'), jett(m).atlas = "assets/cursors/" + jett(m).id + ".png";
            },
            invalid("特工编号") },
        { "an id given twice", [](Manifest& m) { jett(m).id = "hush", jett(m).atlas = "assets/cursors/hush.png"; },
            invalid("特工编号") },
        { "the atlas in another letter case", [](Manifest& m) { jett(m).atlas = "assets/cursors/Jett.png"; },
            invalid("特工编号") },
        { "a wrong atlas and a bad name",
            [](Manifest& m) { jett(m).atlas = "assets/jett.png", jett(m).names["zh-CN"] = "捷,风"; },
            invalid("特工编号") },
        { "a comma in the name", [](Manifest& m) { jett(m).names["zh-CN"] = "捷,风"; }, invalid("名称") },
        { "a backslash in the name", [](Manifest& m) { jett(m).names["zh-CN"] = "捷\\风"; }, invalid("名称") },
        { "no zh-CN name", [](Manifest& m) { jett(m).names.erase("zh-CN"); }, invalid("名称") },
        { "an empty name", [](Manifest& m) { jett(m).names["zh-CN"] = ""; }, invalid("名称") },
        { "a 64-byte name", [](Manifest& m) { jett(m).names["zh-CN"] = std::string(49, 'x') + "捷捷捷捷捷"; }, "" },
        { "a 65-byte name", [](Manifest& m) { jett(m).names["zh-CN"] = std::string(50, 'x') + "捷捷捷捷捷"; },
            invalid("名称") },
        { "other name tags are not looked at", [](Manifest& m) { jett(m).names["en"] = "a,b\\c"; }, "" },
        { "Pin as a one-frame pointer",
            [](Manifest& m) {
                // An added one-frame Pin role with a .cur file passes. Role cases: the name must
                // be a known role, in its exact case and given once; a file must have a lower-case
                // letter stem, one dot, an accepted extension and at most 24 bytes (20 letters
                // plus .ani). Animations need at least two frames, at most 64, and jiffies from 3
                // to 60, while still pointers need one frame and their jiffies are not checked.
                jett(m).roles.push_back({ "Pin", "pin.cur", 0, 1, 0, { 1, 1 } });
            },
            "" },
        { "a role in lower case", [](Manifest& m) { role_of(m, ibeam).role = "ibeam"; }, invalid("角色") },
        { "a role not in the scheme", [](Manifest& m) { role_of(m, ibeam).role = "Cross"; }, invalid("角色") },
        { "a role given twice", [](Manifest& m) { role_of(m, ibeam).role = "Arrow"; }, invalid("角色") },
        { "an animation of one frame", [](Manifest& m) { role_of(m, arrow).count = 1; }, invalid("角色") },
        { "a static pointer of two frames",
            [](Manifest& m) { role_of(m, ibeam).count = 2, role_of(m, ibeam).jiffies = 8; }, invalid("角色") },
        { "an upper-case file name", [](Manifest& m) { role_of(m, arrow).file = "ARROW.ANI"; }, invalid("角色") },
        { "a digit in the stem", [](Manifest& m) { role_of(m, arrow).file = "arrow2.ani"; }, invalid("角色") },
        { "an empty stem", [](Manifest& m) { role_of(m, arrow).file = ".ani"; }, invalid("角色") },
        { "two dots", [](Manifest& m) { role_of(m, arrow).file = "arrow.ani.ani"; }, invalid("角色") },
        { "another extension", [](Manifest& m) { role_of(m, ibeam).file = "ibeam.png"; }, invalid("角色") },
        { "a 24-byte file name", [](Manifest& m) { role_of(m, arrow).file = std::string(20, 'a') + ".ani"; }, "" },
        { "a 25-byte file name", [](Manifest& m) { role_of(m, arrow).file = std::string(21, 'a') + ".ani"; },
            invalid("角色") },
        { "64 frames", [](Manifest& m) { role_of(m, arrow).count = 64; }, "" },
        { "65 frames", [](Manifest& m) { role_of(m, arrow).count = 65; }, invalid("角色") },
        { "jiffies 2", [](Manifest& m) { role_of(m, arrow).jiffies = 2; }, invalid("角色") },
        { "jiffies 3 and 60", [](Manifest& m) { role_of(m, 0).jiffies = 3, role_of(m, 1).jiffies = 60; }, "" },
        { "jiffies 61", [](Manifest& m) { role_of(m, arrow).jiffies = 61; }, invalid("角色") },
        { "a still pointer's jiffies are not looked at", [](Manifest& m) { role_of(m, ibeam).jiffies = 0; }, "" },
        { "hotspot (64, 0)",
            [](Manifest& m) {
                // A hotspot coordinate of 64 fails on either axis.
                role_of(m, arrow).hotspot = { 64, 0 };
            },
            invalid("角色") },
        { "hotspot (0, 64)",
            [](Manifest& m) {
                role_of(m, arrow).hotspot = { 0, 64 };
            },
            invalid("角色") },
        { "hotspot (63, 63)",
            [](Manifest& m) {
                // (63, 63) is the largest hotspot the cases accept.
                role_of(m, arrow).hotspot = { 63, 63 };
            },
            "" },
        { "accents and cells are not looked at",
            [](Manifest& m) {
                // The validator does not check accents or cell indexes, so an all-zero accent and
                // a cell index of four billion both pass.
                jett(m).accent = { 0, 0, 0 }, role_of(m, ibeam).first = 4'000'000'000;
            },
            "" },
        { "no Arrow", [](Manifest& m) { jett(m).roles.erase(jett(m).roles.begin()); }, invalid("缺少正常选择指针") },
        { "no roles at all", [](Manifest& m) { jett(m).roles.clear(); }, invalid("缺少正常选择指针") },
    };
    // Each case starts from a fresh parse of the embedded text, so no change carries over into the
    // next case.
    for (Mutation const& c : cases) {
        SCOPED_TRACE(c.name);
        Manifest manifest = embedded();
        c.change(manifest);
        auto const valid = cursor_manifest_validate(manifest);
        // A passing result maps to an empty string, so one comparison covers both the pass and the
        // fail cases.
        EXPECT_EQ(valid ? std::string() : valid.error().text(), c.expected);
    }
}

// The loaded manifest matches a direct read of the embedded text and holds 13 packs. Equal get()
// results from two calls show that the manifest is stored once and handed out again.
TEST(CursorManifestLoad, GivesTheEmbeddedPacksAndTheSameManifestEveryTime)
{
    ManifestOutcome const first = cursor_manifest_load();
    ASSERT_TRUE(first.ok()) << first.error().text();
    EXPECT_EQ(**first, embedded());
    EXPECT_EQ((*first)->packs.size(), 13u);
    ManifestOutcome const again = cursor_manifest_load();
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->get(), first->get());
}

namespace {

// Counts the calls to the reader functions, so the tests can show that the text is read only once.
// It is atomic because the concurrency test calls a reader from several threads.
std::atomic<int> text_reads;
// Returns JSON cut off before its closing brace, which cannot be parsed as a record.
std::string_view read_broken_text()
{
    ++text_reads;
    return "{\"version\":1";
}
// Parses, but its empty size list breaks the sizes rule.
std::string_view read_invalid_manifest()
{
    ++text_reads;
    return R"({"version":1,"master":64,"columns":8,"sizes":[],"packs":[]})";
}
// Otherwise valid, but carries a key the record lacks. The expected outcome shows that an unknown
// key counts as a parse failure, not as a rule failure.
std::string_view read_unknown_key()
{
    ++text_reads;
    return R"({"version":1,"master":64,"columns":8,"sizes":[32],"packs":[],"extra":0})";
}

}

// Three calls on one StoredManifest must each return the same failure while the reader runs only
// once, so a failure is kept just as a success is, and it is not retried.
TEST(CursorManifestLoad, KeepsTheFirstOutcomeAFailureIncluded)
{
    struct Case {
        char const* name;
        std::string_view (*text)();
        char const* expected;
    };
    Case const cases[] = {
        { "text that does not read", read_broken_text, "指针包清单损坏" },
        { "a key the record does not have", read_unknown_key, "指针包清单损坏" },
        { "a manifest that breaks a rule", read_invalid_manifest, "指针包清单无效：尺寸" },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The count is reset and a fresh StoredManifest is made for each case, so the single read
        // belongs to that case alone.
        text_reads = 0;
        StoredManifest stored;
        for (int call = 0; call < 3; ++call) {
            ManifestOutcome const outcome = load_manifest_once(stored, c.text);
            ASSERT_FALSE(outcome.ok());
            EXPECT_EQ(outcome.error().text(), c.expected);
        }
        EXPECT_EQ(text_reads, 1);
    }
}

namespace {

std::string_view read_embedded_text()
{
    ++text_reads;
    return records::cursor_skins::embedded_cursor_manifest();
}

}

// Eight threads race to make the first call on one StoredManifest. The reader must run once and
// every thread must get the same manifest address.
TEST(CursorManifestLoad, ConcurrentFirstCallersReadOnceAndShareTheOutcome)
{
    text_reads = 0;
    StoredManifest stored;
    // Each thread writes only its own slot, so the vector needs no lock. Joining the threads
    // orders those writes before the checks.
    std::vector<Manifest const*> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = load_manifest_once(stored, read_embedded_text)->get(); });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(text_reads, 1);
    for (Manifest const* manifest : seen)
        EXPECT_EQ(manifest, seen.front());
}
