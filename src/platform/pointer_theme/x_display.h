#pragma once

// The pointer theme on the X display: the theme resource every new X program reads, and the
// pointer of the bare root window. A short connection of its own, never the toolkit's.

#include <memory>
#include <optional>
#include <string>

namespace kavrion::pointer_theme {

class XDisplay {
public:
    // $DISPLAY opened afresh; none without one or when it does not answer.
    static std::unique_ptr<XDisplay> open();
    ~XDisplay();

    // The server's theme resource line as it holds it: none when it cannot be read, an empty value
    // when there is none.
    std::optional<std::optional<std::string>> theme_resource_line();

    // Puts the line in place of the theme resource (or, without one, removes it), every other
    // resource kept byte for byte: read, merged and written back while the server is grabbed.
    bool set_theme_resource_line(std::optional<std::string> const& line);

    // The root window's pointer: the theme's plain arrow (without one, the default theme's).
    bool set_root_pointer(std::optional<std::string> const& theme);

private:
    struct Connection;
    explicit XDisplay(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> m_connection;
};

}
