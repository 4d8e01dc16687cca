#pragma once

#include <cstddef>
#include <deque>
#include <gdk/gdk.h>

namespace kavrion::shell {

// The key presses a web view has handed to its page and may get back. WebKit answers each press
// once the page has run; one the page left unhandled it gives back to the view's window, for the
// widget that has the focus by then, and marks the view to pass its next press to GTK without its
// page, taking that press for the one given back. When the focus has moved on meanwhile, the press
// given back reaches another widget and the mark stays: the view's next real key is lost. Such a
// press is therefore handed to the view it came from.
class KeysWithPage {
public:
    void handed(GdkEventKey const& press);
    // Whether press is one handed to the page and not yet seen again.
    bool holds(GdkEventKey const& press) const;
    // Takes press back when it is held: the page has answered it and every press before it.
    bool take_back(GdkEventKey const& press);

private:
    struct Press {
        guint32 time;
        guint keyval;
        guint state;
        guint16 keycode;

        bool operator==(Press const&) const = default;
    };
    static Press press_of(GdkEventKey const& event);

    // Presses the page handled never come back: only the latest are kept, far more than anyone
    // types while a page takes to answer.
    static constexpr std::size_t kept = 32;
    std::deque<Press> m_presses;
};

}
