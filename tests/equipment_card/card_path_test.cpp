/*
 * Checks the save-path rules for an equipment card image. It tests which paths the check accepts
 * against a real temporary folder, when the .png extension is added, and how a path's length is
 * counted against the dialog buffer.
 */
#include "equipment_card/card_path.h"
#include "equipment_card/card_rules.h"
#include "support/real_files.h"
#include "support/temporary_folder.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::equipment_card;

namespace {

TEST(CardPath, TakesPngNamesWhereNothingButAFileIs)
{
    kavrion::testing::TemporaryFolder folder;
    // A folder with a PNG name, a real file and a link to that file cover the three kinds of entry
    // that can already exist.
    std::filesystem::create_directory(folder / "cards.png");
    std::ofstream(folder / "old.png") << "old";
    std::filesystem::create_symlink(folder / "old.png", folder / "link.png");
    std::string const base = folder.path().string();
    struct Case {
        char const* name;
        std::string path;
        std::string_view text; // empty: accepted
    };
    // Only absolute paths ending in .png, in any case, are accepted. An existing file passes while
    // an existing folder or link is refused, and a missing parent folder is not refused.
    Case const cases[] = {
        { "a new name", base + "/card.png", {} },
        { "PNG in capitals", base + "/CARD.PNG", {} },
        { "an existing file", base + "/old.png", {} },
        { "in a folder that is not there", base + "/gone/card.png", {} },
        { ".jpg", base + "/card.jpg", card_text::not_png_name },
        { "no extension", base + "/card", card_text::not_png_name },
        { "a trailing separator", base + "/card.png/", card_text::not_png_name },
        { "..", base + "/..", card_text::not_png_name },
        { "a relative path", "card.png", card_text::not_png_name },
        { "an existing folder", base + "/cards.png", card_text::folder_or_link },
        { "a link to a file", base + "/link.png", card_text::folder_or_link },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const checked = equipment_card_check_path(kavrion::testing::real_files(), c.path);
        // An accepted path compares as the empty text, so a single column covers both outcomes.
        EXPECT_EQ(checked ? std::string_view() : std::string_view(checked.error().text()), c.text);
    }
}

TEST(CardPath, AddsTheDefaultExtensionOnlyToANameWithoutOne)
{
    // The extension is added only when the name has no dot. A trailing dot or a trailing separator
    // leaves the path unchanged.
    EXPECT_EQ(with_default_extension("/home/u/卡片"), "/home/u/卡片.png");
    EXPECT_EQ(with_default_extension("/home/u/card.jpg"), "/home/u/card.jpg");
    EXPECT_EQ(with_default_extension("/home/u/card."), "/home/u/card.");
    EXPECT_EQ(with_default_extension("/home/u/"), "/home/u/");
}

TEST(CardPath, CountsTheDialogBufferInUtf16Units)
{
    // With its terminator the buffer holds 32,768 units: 32,767 of path.
    std::string const stem = "/" + std::string(32762, 'a');
    // 32,763 units plus 4 for ".png" make exactly 32,767; one more letter makes 32,768 and fails.
    EXPECT_TRUE(fits_dialog_buffer(stem + ".png"));
    EXPECT_FALSE(fits_dialog_buffer(stem + "a.png"));
    // A character beyond U+FFFF takes two units; one of the BMP one, whatever its UTF-8 length.
    EXPECT_FALSE(fits_dialog_buffer("/" + std::string(32761, 'a') + "\U0001F600.png"));
    // 卡 is three UTF-8 bytes but a single unit, for 32,767 in all.
    EXPECT_TRUE(fits_dialog_buffer("/" + std::string(32761, 'a') + "卡.png"));
}

}
