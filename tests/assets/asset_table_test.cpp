/*
 * Checks the packed fixture table: entries are kept in path order, lookups match paths exactly,
 * pages get their own CSP hash lists, and a stored stream that does not decode to its recorded
 * size counts as absent. DamagedTable wraps bytes chosen by the test in a one-entry table. Each
 * bad-stream case therefore goes through the same lookup_asset and serve_app_asset calls as the
 * real fixture. The last check wraps the fixture's own root page the same way, to show the wrapper
 * alone changes nothing.
 */
#include "assets/asset_table.h"
#include "assets/fixture_asset_table.h"
#include "assets/security_policy.h"
#include "assets/serve_app_asset.h"

#include <gtest/gtest.h>

namespace kavrion::assets {
namespace {

    // Every test reads the one table returned by testing::fixture_asset_table through a const
    // reference, so no test can alter it for another.
    AssetTable const& fixture() { return testing::fixture_asset_table(); }

    TEST(AssetTable, HoldsEveryFixtureFileInPathOrder)
    {
        std::vector<std::string_view> paths;
        for (auto const& asset : fixture().assets)
            paths.push_back(asset.path);
        // The expected order is plain byte order: "/assets/..." sorts first since 'a' < 'i', and
        // "/i18n.js" precedes "/index.html" since '1' < 'n'.
        EXPECT_EQ(paths,
            (std::vector<std::string_view> {
                "/assets/logo.png", "/i18n.js", "/index.html", "/mini/index.html", "/styles.css" }));
    }

    TEST(AssetTable, LooksUpExactPathsOnly)
    {
        EXPECT_TRUE(lookup_asset(fixture(), "/styles.css"));
        // A missing leading slash, a change of case, a trailing slash and the bare root all miss,
        // so lookup_asset does no normalising of its own.
        EXPECT_FALSE(lookup_asset(fixture(), "styles.css"));
        EXPECT_FALSE(lookup_asset(fixture(), "/Styles.css"));
        EXPECT_FALSE(lookup_asset(fixture(), "/styles.css/"));
        EXPECT_FALSE(lookup_asset(fixture(), "/"));
    }

    TEST(AssetTable, PageHashesFollowTheScriptHashes)
    {
        // The mini page's list holds two hashes while the root page gets exactly the table-wide
        // script_hashes, so lists are per page.
        EXPECT_EQ(page_csp_hashes(fixture(), "/mini/index.html"),
            (std::vector<std::string_view> { "'sha256-gNthfvKqYEMY6IDg6N1Cu0xSVAFWdTa1e+s7FZcV0Jk='",
                "'sha256-JFziPgHadame1AAsf6Hw0T5QOH+mvIIvxDmx/7raVxo='" }));
        EXPECT_EQ(page_csp_hashes(fixture(), "/index.html"),
            std::vector<std::string_view>(fixture().script_hashes.begin(), fixture().script_hashes.end()));
        // A path that is not a page still yields one hash rather than an empty list.
        EXPECT_EQ(page_csp_hashes(fixture(), "/styles.css").size(), 1u);
    }

    // A table whose "/index.html" entry holds the given bytes instead of a good stream, and records
    // the given size for them.
    struct DamagedTable {
        DamagedTable(std::vector<std::uint8_t> bytes, std::size_t decoded_size)
            : blob(std::move(bytes))
        {
            // The single entry starts at offset 0 and spans the whole blob, so the decoder sees
            // exactly the bytes given; decoded_size is stored on its own so it can disagree with
            // them.
            entries[0] = { "/index.html", 0, blob.size(), decoded_size };
            // The table is built from the members blob and entries, so it is used only while its
            // DamagedTable exists, as every use below does.
            table = { blob, entries, {}, {} };
        }
        std::vector<std::uint8_t> blob;
        StoredAsset entries[1];
        AssetTable table;
    };

    std::vector<std::uint8_t> stored_root_page()
    {
        // value() throws, failing the test, if the fixture has no stored stream for the root page;
        // the returned copy keeps each case's edits off the fixture.
        auto const stream = find_stored_stream(fixture(), "/index.html").value();
        return { stream.begin(), stream.end() };
    }

    TEST(AssetTable, DamagedStreamsCountAsAbsent)
    {
        // The first four cases damage the bytes and keep the real size; the last three keep the
        // real bytes and record a size one too small, one too large or zero.
        std::size_t const root_size = find_stored_asset(fixture(), "/index.html")->decoded_size;
        auto truncated = stored_root_page();
        truncated.pop_back();
        auto trailing = stored_root_page();
        trailing.push_back(0);
        struct Case {
            char const* name;
            std::vector<std::uint8_t> bytes;
            std::size_t decoded_size;
        };
        Case const cases[] = {
            { "not brotli", { 0xFF, 0xFF, 0xFF, 0xFF }, root_size },
            { "empty", {}, root_size },
            { "cut short", truncated, root_size },
            { "stray bytes after the stream", trailing, root_size },
            { "more content than recorded", stored_root_page(), root_size - 1 },
            { "less content than recorded", stored_root_page(), root_size + 1 },
            { "nothing recorded", stored_root_page(), 0 },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            DamagedTable damaged(c.bytes, c.decoded_size);
            // Every kind of damage must make the entry vanish whole, with no partial or mismatched
            // text returned.
            EXPECT_FALSE(lookup_asset(damaged.table, "/index.html"));
            // Without a root page nothing can be served: the scheme handler answers 500.
            EXPECT_FALSE(serve_app_asset(damaged.table, {}, "/"));
        }
        // Control case: the same wrapper around untouched bytes gives the fixture's own result, so
        // the failures above come from the damage and not from DamagedTable.
        EXPECT_EQ(lookup_asset(DamagedTable(stored_root_page(), root_size).table, "/index.html"),
            lookup_asset(fixture(), "/index.html"));
    }

}
}
