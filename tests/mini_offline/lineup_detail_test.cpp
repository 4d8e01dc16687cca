/*
 * Tests offline_entry_from_detail, which turns a fetched lineup detail and the id the caller
 * expects into a ParsedDetail or a refusal text, and collect_image_sources, which picks step
 * images from a JSON array. Each case starts from base_detail, changes one thing in place and
 * parses again with id 13, so a failure points at the single check that case exercises. The
 * refusal cases also fix the order of the checks: a change that breaks two rules must report the
 * text of the earlier check.
 */
#include "mini_offline/lineup_detail.h"
#include "mini_offline/public_lineup_fixtures.h"
#include "mini_public_data/service_hosts.h"

#include <gtest/gtest.h>

namespace kavrion::mini_offline {
namespace {

    using records::JsonValue;

    // A valid published detail of lineup 13 with one usable image; each case changes one thing.
    JsonValue base_detail()
    {
        // Lineup 13 with every field the checks read. Status and side hold exact values the parser
        // accepts, since a trailing space or an English side is refused below. The single image
        // has a relative service media path as its url, so it is usable.
        return records::parse_json_value(R"({"lineup":{"id":13,"status":"已发布","title":"烟雾","side":"进攻",
            "mapId":"ascent","agentId":"brimstone","abilityId":"sky","site":"A","contentType":"smoke",
            "updatedAtIso":"2026-01-01","images":[{"kind":"image","url":"/api/media/lineups/image/a.png"}]}})")
            .value();
    }

    JsonValue image(std::string const& kind = "image", std::string const& name = "a.png")
    {
        // The url is always the service media path plus name. A kind is added only when it is
        // non-empty, so image("") builds an element with no kind member at all.
        JsonValue element { { "url", "/api/media/lineups/image/" + name } };
        if (!kind.empty())
            element["kind"] = kind;
        return element;
    }

    // Each case breaks one rule of an otherwise valid detail. The expected text tells which check
    // fired.
    TEST(LineupDetail, RefusesDetailsThatFailItsChecksInOrder)
    {
        struct Case {
            char const* name;
            std::function<void(JsonValue&)> change;
            std::string_view text;
        };
        Case const cases[] = {
            { "not an object", [](JsonValue& d) { d = JsonValue::array(); }, detail_unrecognised_text },
            { "no lineup", [](JsonValue& d) { d.erase("lineup"); }, detail_unrecognised_text },
            { "another id", [](JsonValue& d) { d["lineup"]["id"] = 12; }, detail_unrecognised_text },
            { "id 13.0", [](JsonValue& d) { d["lineup"]["id"] = 13.0; }, detail_unrecognised_text },
            { "id as text", [](JsonValue& d) { d["lineup"]["id"] = "13"; }, detail_unrecognised_text },
            { "draft status", [](JsonValue& d) { d["lineup"]["status"] = "草稿"; }, detail_withdrawn_text },
            { "status null", [](JsonValue& d) { d["lineup"]["status"] = nullptr; }, detail_withdrawn_text },
            { "withdrawn before a bad title",
                [](JsonValue& d) {
                    // A non-string status together with a blank title gives the withdrawn text,
                    // which shows that status is checked before the title.
                    d["lineup"]["status"] = 1;
                    d["lineup"]["title"] = "";
                },
                detail_withdrawn_text },
            { "title of three spaces", [](JsonValue& d) { d["lineup"]["title"] = "   "; }, detail_unrecognised_text },
            { "title of ideographic spaces", [](JsonValue& d) { d["lineup"]["title"] = "\u3000\u3000"; },
                detail_unrecognised_text },
            { "empty map", [](JsonValue& d) { d["lineup"].erase("mapId"); }, detail_unrecognised_text },
            { "side with a space", [](JsonValue& d) { d["lineup"]["side"] = "进攻 "; }, detail_unrecognised_text },
            { "side in English", [](JsonValue& d) { d["lineup"]["side"] = "attack"; }, detail_unrecognised_text },
            { "images missing", [](JsonValue& d) { d["lineup"].erase("images"); }, detail_unrecognised_text },
            { "images not an array", [](JsonValue& d) { d["lineup"]["images"] = JsonValue::object(); },
                detail_unrecognised_text },
            { "no usable image nor preview",
                [](JsonValue& d) { d["lineup"]["images"] = JsonValue::array({ image("video") }); },
                detail_without_images_text },
            { "unusable preview",
                [](JsonValue& d) {
                    // With no usable step image, the preview is the only way left to be usable. A
                    // preview on a foreign host is refused like any bad media url, so the detail
                    // counts as having no images.
                    d["lineup"]["images"] = JsonValue::array();
                    d["lineup"]["previewImage"] = "https://elsewhere.example/lineups/image/p.png";
                },
                detail_without_images_text },
            { "written beyond the limit",
                [](JsonValue& d) {
                    // {"description":"…",…} grows the written detail to exactly one byte past the limit.
                    auto const without = nlohmann::json(d["lineup"]).dump().size();
                    // The 17 bytes are the quoted key (13), the colon, the value's two quotes and
                    // the comma after it. The dump therefore ends up stored_detail_limit + 1 bytes
                    // long.
                    d["lineup"]["description"] = std::string(stored_detail_limit + 1 - without - 17, 'x');
                },
                detail_too_large_text },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            auto detail = base_detail();
            c.change(detail);
            // 13 is the expected id, so the case that sets id 12 in the detail is a mismatch and
            // is refused.
            auto const parsed = offline_entry_from_detail(detail, 13);
            ASSERT_FALSE(parsed);
            EXPECT_EQ(parsed.error().text(), c.text);
        }
    }

    TEST(LineupDetail, WritesTheLineupSortedAndCompactUpToTheLimit)
    {
        auto detail = base_detail();
        // Measured without a description: a description of n bytes grows the compact dump by n +
        // 17. This string makes the written detail exactly stored_detail_limit bytes, one under
        // the refused case above.
        auto const without = nlohmann::json(detail["lineup"]).dump().size();
        detail["lineup"]["description"] = std::string(stored_detail_limit - without - 17, 'x');
        auto const parsed = offline_entry_from_detail(detail, 13);
        ASSERT_TRUE(parsed) << parsed.error().text();
        EXPECT_EQ(parsed->detail.size(), stored_detail_limit);
        // Keys come out sorted and with no whitespace, so abilityId, agentId and contentType lead
        // the written text.
        EXPECT_TRUE(parsed->detail.starts_with(R"({"abilityId":"sky","agentId":"brimstone","contentType":"smoke",)"));
    }

    // These fields are accepted but adjusted. A missing status passes, although a null one was
    // refused above. contentType is kept only on an exact match such as smoke or wallbang; Smoke
    // or a missing value becomes utility. site is kept only as a non-empty string, and a null
    // agent reads as empty.
    TEST(LineupDetail, ReadsCappedTextFieldsAndReducesTheContentType)
    {
        struct Case {
            char const* name;
            std::function<void(JsonValue&)> change;
            std::function<void(ParsedDetail const&)> check;
        };
        Case const cases[] = {
            { "title cut at 500 scalar values",
                [](JsonValue& d) {
                    // 600 copies of a character that takes three bytes in UTF-8. Keeping 500 of
                    // them gives 1500 bytes, which shows the cap counts scalar values, not bytes.
                    std::string title;
                    for (int i = 0; i < 600; ++i)
                        title += "烟";
                    d["lineup"]["title"] = title;
                },
                [](ParsedDetail const& p) { EXPECT_EQ(p.title.size(), 500u * 3); } },
            { "no status", [](JsonValue& d) { d["lineup"].erase("status"); },
                [](ParsedDetail const& p) { EXPECT_EQ(p.side, "进攻"); } },
            { "smoke", [](JsonValue&) {}, [](ParsedDetail const& p) { EXPECT_EQ(p.content_type, "smoke"); } },
            { "Smoke", [](JsonValue& d) { d["lineup"]["contentType"] = "Smoke"; },
                [](ParsedDetail const& p) { EXPECT_EQ(p.content_type, "utility"); } },
            { "wallbang", [](JsonValue& d) { d["lineup"]["contentType"] = "wallbang"; },
                [](ParsedDetail const& p) { EXPECT_EQ(p.content_type, "wallbang"); } },
            { "no content type", [](JsonValue& d) { d["lineup"].erase("contentType"); },
                [](ParsedDetail const& p) { EXPECT_EQ(p.content_type, "utility"); } },
            { "empty site", [](JsonValue& d) { d["lineup"]["site"] = ""; },
                [](ParsedDetail const& p) { EXPECT_EQ(p.site, std::nullopt); } },
            { "site of a number", [](JsonValue& d) { d["lineup"]["site"] = 5; },
                [](ParsedDetail const& p) { EXPECT_EQ(p.site, std::nullopt); } },
            { "site of one letter", [](JsonValue& d) { d["lineup"]["site"] = "B"; },
                [](ParsedDetail const& p) { EXPECT_EQ(p.site, "B"); } },
            { "agent null", [](JsonValue& d) { d["lineup"]["agentId"] = nullptr; },
                [](ParsedDetail const& p) { EXPECT_EQ(p.agent_id, ""); } },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            auto detail = base_detail();
            c.change(detail);
            auto const parsed = offline_entry_from_detail(detail, 13);
            ASSERT_TRUE(parsed) << parsed.error().text();
            c.check(*parsed);
        }
    }

    // Keeps only each source's index, in order, so a whole selection can be compared in one
    // expectation.
    std::vector<std::uint32_t> indexes(std::vector<ImageSource> const& sources)
    {
        std::vector<std::uint32_t> out;
        for (auto const& source : sources)
            out.push_back(source.index);
        return out;
    }

    // 45 usable images, yet only the first forty positions are looked at, so the indexes run 0 to
    // 39.
    TEST(LineupDetail, ChoosesImagesByPositionAmongTheFirstForty)
    {
        auto many = JsonValue::array();
        for (int i = 0; i < 45; ++i)
            many.push_back(image("image", std::to_string(i) + ".png"));
        auto const forty = collect_image_sources(many);
        ASSERT_EQ(forty.size(), 40u);
        EXPECT_EQ(forty.front().index, 0u);
        EXPECT_EQ(forty.back().index, 39u);

        // Positions 0 to 6 hold a video, an image, an element without kind, a plain string, a
        // numeric url, a name with a percent sign and another element without kind.
        auto const mixed = JsonValue::array({ image("video"), image("image"), image(""), JsonValue("x"),
            JsonValue { { "kind", "image" }, { "url", 5 } }, image("image", "bad%name.png"), image("", "z.png") });
        // Only 1, 2 and 6 pass. So a missing kind counts as an image, and each index is the
        // element's position in the array, not its rank among usable ones.
        EXPECT_EQ(indexes(collect_image_sources(mixed)), (std::vector<std::uint32_t> { 1, 2, 6 }));
    }

    // A preview next to a usable step image is ignored: the entry keeps the image and gets no
    // preview.
    TEST(LineupDetail, TakesThePreviewOnlyWithoutStepImages)
    {
        auto detail = base_detail();
        detail["lineup"]["previewImage"] = "/api/media/lineups/image/p.png";
        auto const with_image = offline_entry_from_detail(detail, 13);
        ASSERT_TRUE(with_image);
        EXPECT_EQ(with_image->images.size(), 1u);
        EXPECT_FALSE(with_image->preview);

        // Replacing the steps with a video leaves no usable step image, so the preview is taken
        // instead.
        detail["lineup"]["images"] = JsonValue::array({ image("video") });
        auto const preview_only = offline_entry_from_detail(detail, 13);
        ASSERT_TRUE(preview_only) << preview_only.error().text();
        EXPECT_TRUE(preview_only->images.empty());
        ASSERT_TRUE(preview_only->preview);
        // Element 1 of the preview candidates is the primary site address, so a relative preview
        // path resolves against the primary site origin.
        EXPECT_EQ(
            (*preview_only->preview)[1], mini_public_data::primary_site_origin() + "/api/media/lineups/image/p.png");
    }

    // detail-101 holds three usable step images, at positions 0 to 2; detail-102 holds only a
    // preview.
    TEST(LineupDetail, ReadsTheSharedFixtures)
    {
        auto const full = offline_entry_from_detail(testing::public_lineup_fixture("detail-101.json"), 101);
        ASSERT_TRUE(full) << full.error().text();
        EXPECT_EQ(indexes(full->images), (std::vector<std::uint32_t> { 0, 1, 2 }));
        EXPECT_FALSE(full->preview);
        auto const preview = offline_entry_from_detail(testing::public_lineup_fixture("detail-102.json"), 102);
        ASSERT_TRUE(preview) << preview.error().text();
        EXPECT_TRUE(preview->images.empty());
        EXPECT_TRUE(preview->preview);
    }

}
}
