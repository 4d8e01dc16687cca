#include "platform/shell/gtk/keys_with_page.h"

#include <algorithm>

namespace kavrion::shell {

// The press WebKit hands back is a copy of the one the view was given.
KeysWithPage::Press KeysWithPage::press_of(GdkEventKey const& event)
{
    return { event.time, event.keyval, event.state, event.hardware_keycode };
}

void KeysWithPage::handed(GdkEventKey const& press)
{
    m_presses.push_back(press_of(press));
    if (m_presses.size() > kept)
        m_presses.pop_front();
}

bool KeysWithPage::holds(GdkEventKey const& press) const
{
    return std::ranges::find(m_presses, press_of(press)) != m_presses.end();
}

// The page answers its presses in order.
bool KeysWithPage::take_back(GdkEventKey const& press)
{
    auto const found = std::ranges::find(m_presses, press_of(press));
    if (found == m_presses.end())
        return false;
    m_presses.erase(m_presses.begin(), found + 1);
    return true;
}

}
