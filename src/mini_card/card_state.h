#pragma once

// The lineup card's shared state: registered once by the assistant's set-up and kept for the whole
// run. The opening, the window, the page keys and the offline store all read it.

#include "common/guarded.h"
#include "common/result.h"
#include "platform/hotkeys/global_shortcuts.h"
#include "records/mini_card_records.h"
#include "tasks/task_lock.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace kavrion::shell {
class App;
}

namespace kavrion::mini_card {

using records::mini_card::CardKeys;
using records::mini_card::CardSize;
using records::mini_card::CardSnapshot;
using records::mini_card::Position;

inline constexpr std::string_view card_event = "mini:card";
inline constexpr std::string_view card_step_event = "mini:card-step";
inline constexpr std::string_view card_unavailable_text = "副屏点位卡暂时不可用";
inline constexpr std::string_view wrong_window_text = "这个窗口不能控制副屏点位卡";
inline constexpr std::string_view card_state_unavailable_text = "卡片状态暂时不可用";
inline constexpr std::string_view card_position_unavailable_text = "卡片位置暂时不可用";

// Lock order where two are held: sync_lock before registered_keys and before state; save_lock
// before state and before position. Every other lock is taken alone, and only to copy or change
// its fields, never across file, window or shortcut work.
struct CardState {
    std::optional<std::filesystem::path> file_path; // none in smoke-test mode or without a data folder
    Guarded<CardSnapshot> state; // what the pages receive
    Guarded<std::optional<Position>> position; // the window's corner after the user's last move
    Guarded<std::vector<hotkeys::Shortcut>> registered_keys; // the page keys the facility holds now
    tasks::TaskLock open_lock; // held by an opening only while it builds the window
    Guarded<std::monostate> sync_lock; // one key sync at a time
    Guarded<std::monostate> save_lock; // one write of the card file at a time
    bool keep_offline_copy = false; // false in smoke-test mode, where the card never opens
    bool shortcuts_available = false; // the desktop integration installed the global shortcuts
    Guarded<bool> key_held { false }; // a page key turned a page and its release is not seen yet
};

// The registered state, or "副屏点位卡暂时不可用".
Result<std::shared_ptr<CardState>> card_state(shell::App& app);

// A poisoned lock is read all the same: the snapshot never fails.
CardSnapshot snapshot_card_state(CardState& card);

// Sends "mini:card" to the card, then to the panel.
void emit_card_state(shell::App& app, CardSnapshot const& snapshot);

// The two page keys of a mode: first the one that steps back, then the one that steps forward.
std::vector<hotkeys::Shortcut> card_key_pair(CardKeys keys);

// The lineup the open card shows, for the offline store; none while it is closed.
std::optional<std::uint32_t> open_card_lineup(shell::App& app);

}
