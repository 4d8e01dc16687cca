#include "platform/shell/gtk/keys_with_page.h"

#include <algorithm>
#include <utility>

namespace kavrion::shell {

// The press WebKit gives back is a copy of the one the view was given.
KeysWithPage::Press KeysWithPage::press_of(GdkEventKey const& event)
{
    return { event.time, event.keyval, event.state, event.hardware_keycode, event.group, event.is_modifier != 0 };
}

void KeysWithPage::handed(GdkEventKey const& press)
{
    m_unanswered.push_back(press_of(press));
    if (m_unanswered.size() > kept)
        m_unanswered.pop_front();
    if (!is_held(press.hardware_keycode))
        m_held.push_back(press_of(press));
}

bool KeysWithPage::reached_view(GdkEventKey const& event)
{
    if (event.type == GDK_KEY_PRESS)
        return take_back(event);
    std::erase_if(m_held, [&](Press const& held) { return held.keycode == event.hardware_keycode; });
    return false;
}

bool KeysWithPage::owns(GdkEventKey const& event) const
{
    if (is_held(event.hardware_keycode))
        return true;
    return event.type == GDK_KEY_PRESS && std::ranges::find(m_unanswered, press_of(event)) != m_unanswered.end();
}

std::vector<KeysWithPage::Press> KeysWithPage::let_go() { return std::exchange(m_held, {}); }

bool KeysWithPage::is_held(guint16 keycode) const
{
    return std::ranges::find(m_held, keycode, &Press::keycode) != m_held.end();
}

// The page answers its presses in order: those before a press it gives back were handled.
bool KeysWithPage::take_back(GdkEventKey const& press)
{
    auto const found = std::ranges::find(m_unanswered, press_of(press));
    if (found == m_unanswered.end())
        return false;
    m_unanswered.erase(m_unanswered.begin(), found + 1);
    return true;
}

}
