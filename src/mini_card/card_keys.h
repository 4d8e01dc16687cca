#pragma once

// The card's page keys: a pair of global shortcuts registered while the card is open, each press
// turning one page.

#include "mini_card/card_state.h"

#include <string_view>

namespace kavrion::mini_card {

inline constexpr std::string_view keys_unavailable_text = "系统快捷键暂时不可用，可以用卡片上的按钮翻页";
inline constexpr std::string_view keys_occupied_text
    = "翻页快捷键被其他程序占用，可以用卡片按钮翻页，或在助手设置里换一组";

// The key sync, on the blocking pool: registers the mode's pair while the card is open, releases
// every other page key, notes why keys are missing in `keysError`, forgets a key held down, and
// sends "mini:card" every time. Facility calls are made without any of the card's locks held, as the
// facility may need the main thread, where the key handler runs.
void register_card_keys(shell::App& app);
// From a task: the key sync on the blocking pool, waited for; a lost sync shows only in the state.
void sync_card_keys_and_wait(shell::App& app);

// Main thread, for every global shortcut event: true when it is a page key of the open card. A press
// turns one page however long the key is held.
bool on_card_shortcut(shell::App& app, hotkeys::Shortcut const& shortcut, bool pressed);

// Whether the shortcut is one of the current mode's page keys, open or not.
bool hotkey_conflicts_card_keys(shell::App& app, hotkeys::Shortcut const& shortcut);

}
