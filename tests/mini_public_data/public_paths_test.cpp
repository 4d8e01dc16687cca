/*
 * Checks which request paths the public fetch accepts, and the host sets by role. A path is
 * allowed only if it is exactly the catalogue or /api/lineups/ followed by one to ten decimal
 * digits whose value lies between 1 and 4294967295. Leading zeros are fine within ten digits.
 * Signs, queries, fragments and trailing slashes are refused.
 */
#include "mini_public_data/public_fetch.h"
#include "mini_public_data/service_hosts.h"
#include "site/deployment.h"

#include <gtest/gtest.h>

namespace kavrion::mini_public_data {
namespace {

    TEST(PublicDataPath, AllowsTheCatalogueAndNonZero32BitIdsOnly)
    {
        struct Case {
            std::string_view path;
            bool allowed;
        };
        Case const cases[] = {
            { "/api/lineups/catalog", true },
            { "/api/lineups/1", true },
            { "/api/lineups/007", true },
            { "/api/lineups/4294967295", true },
            { "/api/lineups/0", false },
            { "/api/lineups/0000000000", false },
            { "/api/lineups/4294967296", false },
            { "/api/lineups/00000000001", false }, // 11 digits
            { "/api/lineups/", false },
            { "/api/lineups/abc", false },
            { "/api/lineups/+1", false },
            { "/api/lineups/1?x=1", false },
            { "/api/lineups/1#top", false },
            { "/api/lineups/catalog/", false },
            { "/api/lineups/1/", false },
            { "/api/lineups", false },
            { "/api/account", false },
            { "", false },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.path);
            EXPECT_EQ(parse_public_data_path(c.path), c.allowed);
        }
    }

    TEST(ServiceHosts, KnowsTheSiteAndMediaHostsByRole)
    {
        EXPECT_TRUE(is_site_host(primary_site_origin().substr(8)));
        EXPECT_TRUE(is_site_host(secondary_site_origin().substr(8)));
        EXPECT_TRUE(is_site_host("www." + primary_site_origin().substr(8)));
        EXPECT_TRUE(is_media_host(media_origin().substr(8)));
        EXPECT_TRUE(is_media_host(deployment::legacy_media_host));
        EXPECT_TRUE(is_media_host(deployment::partner_media_host));
        EXPECT_FALSE(is_site_host(media_origin().substr(8)));
        EXPECT_FALSE(is_media_host(primary_site_origin().substr(8)));
    }

}
}
