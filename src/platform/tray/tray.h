#pragma once

#include "common/result.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion::tray {

// One line of the tray icon's menu; an entry without an id is a separator.
struct MenuEntry {
    std::string id;
    std::string label;
};

// The icon's image is the application's default window icon.
struct TrayConfig {
    std::string id;
    std::string tooltip;
    std::vector<MenuEntry> menu; // opened by the right button
};

enum class Button : std::uint8_t { Left, Middle, Right };
enum class ButtonState : std::uint8_t { Pressed, Released };

struct IconClick {
    Button button = Button::Left;
    ButtonState state = ButtonState::Released;
    bool double_click = false;
};

// Called on the main thread.
struct TrayHandlers {
    std::function<void(IconClick const&)> icon;
    std::function<void(std::string_view item_id)> menu;
    // A tray area of the desktop began or stopped showing the icon.
    std::function<void(bool shown)> shown_changed;
};

// A notification-area icon: it stays until the handle goes. Only a tray area of the desktop shows
// it: a desktop without one never does, and one may appear or go away at any time.
class Tray {
public:
    virtual ~Tray();
    virtual bool is_shown() const = 0;
};

// Main thread only. Fails when the icon or its menu cannot be made.
using CreateTray = std::function<Result<std::unique_ptr<Tray>>(TrayConfig const&, TrayHandlers)>;

}
