#pragma once

// The card file "mini-card.json": read once at start-up, written after a size change, a move or a
// change of the page-key mode.

#include "common/result.h"
#include "mini/assistant_hooks.h"
#include "mini_card/card_state.h"
#include "platform/files/files.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

namespace kavrion::mini_card {

inline constexpr std::string_view card_file_name = "mini-card.json";
inline constexpr std::size_t max_card_file_bytes = 4096;
inline constexpr std::string_view summon_key_conflict_text
    = "这组翻页键与悬浮助手的唤起快捷键相同，已暂时关闭，可在助手设置里换一组";

// What the state starts from: no file in smoke-test mode or without the folder; the defaults for a
// file that is missing, not a regular file (a link is followed), over 4096 bytes or not the record.
// A mode whose keys include the summon hotkey is turned off for this run; the file is left as it is.
std::shared_ptr<CardState> make_card_state(
    files::Files& files, std::optional<std::filesystem::path> file_path, mini::CardStart const& start);

// Builds the state from the file in the local application data folder, read through the application's
// files, and registers it; fails only without the files.
Result<void> load_mini_card_settings(shell::App& app, mini::CardStart const& start);

// Writes the size, the mode and the position through a temporary of its own; nothing without a file path.
Result<void> save_mini_card_settings(files::Files& files, CardState& card);

}
