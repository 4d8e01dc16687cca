/*
 * Checks how prepare_asset treats each kind of path. Scripts get LF line ends and a policy hash of
 * the served bytes. HTML pages get a style nonce placeholder and a list of their inline script
 * hashes, and other files pass through unchanged.
 */
#include "prepared_asset.h"

#include <gtest/gtest.h>

namespace kavrion::packer {
namespace {

    TEST(PreparedAsset, ScriptGetsLineFeedsAndTheHashOfWhatIsServed)
    {
        // Only CRLF pairs become LF: the lone CR in "\r\n\rc" survives, giving "\n\rc".
        auto const asset = prepare_asset("/i18n.js", "a();\r\nb();\r\n\rc();\n");
        EXPECT_EQ(asset.bytes, "a();\nb();\n\rc();\n");
        EXPECT_EQ(asset.script_hash, script_hash("a();\nb();\n\rc();\n"));
        EXPECT_TRUE(asset.inline_script_hashes.empty());
    }

    TEST(PreparedAsset, ScriptHashIsTheBase64Sha256InPolicyForm)
    {
        EXPECT_EQ(script_hash(""), "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
        // The 53 characters are a quote, "sha256-" (7), 44 Base64 characters for the 32-byte
        // digest, and a closing quote.
        EXPECT_EQ(script_hash("alert(1)").size(), 53u);
    }

    TEST(PreparedAsset, PageStylesGetTheNoncePlaceholder)
    {
        auto const asset = prepare_asset(
            "/mini/index.html", "<style>a{}</style><STYLE media=print>b{}</STYLE><style nonce=\"kept\">c{}</style>");
        EXPECT_EQ(asset.bytes,
            "<style nonce=\"__KAVRION_STYLE_NONCE__\">a{}</style><STYLE nonce=\"__KAVRION_STYLE_NONCE__\" "
            "media=print>b{}</STYLE><style nonce=\"kept\">c{}</style>");
        EXPECT_TRUE(asset.script_hash.empty());
    }

    TEST(PreparedAsset, PageListsItsInlineScriptsByTheirLineFeedForm)
    {
        // The src script has no body and is not listed, but the module script is, and the hashes
        // come in page order.
        auto const asset = prepare_asset("/index.html",
            "<script src=\"a.js\"></script><script>x();\r\ny();</script><script type=module>z()</script>");
        EXPECT_EQ(
            asset.inline_script_hashes, (std::vector<std::string> { script_hash("x();\ny();"), script_hash("z()") }));
        EXPECT_NE(asset.bytes.find("x();\r\ny();"), std::string::npos) << "a page keeps its own line ends";
    }

    TEST(PreparedAsset, OtherFilesStayAsTheyAre)
    {
        std::string const bytes = "body {\r\n}\r\n";
        auto const asset = prepare_asset("/styles.css", bytes);
        EXPECT_EQ(asset.bytes, bytes);
        EXPECT_TRUE(asset.script_hash.empty());
        EXPECT_TRUE(asset.inline_script_hashes.empty());
    }

}
}
