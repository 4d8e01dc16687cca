#pragma once

// The desktop's pointer theme: the pointer images the program wants, made into a theme of its own
// and selected on the desktop, and the desktop's earlier pointers put back when it wants none.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kavrion::pointer_theme {

// One picture of one frame of a pointer.
struct CursorImage {
    std::uint32_t nominal_size = 0; // the size the desktop asks for when it wants this picture
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t hotspot_x = 0;
    std::uint32_t hotspot_y = 0;
    std::uint32_t delay_ms = 0; // until the next frame; 0 for a still pointer
    std::vector<std::uint32_t> argb; // rows top to bottom, premultiplied alpha in the high byte
    bool operator==(CursorImage const&) const = default;
};

// Every picture of one pointer role ("Arrow", "Hand" ...), frames of one size in their order.
struct RoleImages {
    std::string role;
    std::vector<CursorImage> images;
    bool operator==(RoleImages const&) const = default;
};

// What the desktop's setting names, and whether that is its default rather than a value set for the
// user.
struct ThemeSettingValue {
    std::string theme;
    bool is_default = false;
    bool operator==(ThemeSettingValue const&) const = default;
};

// The desktop's own setting that names the pointer theme, kept by the desktop across logins.
class CursorThemeSetting {
public:
    virtual ~CursorThemeSetting() = default;
    // None when it cannot be read.
    virtual std::optional<ThemeSettingValue> read() = 0;
    // Sets it and hands it to the desktop before returning; true when that worked.
    virtual bool write(std::string const& theme) = 0;
    // Back to the desktop's default, handed to the desktop before returning; true when that worked.
    virtual bool reset() = 0;
};

// What became of a selection.
enum class Selection : std::uint8_t {
    Taken, // the display took the change
    NotTaken, // the theme is in place, but the display did not take it up
    NotWritten, // the theme could not be written: nothing was selected
};

class PointerTheme {
public:
    virtual ~PointerTheme() = default;
    // With roles: a theme of those pointers, the rest inherited from the theme the desktop used
    // before, made the desktop's theme. Without: the desktop's earlier theme put back and ours
    // removed. Blocking work: any thread but the main one.
    virtual Selection select(std::vector<RoleImages> const& roles) = 0;
};

}
