/*
 * Tests normalize_media_url, which checks a media address from the service and, if it accepts it,
 * returns three addresses to download the image from: the media host first, then the primary
 * site's and the secondary site's /api/media paths. Keys under lineups/image/original/ get
 * thumbnail parameters on every address; other keys are used as they are. The first test lists
 * accepted and refused forms. The second reads named cases from a JSON file and checks only which
 * address comes first.
 */
#include "mini_offline/media_urls.h"
#include "mini_public_data/service_hosts.h"
#include "native_transport/official_hosts.h"
#include "site/deployment.h"
#include "support/file_text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace kavrion::mini_offline {
namespace {

    using mini_public_data::media_origin;
    using mini_public_data::primary_site_origin;
    using mini_public_data::secondary_site_origin;

    std::string const site = primary_site_origin();
    std::string const site_host = site.substr(8);
    std::string const media = media_origin();
    std::string const legacy_media = "https://" + std::string(deployment::legacy_media_host);
    std::string const partner_media = "https://" + std::string(deployment::partner_media_host);

    // Expected answer for a key outside original/: the media host, then each site's /api/media
    // path, with the key unchanged.
    ImageCandidates plain(std::string const& key)
    {
        return { media + "/" + key, site + "/api/media/" + key, secondary_site_origin() + "/api/media/" + key };
    }

    // Expected answer for keys under lineups/image/original/. The media host gets an imageMogr2
    // thumbnail query and both sites get a variant query, all asking for webp at width 1280.
    ImageCandidates thumbnail(std::string const& key)
    {
        return { media + "/" + key + "?imageMogr2/thumbnail/1280x/format/webp",
            site + "/api/media/" + key + "?variant=thumbnail&format=webp&width=1280",
            secondary_site_origin() + "/api/media/" + key + "?variant=thumbnail&format=webp&width=1280" };
    }

    TEST(NormalizeMediaUrl, AcceptsServiceImagesAndRewritesThemToTheThreeDownloadAddresses)
    {
        struct Case {
            std::string text;
            std::optional<ImageCandidates> answer;
        };
        // lineups/image/ is 14 characters long, so these keys are 301 and 300 characters; 300 is
        // the longest key accepted.
        std::string const key_301 = "lineups/image/" + std::string(301 - 14, 'a');
        std::string const key_300 = "lineups/image/" + std::string(300 - 14, 'a');
        Case const cases[] = {
            { "/api/media/lineups/image/original/a.png", thumbnail("lineups/image/original/a.png") },
            { "/api/media/lineups/image/steps/a.png", plain("lineups/image/steps/a.png") },
            { site + "/api/media/lineups/image/steps/a.png?x=1#f", plain("lineups/image/steps/a.png") },
            { "https://www." + site_host + "/api/media/lineups/image/a.webp", plain("lineups/image/a.webp") },
            { media + "/lineups/image/a.webp", plain("lineups/image/a.webp") },
            { legacy_media + "/lineups/image/original/b.webp", thumbnail("lineups/image/original/b.webp") },
            { partner_media + "/lineups/image/c.gif", plain("lineups/image/c.gif") },
            { media + ":443/lineups/image/a.webp", plain("lineups/image/a.webp") },
            { "/api/media/lineups/image/x/../a.webp", plain("lineups/image/a.webp") },
            { "/api/media/" + key_300, plain(key_300) },
            // refused
            { "", std::nullopt },
            { "http://" + site_host + "/api/media/lineups/image/a.png", std::nullopt },
            { "//" + site_host + "/api/media/lineups/image/a.png", std::nullopt },
            { "HTTPS://" + site_host + "/api/media/lineups/image/a.png", std::nullopt },
            { "lineups/image/a.png", std::nullopt },
            { "/api/media/lineups/image\\a.png", std::nullopt },
            { "/api/media/lineups/image/a\t.png", std::nullopt },
            { "/api/media/lineups/image/a\xC2\x85.png", std::nullopt },
            { "https://user@" + site_host + "/api/media/lineups/image/a.png", std::nullopt },
            { media + ":8443/lineups/image/a.webp", std::nullopt },
            { site + "/lineups/image/a.webp", std::nullopt }, // a site host without /api/media/
            { media + "/api/media/lineups/image/a.webp", std::nullopt },
            { "https://elsewhere.example/api/media/lineups/image/a.png", std::nullopt },
            { "/api/media/" + key_301, std::nullopt },
            { "/api/media/lineups/image/a%20b.png", std::nullopt },
            { "/api/media/lineups/image/a b.png", std::nullopt },
            { "/api/media/lineups/image//a.png", std::nullopt },
            { "/api/media/lineups/image/a/", std::nullopt },
            { "/api/media/lineups/image/", std::nullopt },
            { "/api/media/lineups/video/a.mp4", std::nullopt },
            { "/api/media/lineups/image/" + std::string(4096, 'a'), std::nullopt },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(normalize_media_url(c.text), c.answer);
        }
    }

    // The pages move the same addresses to the same media host and show there what is downloaded first.
    TEST(NormalizeMediaUrl, DownloadsFirstWhereThePagesShowTheImage)
    {
        // Each case gives a name, an address and the preview address. Both the address and the
        // preview go through testing::with_hosts alike before they are compared.
        auto const cases = nlohmann::json::parse(testing::file_text(KAVRION_MEDIA_ADDRESS_CASES));
        ASSERT_FALSE(cases.empty());
        for (auto const& c : cases) {
            SCOPED_TRACE(c.at("name").get<std::string>());
            auto const candidates = normalize_media_url(testing::with_hosts(c.at("address").get<std::string>()));
            ASSERT_TRUE(candidates);
            // Only the first candidate is compared here; the other two are not checked by this
            // test.
            EXPECT_EQ(candidates->front(), testing::with_hosts(c.at("preview").get<std::string>()));
        }
    }

}
}
