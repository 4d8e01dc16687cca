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
};

// A notification-area icon: it stays until the handle goes.
class Tray {
public:
    virtual ~Tray();
};

// Main thread only. Fails when the icon or its menu cannot be made.
using CreateTray = std::function<Result<std::unique_ptr<Tray>>(TrayConfig const&, TrayHandlers)>;

}
