/*
 * Grabs shortcuts on the X root window through a connection of its own and reports presses and
 * releases to a handler run via m_post. install_x11_shortcuts opens the display and an eventfd and
 * builds X11GlobalShortcuts, which starts its reader thread at once. register_shortcut and
 * unregister_shortcut issue checked grabs and keep m_grabs under m_mutex; the reader polls the
 * connection, matches key events against m_grabs under the same mutex and posts each match. The
 * destructor signals the eventfd, joins the reader, and only then closes the descriptor and the
 * display.
 */
#include "platform/hotkeys/x11_global_shortcuts.h"

#include "platform/hotkeys/x11_keys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <poll.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace kavrion::hotkeys {

namespace {

    constexpr std::uint8_t bad_access = 10; // X's error code for a grab that another client holds

    // One registration: the keycode and X modifier bits it was grabbed with, without the Caps Lock
    // and Num Lock bits.
    struct Grab {
        Shortcut shortcut;
        xcb_keycode_t keycode = 0;
        std::uint16_t modifiers = 0;
    };

    class X11GlobalShortcuts final : public GlobalShortcuts {
    public:
        X11GlobalShortcuts(Display* display, int wake, ShortcutHandler handler, PostToMain post)
            : m_display(display)
            , m_connection(XGetXCBConnection(display))
            , m_root(static_cast<xcb_window_t>(DefaultRootWindow(display)))
            , m_num_lock(num_lock_mask(display))
            , m_keycodes(keyboard_keycodes(display))
            , m_wake(wake)
            , m_handler(std::move(handler))
            , m_post(std::move(post))
        {
            // Set before the reader starts, so events come from XCB through xcb_poll_for_event and
            // Xlib keeps no queue of its own.
            XSetEventQueueOwner(display, XCBOwnsEventQueue);
            m_reader = std::thread([this] { read_events(); });
        }

        ~X11GlobalShortcuts() override
        {
            // An eventfd takes an 8-byte count; the write makes the descriptor readable and ends
            // the poll in read_events. The reader must be joined before the descriptor and display
            // go, as it still uses both.
            std::uint64_t const one = 1;
            (void)::write(m_wake, &one, sizeof one);
            m_reader.join();
            ::close(m_wake);
            XCloseDisplay(m_display);
        }

        bool is_registered(Shortcut const& shortcut) override
        {
            std::lock_guard hold(m_mutex);
            return find(shortcut) != m_grabs.end();
        }

        Result<void> register_shortcut(Shortcut const& shortcut) override;
        Result<void> unregister_shortcut(Shortcut const& shortcut) override;

    private:
        std::vector<Grab>::iterator find(Shortcut const& shortcut)
        {
            return std::ranges::find(m_grabs, shortcut, &Grab::shortcut);
        }

        // The same combination with Caps Lock and Num Lock on or off.
        std::array<std::uint16_t, 4> lock_variants(std::uint16_t modifiers) const
        {
            // Example: Control (4) with Num Lock on Mod2 (16) gives 4, 6, 20 and 22; when
            // m_num_lock is 0 the last two repeat the first two.
            auto const caps = static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK);
            return { modifiers, static_cast<std::uint16_t>(modifiers | caps),
                static_cast<std::uint16_t>(modifiers | m_num_lock),
                static_cast<std::uint16_t>(modifiers | caps | m_num_lock) };
        }

        // Checked requests: their errors come back to this call, whatever error handler the
        // toolkit has installed for its own connection.
        std::optional<std::uint8_t> grab_all(Grab const& grab);
        bool ungrab_all(Grab const& grab);
        void read_events();
        void dispatch(xcb_generic_event_t const& event);
        void deliver(Shortcut const& shortcut, KeyState state);

        Display* m_display;
        xcb_connection_t* m_connection;
        xcb_window_t m_root;
        std::uint16_t m_num_lock;
        std::map<Key, std::uint8_t> const m_keycodes; // read once: no Xlib call once the reader runs
        int m_wake;
        ShortcutHandler m_handler;
        PostToMain m_post;
        std::mutex m_mutex; // the registrations
        std::vector<Grab> m_grabs;
        std::map<xcb_keycode_t, Shortcut> m_held; // reader thread only
        std::thread m_reader;
    };

    std::optional<std::uint8_t> X11GlobalShortcuts::grab_all(Grab const& grab)
    {
        // All four requests go out before any reply is awaited; every error is checked and freed,
        // and the result is the first error code, or none when all four grabs took.
        std::vector<xcb_void_cookie_t> cookies;
        for (auto const modifiers : lock_variants(grab.modifiers))
            cookies.push_back(xcb_grab_key_checked(
                m_connection, 1, m_root, modifiers, grab.keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        std::optional<std::uint8_t> failure;
        for (auto const cookie : cookies) {
            if (xcb_generic_error_t* error = xcb_request_check(m_connection, cookie)) {
                failure = failure.value_or(error->error_code);
                std::free(error);
            }
        }
        return failure;
    }

    bool X11GlobalShortcuts::ungrab_all(Grab const& grab)
    {
        // Tries all four ungrabs even after one fails and reports false if any did.
        bool released = true;
        for (auto const modifiers : lock_variants(grab.modifiers)) {
            auto const cookie = xcb_ungrab_key_checked(m_connection, grab.keycode, m_root, modifiers);
            if (xcb_generic_error_t* error = xcb_request_check(m_connection, cookie)) {
                released = false;
                std::free(error);
            }
        }
        return released;
    }

    Result<void> X11GlobalShortcuts::register_shortcut(Shortcut const& shortcut)
    {
        std::lock_guard hold(m_mutex);
        if (find(shortcut) != m_grabs.end())
            return {};
        auto const keycode = m_keycodes.find(shortcut.key);
        if (keycode == m_keycodes.end())
            return Error("the key has no code on this keyboard");
        Grab const grab { shortcut, keycode->second, x11_modifiers(shortcut.modifiers) };
        if (auto const failure = grab_all(grab)) {
            // Half a grab would catch the combination in some lock states only.
            (void)ungrab_all(grab);
            return Error(*failure == bad_access ? "held by another program" : "refused by the X server");
        }
        m_grabs.push_back(grab);
        return {};
    }

    Result<void> X11GlobalShortcuts::unregister_shortcut(Shortcut const& shortcut)
    {
        std::lock_guard hold(m_mutex);
        auto const found = find(shortcut);
        if (found == m_grabs.end())
            return {};
        // On failure the grab stays in m_grabs, so the shortcut still counts as registered.
        if (!ungrab_all(*found))
            return Error("refused by the X server");
        m_grabs.erase(found);
        return {};
    }

    void X11GlobalShortcuts::read_events()
    {
        std::array<pollfd, 2> watched { { { xcb_get_file_descriptor(m_connection), POLLIN, 0 },
            { m_wake, POLLIN, 0 } } };
        for (;;) {
            // Queued events are drained before each poll, since poll does not report data XCB has
            // already read into its buffer.
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                dispatch(*event);
                std::free(event);
            }
            if (xcb_connection_has_error(m_connection))
                return;
            // Waits without a timeout; an interrupted poll goes round again, any other poll error
            // ends the reader.
            if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR)
                return;
            // Any activity on the wake descriptor means the destructor is waiting for the reader
            // to stop.
            if (watched[1].revents != 0)
                return;
        }
    }

    // A press counts once until its release; the release belongs to the shortcut that was pressed,
    // even when its modifiers were let go first.
    void X11GlobalShortcuts::dispatch(xcb_generic_event_t const& event)
    {
        // The top bit of response_type marks events sent with SendEvent; masking it lets those
        // through as well.
        auto const type = event.response_type & 0x7F;
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return;
        auto const& key = reinterpret_cast<xcb_key_press_event_t const&>(event);
        if (type == XCB_KEY_RELEASE) {
            // A release is delivered only for a keycode whose press was delivered, and extract
            // forgets that press.
            if (auto const held = m_held.extract(key.detail))
                deliver(held.mapped(), KeyState::Released);
            return;
        }
        if (m_held.contains(key.detail))
            return;
        // Caps Lock and Num Lock are dropped so the state compares with the grab's bits: Ctrl+Z
        // with Num Lock on arrives as 4|16 and matches a grab of 4.
        auto const modifiers = static_cast<std::uint16_t>(key.state & ~(XCB_MOD_MASK_LOCK | m_num_lock));
        std::optional<Shortcut> pressed;
        {
            // The mutex is held only for the lookup; m_held needs none, as only this thread
            // touches it, and delivery runs after the lock is released.
            std::lock_guard hold(m_mutex);
            auto const found = std::ranges::find_if(
                m_grabs, [&](Grab const& grab) { return grab.keycode == key.detail && grab.modifiers == modifiers; });
            if (found != m_grabs.end())
                pressed = found->shortcut;
        }
        if (!pressed)
            return;
        m_held.emplace(key.detail, *pressed);
        deliver(*pressed, KeyState::Pressed);
    }

    // The handler is copied into the posted task, so the main thread calls its own copy; whether
    // m_post accepted the task is ignored.
    void X11GlobalShortcuts::deliver(Shortcut const& shortcut, KeyState state)
    {
        (void)m_post([handler = m_handler, shortcut, state] { handler(shortcut, state); });
    }

}

Result<std::unique_ptr<GlobalShortcuts>> install_x11_shortcuts(ShortcutHandler handler, PostToMain post)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return Error("no X display");
    // Without it a held key would arrive as a stream of releases and presses.
    Bool supported = False;
    XkbSetDetectableAutoRepeat(display, True, &supported);
    // Close-on-exec keeps the descriptor out of spawned programs; if it cannot be made, the
    // display just opened is closed again.
    int const wake = ::eventfd(0, EFD_CLOEXEC);
    if (wake < 0) {
        XCloseDisplay(display);
        return Error("no wake-up channel");
    }
    // The object takes over the display and the descriptor and closes both in its destructor.
    return std::unique_ptr<GlobalShortcuts>(
        std::make_unique<X11GlobalShortcuts>(display, wake, std::move(handler), std::move(post)));
}

}
