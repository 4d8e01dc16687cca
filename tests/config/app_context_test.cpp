/*
 * Checks the context that build_app_context assembles from the fixture asset table: the identity
 * and package fields, the icon list, the security policy text, the updater settings and the
 * default window icon. Each test builds a fresh context. The asset check compares data pointers,
 * so the context must point at the same storage as the table it was given.
 */
#include "assets/fixture_asset_table.h"
#include "config/app_context.h"
#include "site/app_identity.h"
#include "site/deployment.h"
#include "support/minisign_test_key.h"

#include <gtest/gtest.h>

namespace kavrion::config {
namespace {

    AppContext context() { return build_app_context(testing::fixture_asset_table()); }

    TEST(AppContext, CarriesTheIdentityAndTheTableItWasGiven)
    {
        auto const built = context();
        EXPECT_EQ(built.config.identifier, "top.kavrion.client");
        EXPECT_EQ(built.package.product_name, "Kavrion桌面版");
        EXPECT_EQ(built.package.description, "Kavrion桌面版预览");
        EXPECT_EQ(built.package.package_name, "kavrion-client");
        // The version is compared with the parser's own result. The empty pre-release and build
        // parts show that the configured text had no suffix.
        EXPECT_EQ(built.package.version, parse_semantic_version("0.7.6").value());
        EXPECT_EQ(built.package.version.pre_release, "");
        EXPECT_EQ(built.package.version.build, "");
        // The icons are copied into a vector of views so that both content and order are compared,
        // with the .ico before the .png.
        EXPECT_EQ(std::vector<std::string_view>(built.config.bundle_icons.begin(), built.config.bundle_icons.end()),
            (std::vector<std::string_view> { "icons/icon.ico", "icons/icon.png" }));
        // Equal data pointers, rather than equal contents, show that the table is shared and not
        // copied.
        EXPECT_EQ(built.assets.assets.data(), testing::fixture_asset_table().assets.data());
        EXPECT_TRUE(built.inject_global_bridge);
    }

    TEST(AppContext, PolicyTextIsExact)
    {
        // The policy is compared as one string, so directive order, separators and spacing all
        // count. The deployment image origin is appended, after one space, as the last source of
        // connect-src, just before frame-src.
        std::string const before_origin
            = "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' asset: "
              "http://asset.localhost data: blob: https:; font-src 'self' data:; media-src 'self' https:; connect-src "
              "ipc: http://ipc.localhost";
        std::string const after_origin = "; frame-src 'none'; object-src 'none'; base-uri 'none'; form-action 'none'";
        EXPECT_EQ(assets::policy_text(context().config.security_policy),
            before_origin + " " + std::string(deployment::equipment_image_origin) + after_origin);
    }

    TEST(AppContext, UpdaterReadsTheDeploymentValues)
    {
        auto const updater = context().config.updater;
        // The only endpoint is the primary host over https with the desktop-update path. The
        // public key is taken unchanged from the deployment values.
        EXPECT_EQ(updater.endpoints,
            std::vector<std::string> { "https://" + std::string(deployment::primary_host) + "/api/desktop-update" });
        EXPECT_EQ(updater.pubkey, deployment::update_public_key);
    }

    TEST(UpdaterSettings, JsonHoldsTheEndpointTheKeyAndThePassiveInstallOnly)
    {
        testing::MinisignTestKey const key;
        ASSERT_EQ(key.public_key_text.size(), 152u);
        // The JSON is compared byte for byte: keys in the order endpoints, pubkey, windows, no
        // spaces, and a passive installMode as the only windows setting. The host passed in
        // replaces the deployment host.
        EXPECT_EQ(updater_settings_json(make_updater_settings("app.kavrion.example", key.public_key_text)),
            R"({"endpoints":["https://app.kavrion.example/api/desktop-update"],"pubkey":")" + key.public_key_text
                + R"(","windows":{"installMode":"passive"}})");
    }

    TEST(AppContext, DefaultWindowIconIsTheSmallApplicationIcon)
    {
        auto const icon = context().default_window_icon;
        EXPECT_EQ(icon.width, 16);
        EXPECT_EQ(icon.height, 16);
        // 16 by 16 pixels at four bytes each gives 1024 bytes. alpha reads byte 3 of the pixel at
        // column x, row y, so (8, 8) is byte 4 * (16 * 8 + 8) + 3 = 547.
        ASSERT_EQ(icon.rgba.size(), 1024u);
        auto const alpha = [&](int x, int y) { return icon.rgba[4 * (16 * y + x) + 3]; };
        EXPECT_EQ(alpha(0, 0), 0) << "the corners are rounded off";
        EXPECT_EQ(alpha(8, 8), 255);
    }

}
}
