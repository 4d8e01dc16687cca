// The real client's equipment panel under Xvfb: a signed-in user opens "我的外设" and finds this display
// as the monitor, picks a mouse from the catalogue's suggestions and gets its built-in picture and the
// players who use it, asks for a new image library while its host cannot be reached, and saves the
// equipment card through GTK's save dialog, then over files the user made, each replaced only once the
// user was asked about it. The device cards are found by their red numbers, since the lines above them
// follow what the scan reports on this machine.

#include "equipment_card/card_rules.h"
#include "gui/pixel_colours.h"
#include "gui/signed_in_client.h"
#include "images/png_decoder.h"
#include "support/file_text.h"

#include <fstream>
#include <optional>

using namespace kavrion;
using namespace kavrion::testing;
using namespace kavrion::testing::signed_in;

namespace {

constexpr Point equipment_entry { 80, 447 };
constexpr Point library_button { 1139, 240 };
constexpr Point card_button { 1350, 240 };
// The studio's switches that hide the keyboard and the headset, and its save button.
constexpr Point studio_keyboard_switch { 483, 597 };
constexpr Point studio_headset_switch { 483, 794 };
constexpr Point studio_save { 1154, 862 };
// How far from a button the pointer starts before it clicks it.
constexpr int away = 40;
constexpr char const* image_host = "images.kavrion.example:443";
constexpr char const* dialog_title = "保存装备图片";

// The monitor card's column, the distance between the cards (mouse, keyboard, monitor, headset in one
// row), and where the cards' parts lie from the top left of their number.
constexpr int monitor_column = 832;
constexpr int card_step = 299;
// A number's height, and how far the glyphs of another number may start from this one's.
constexpr int number_height = 12;
constexpr int number_slack = 6;
constexpr Point status_line { -2, 212 };
constexpr Point editor_summary { 27, 291 };
constexpr Point editor_label { -2, 313 };
constexpr Point editor_input { 127, 347 };
constexpr Point picture_area { -2, 22 };
constexpr int picture_width = 253;
constexpr int picture_height = 178;
constexpr int line_width = 260;
constexpr int line_height = 12;
// The status "设备提供的型号" is seven characters wide, every other status at most five.
constexpr int detected_status_width = 66;
// The page bar's line between the panel title and the search field, which repeats the last toast;
// "暂时无法更新 已保留本机图库" spans more than twice the width of "图库已更新".
constexpr int message_left = 400;
constexpr int message_right = 1190;
constexpr int message_row = 75;
constexpr int offline_message_width = 120;

// The save button's fill, also when it is dimmed while there is nothing to save.
bool is_red_hue(unsigned long pixel)
{
    auto const red = static_cast<int>((pixel >> 16) & 0xff);
    return red > static_cast<int>((pixel >> 8) & 0xff) + 40 && red > static_cast<int>(pixel & 0xff) + 30;
}

bool is_colourful(unsigned long pixel)
{
    auto const red = static_cast<int>((pixel >> 16) & 0xff);
    auto const green = static_cast<int>((pixel >> 8) & 0xff);
    auto const blue = static_cast<int>(pixel & 0xff);
    return std::max({ red, green, blue }) - std::min({ red, green, blue }) > 60;
}

class ClientEquipment : public SignedInClient {
protected:
    // The top left of the monitor card's number, searched down its column: the first card's column
    // also crosses the red eyebrow of the panel's head, and the page shown before may have red marks
    // in it too. Only the equipment page has four numbers in a row, one card step apart.
    std::optional<Point> monitor_number()
    {
        for (int y = 150; y < 900; ++y)
            for (int x = monitor_column - 4; x < monitor_column + 8; ++x)
                if (is_reddish(m_display.pixel(m_window.id, x, y)) && numbers_beside({ x, y }))
                    return Point { x, y };
        return std::nullopt;
    }

    bool numbers_beside(Point monitor)
    {
        auto const red_near = [&](int x) {
            for (int y = monitor.y; y < monitor.y + number_height; ++y)
                for (int dx = -number_slack; dx <= number_slack; ++dx)
                    if (is_reddish(m_display.pixel(m_window.id, x + dx, y)))
                        return true;
            return false;
        };
        return red_near(monitor.x - 2 * card_step) && red_near(monitor.x - card_step)
            && red_near(monitor.x + card_step);
    }

    int status_width(Point number)
    {
        return text_width({ number.x + status_line.x, number.y + status_line.y }, line_width, line_height);
    }

    int colourful_pixels(Point number)
    {
        int count = 0;
        for (int y = number.y + picture_area.y; y < number.y + picture_area.y + picture_height; y += 3)
            for (int x = number.x + picture_area.x; x < number.x + picture_area.x + picture_width; x += 3)
                count += is_colourful(m_display.pixel(m_window.id, x, y)) ? 1 : 0;
        return count;
    }

    // The editor's label "鼠标品牌与型号" lies where a closed card draws its bottom edge across the whole line.
    bool editor_open(Point number)
    {
        auto const width
            = text_width({ number.x + editor_label.x, number.y + editor_label.y }, line_width, line_height);
        return width > 30 && width < 150;
    }

    // Opens a card's editor with a click on its summary. The web view may still be drawing the page
    // when the click arrives, and a busy machine has let it pass unseen: the click is repeated until
    // the editor shows.
    bool open_editor(Point number)
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            click({ number.x + editor_summary.x, number.y + editor_summary.y });
            if (eventually([&] { return editor_open(number); }, loaded_machine_ms / 5))
                return true;
        }
        return false;
    }

    // A switch is red while on.
    bool switched_on(Point at) { return is_red_hue(m_display.pixel(m_window.id, at.x, at.y)); }

    bool dialog_shown() { return m_display.find(dialog_title).value_or(X11Window {}).viewable; }

    // Waits for the dialog and gives it the keyboard.
    bool focus_dialog()
    {
        if (!eventually([&] { return dialog_shown(); }))
            return false;
        auto const id = std::to_string(m_display.find(dialog_title)->id);
        xdotool({ "windowactivate", "--sync", id });
        return true;
    }

    // Clicks the studio's save button and gives the dialog the keyboard. The pointer comes to the
    // button from elsewhere, as a hand brings it: after a dialog has closed, WebKit takes a press
    // without a move before it for no click.
    bool open_dialog()
    {
        xdotool({ "mousemove", "--sync", std::to_string(m_window.x + studio_save.x - away),
            std::to_string(m_window.y + studio_save.y - away) });
        click(studio_save);
        return focus_dialog();
    }

    // Types the name into the dialog as it is. The dialog completes what is typed to the files it
    // lists, as soon as it has listed the folder: once its list of matches shows, a space that
    // matches nothing, then erased, leaves the name as typed and nothing completed.
    void type_name(std::filesystem::path const& name)
    {
        auto const matches_shown = [&] { return m_display.shows_window_of_type("_NET_WM_WINDOW_TYPE_COMBO"); };
        xdotool({ "key", "--clearmodifiers", "ctrl+a" });
        xdotool({ "type", "--delay", "30", name.string() });
        ASSERT_TRUE(eventually(matches_shown)) << "the dialog did not list the prepared file";
        xdotool({ "type", " " });
        ASSERT_TRUE(eventually([&] { return !matches_shown(); })) << "the dialog completed a name nothing matches";
        xdotool({ "key", "BackSpace" });
    }

    // The question before a file is replaced has the keyboard: a window that is neither the dialog
    // nor the client's own (nothing has the keyboard for a moment while one window follows another).
    bool asked_to_replace()
    {
        return eventually([&] {
            auto const focused = m_display.focused_title();
            return focused && *focused != dialog_title && *focused != title;
        });
    }

    // The card saved over files the user made, the name typed with and without ".png", replacing
    // confirmed and cancelled. A cancelled question goes back to the dialog, which is then closed.
    void save_over_prepared_files(std::filesystem::path const& folder)
    {
        struct Row {
            char const* typed;
            char const* file;
            bool replace;
        };
        constexpr Row rows[] = {
            { "kept-typed-bare", "kept-typed-bare.png", false },
            { "kept-typed-whole.png", "kept-typed-whole.png", false },
            { "replaced-typed-bare", "replaced-typed-bare.png", true },
            { "replaced-typed-whole.png", "replaced-typed-whole.png", true },
        };
        std::string const prepared = "made by the user";
        for (auto const& row : rows)
            std::ofstream(folder / row.file, std::ios::binary) << prepared;
        for (auto const& row : rows) {
            SCOPED_TRACE(row.typed);
            ASSERT_TRUE(open_dialog()) << "the save dialog did not open";
            ASSERT_NO_FATAL_FAILURE(type_name(folder / row.typed));
            xdotool({ "key", "Return" });
            ASSERT_TRUE(asked_to_replace()) << "nobody asked before the file was replaced";
            // The dialog asks about a name typed whole itself; the name that ".png" completes is asked
            // about once the dialog has closed.
            EXPECT_EQ(dialog_shown(), std::string_view(row.typed).ends_with(".png")) << "asked about another name";
            shot(std::string("equipment-replace-") + row.typed, 1000ms);
            xdotool({ "key", row.replace ? "Return" : "Escape" });
            if (!row.replace) {
                ASSERT_TRUE(focus_dialog()) << "the dialog did not come back";
                xdotool({ "key", "Escape" });
            }
            ASSERT_TRUE(eventually([&] { return !dialog_shown(); })) << "the dialog did not close";
            if (row.replace) {
                EXPECT_TRUE(eventually([&] { return file_text(folder / row.file) != prepared; }))
                    << "the card was not saved over the file";
            }
        }
        // The later saves have ended: the kept files were not written after their dialog closed.
        for (auto const& row : rows) {
            if (!row.replace) {
                EXPECT_EQ(file_text(folder / row.file), prepared) << row.file;
            }
        }
    }
};

}

TEST_F(ClientEquipment, ShowsTheDevicesAndTheirMatchesAndSavesTheCard)
{
    TemporaryFolder saved;
    std::unique_ptr<ChildProcess> client;
    ASSERT_TRUE(start_signed_in(client));

    click(equipment_entry);
    // A red mark in the monitor's column may still belong to the page shown before.
    std::optional<Point> monitor;
    ASSERT_TRUE(eventually([&] {
        monitor = monitor_number();
        return monitor && status_width(*monitor) > detected_status_width;
    })) << "this display was not taken as the monitor";
    shot("equipment-detected");

    // The catalogue suggests the full model name for what was typed; the list is opened and its first
    // entry taken.
    Point const mouse { monitor->x - 2 * card_step, monitor->y };
    auto const silhouette = colourful_pixels(mouse);
    ASSERT_TRUE(open_editor(mouse)) << "the mouse's editor did not open";
    click({ mouse.x + editor_input.x, mouse.y + editor_input.y });
    xdotool({ "type", "--delay", "80", "Razer Viper V3" });
    shot("equipment-suggestions", 1000ms);
    xdotool({ "key", "Down" });
    xdotool({ "key", "Return" });
    EXPECT_TRUE(eventually([&] { return colourful_pixels(mouse) > silhouette + 100; }))
        << "the mouse shows no product picture";
    shot("equipment-picture");
    xdotool({ "mousemove", "--sync", std::to_string(m_window.x + 800), std::to_string(m_window.y + 500) });
    for (int step = 0; step < 6; ++step)
        xdotool({ "click", "5" });
    shot("equipment-matches");
    for (int step = 0; step < 6; ++step)
        xdotool({ "click", "4" });

    // Nothing answers for the image host: the proxy refuses the tunnel.
    auto const tunnels = requests_of("CONNECT", image_host);
    click(library_button);
    EXPECT_TRUE(requested("CONNECT", image_host, tunnels + 1)) << "the library was not asked for";
    EXPECT_TRUE(eventually([&] {
        return text_width({ message_left, message_row - 6 }, message_right - message_left, line_height, 3)
            > offline_message_width;
    })) << "the page did not say that the library stays as it is";
    shot("equipment-offline", 300ms);

    click(card_button);
    ASSERT_TRUE(eventually([&] { return is_red_hue(m_display.pixel(m_window.id, studio_save.x, studio_save.y)); }))
        << "the studio did not open";
    shot("equipment-studio", 3000ms);
    // The keyboard and the headset have no names: the card can be saved once they are hidden. A hidden
    // device folds its name field away, so the lower one goes first.
    for (auto const at : { studio_headset_switch, studio_keyboard_switch }) {
        ASSERT_TRUE(eventually([&] { return switched_on(at); })) << "a device's switch is not where it was";
        click(at);
        ASSERT_TRUE(eventually([&] { return !switched_on(at); })) << "a device's switch did not turn off";
    }
    ASSERT_TRUE(eventually([&] { return is_reddish(m_display.pixel(m_window.id, studio_save.x, studio_save.y)); }))
        << "the studio does not offer to save";
    auto const card = saved.path() / "card.png";
    ASSERT_TRUE(open_dialog()) << "the save dialog did not open";
    shot("equipment-dialog", 1000ms);
    xdotool({ "key", "--clearmodifiers", "ctrl+a" });
    xdotool({ "type", "--delay", "30", card.string() });
    xdotool({ "key", "Return" });
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(card); })) << "the card was not saved";
    shot("equipment-saved");

    namespace limit = equipment_card::card_limit;
    auto const written = file_text(card);
    auto const picture
        = images::decode_png(std::span(reinterpret_cast<std::uint8_t const*>(written.data()), written.size()),
            { limit::width, limit::height, limit::width * limit::height, 4ull * limit::width * limit::height,
                limit::max_file_bytes });
    EXPECT_EQ(picture.failure, images::DecodeFailure::None);
    EXPECT_EQ(picture.image.width, limit::width);
    EXPECT_EQ(picture.image.height, limit::height);

    save_over_prepared_files(saved.path());
}
