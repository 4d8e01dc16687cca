#pragma once

#include <cstddef>
#include <deque>
#include <gdk/gdk.h>
#include <vector>

namespace kavrion::shell {

// The keys a web view has given its page and not yet finished with there, which must reach the
// view even after the focus has moved on (a key that ends the trainer moves it to the main page).
// WebKit answers each press once the page has run; one the page left unhandled it gives back to
// the view's window, for the widget that has the focus by then, and marks the view to pass its
// next press to GTK without its page, taking that press for the one given back. It also takes
// every press of a key for a repeat until the view has seen a release. A press given back to
// another widget, or a release that goes to one, leaves the view to lose its next key.
// Nothing else is the view's once the focus has gone: a key is held in it only until its release
// reaches the window, or until the window loses the keyboard, when the key is let go in the view.
class KeysWithPage {
public:
    // What a key press was, enough to tell it again and to let its key go.
    struct Press {
        guint32 time;
        guint keyval;
        guint state;
        guint16 keycode;
        guint8 group;
        bool is_modifier;

        bool operator==(Press const&) const = default;
    };

    // A press the view gives its page.
    void handed(GdkEventKey const& press);
    // A key event that reached the view; true for a press the page gives back.
    bool reached_view(GdkEventKey const& event);
    // Whether event, which reached the view's window while another widget has the focus, is the
    // view's: a press its page has not answered, or a repeat or the release of a key held there.
    bool owns(GdkEventKey const& event) const;
    // The window lost the keyboard, and with it the releases of the keys held now: they are
    // forgotten, and returned so that the view sees them let go.
    std::vector<Press> let_go();

private:
    static Press press_of(GdkEventKey const& event);
    bool is_held(guint16 keycode) const;
    bool take_back(GdkEventKey const& press);

    // Presses the page handled never come back: only the latest are kept, far more than anyone
    // types while a page takes to answer.
    static constexpr std::size_t kept = 32;
    std::deque<Press> m_unanswered;
    std::vector<Press> m_held; // the presses of keys pressed in the view and not released since
};

}
