// The real client's pointer panel under Xvfb: a signed-in user opens "指针美化", applies the pack the
// stage shows, which becomes the desktop's pointer theme, and restores the earlier pointers. The
// apply button is found by its fill down a column near the stage's right edge, where it always
// stands in the 1440 × 940 window; the restore button stands just left of it.

#include "gui/signed_in_client.h"

#include <algorithm>
#include <optional>

using namespace kavrion::testing;
using namespace kavrion::testing::signed_in;

namespace fs = std::filesystem;

namespace {

constexpr Point cursors_entry { 80, 551 };
constexpr int apply_column = 1000;
constexpr int search_top = 100;
constexpr int search_bottom = 500;
// The apply button's fill in the dark and in the light theme.
constexpr unsigned long apply_fills[] = { 0xff5868, 0xe23d4f };
// From the apply button's top-left corner: a row above its label, its middle, and a point inside
// the restore button beside it.
constexpr int label_free_row = 3;
constexpr int button_middle = 18;
constexpr int restore_offset = 36;
// An apply renders every frame of the pack at every pointer size, hundreds of pictures: a sanitizer
// build on a busy two-core machine takes minutes over it, far longer than over anything else the test
// waits for. The wait ends as soon as the pack is in place.
constexpr int apply_ms = 4 * loaded_machine_ms;
// The status line under the panel's title, right of its dot, empty until the pointer status is read.
constexpr Point status_line { 222, 211 };
constexpr int status_width = 178;
constexpr int status_height = 13;

class ClientCursors : public SignedInClient {
protected:
    bool is_apply_fill(int x, int y)
    {
        return std::ranges::find(apply_fills, m_display.pixel(m_window.id, x, y)) != std::end(apply_fills);
    }

    // The apply button's top-left corner while it is enabled; a disabled or busy one is paler.
    std::optional<Point> apply_button()
    {
        for (int y = search_top; y < search_bottom; ++y) {
            if (!is_apply_fill(apply_column, y))
                continue;
            int left = apply_column;
            while (left > 0 && is_apply_fill(left - 1, y + label_free_row))
                --left;
            return Point { left, y };
        }
        return std::nullopt;
    }

    // The pointer status has been read: its line shows text. The pointer work is one at a time, so an
    // apply sent while the status is still being read would be refused as busy.
    bool status_shown() { return text_width(status_line, status_width, status_height, 1) > 0; }

    std::size_t entries(fs::path const& folder, std::string_view prefix)
    {
        std::error_code ignored;
        std::size_t count = 0;
        for (auto const& entry : fs::directory_iterator(folder, ignored))
            count += entry.path().filename().string().starts_with(prefix) ? 1 : 0;
        return count;
    }

    // The pack folders the client installed, and the pointer themes it made of them for the desktop.
    std::size_t pack_folders() { return entries(m_home / "local" / "top.kavrion.client" / "cursors", ""); }
    std::size_t desktop_themes() { return entries(m_home / ".icons", "kavrion-"); }
};

}

TEST_F(ClientCursors, AppliesTheShownPackAndRestoresTheEarlierPointers)
{
    std::unique_ptr<ChildProcess> client;
    ASSERT_TRUE(start_signed_in(client));

    click(cursors_entry);
    std::optional<Point> apply;
    ASSERT_TRUE(eventually([&] { return (apply = apply_button()).has_value(); })) << "the panel shows no apply button";
    ASSERT_TRUE(eventually([&] { return status_shown(); })) << "the panel does not say which pointers are in use";
    shot("cursors-ready", 3000ms);
    EXPECT_EQ(desktop_themes(), 0u);

    auto const before = *apply;
    click({ apply->x + button_middle, apply->y + button_middle });
    ASSERT_TRUE(eventually([&] { return pack_folders() == 1 && desktop_themes() == 1; }, apply_ms))
        << "no pack was applied";
    // Enabled again once the status is back; its label, and so its width and its left edge, have
    // changed, and the restore button stands beside it. Until then the page may still show the button
    // as it was before the click.
    ASSERT_TRUE(eventually([&] { return (apply = apply_button()).has_value() && apply->x != before.x; }))
        << "the panel does not offer to apply the pack again";
    shot("cursors-applied");

    click({ apply->x - restore_offset, apply->y + button_middle });
    EXPECT_TRUE(eventually([&] { return pack_folders() == 0 && desktop_themes() == 0; }))
        << "the earlier pointers were not restored";
    ASSERT_TRUE(eventually([&] { return apply_button().has_value(); }));
    shot("cursors-restored");
}
