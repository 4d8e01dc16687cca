#pragma once

#include "common/guarded.h"
#include "platform/shell/menu.h"
#include "records/mini_records.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <variant>

namespace kavrion::mini {

// The bits of ready_pages: which pages have asked for the state.
inline constexpr std::uint8_t ball_page_ready = 1;
inline constexpr std::uint8_t other_page_ready = 2;

// The assistant's native state, managed once by setup_mini_assistant and kept until the process
// ends. Each lock guards its own field. update_lock and save_lock are held around whole operations,
// in that order; the data locks (state, saved_position, menu, hotkey_latch) only for one copy or one
// assignment, inside them, and never two at once.
struct Runtime {
    std::filesystem::path settings_path; // "mini-settings.json" in the local application data folder
    Guarded<records::mini::MiniState> state;
    Guarded<std::optional<records::mini::SavedPosition>> saved_position; // the ball's last placed position
    Guarded<std::optional<shell::MenuId>> menu; // none in smoke-test mode
    Guarded<std::monostate> save_lock; // one write of the settings file
    Guarded<std::monostate> update_lock; // one settings update, recording change or hotkey restore
    bool smoke = false;
    bool shortcuts_available = false; // the desktop integration installed the global shortcuts
    std::atomic<std::uint8_t> ready_pages { 0 }; // bits are only ever added
    Guarded<bool> hotkey_latch { false }; // the summon hotkey is held down
    std::atomic<bool> recording { false }; // a new summon shortcut is being recorded
    std::atomic<bool> keep_hotkey_error { false }; // an update's hotkeyError outlives the recording
    bool windows_pending = false; // the set-up left the ball and the panel for later; main thread only
};

}
