#pragma once

#include "common/guarded.h"
#include "records/workspace_records.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kavrion::embedded_workspaces {

// The texts of the training presentation; only the placing commands and the handlers' set-up let
// them reach a caller.
namespace training_text {
    inline constexpr std::string_view state_unavailable = "训练窗口状态不可用";
    inline constexpr std::string_view window_unavailable = "训练窗口不可用";
    inline constexpr std::string_view view_unavailable = "训练画面不可用";
    inline constexpr std::string_view fullscreen_handler_failed = "无法初始化训练全屏窗口";
    inline constexpr std::string_view message_handler_failed = "无法初始化训练退出全屏操作";
}

// Evaluated in the training page when the client ends a presentation of its own accord.
inline constexpr std::string_view exit_fullscreen_script = "(()=>{if(document.fullscreenElement){const "
                                                           "result=document.exitFullscreen();if(result&&result.catch)"
                                                           "result.catch(()=>{});}})();";

// The page's exit request, {"type":"kavrion-training-presentation","action":"exit"}, posted by the
// training exit script on the training view's own channel and on nothing else.
inline constexpr std::string_view training_channel_name = "kavrionTrainingPresentation";
inline constexpr std::size_t max_training_message_bytes = 128;
inline constexpr std::string_view training_message_type = "kavrion-training-presentation";
inline constexpr std::string_view training_message_exit = "exit";

struct TrainingPresentation {
    std::uint64_t generation = 0; // of the training view being presented
    records::Bounds saved_bounds; // the view's rectangle when it started
    bool main_was_fullscreen = false;
    bool page_fullscreen = false; // the page put an element in fullscreen during it
};

struct TrainingWindow {
    // The last rectangle the layout asked for the view outside a presentation, with its generation.
    std::optional<std::pair<std::uint64_t, records::Bounds>> view_bounds;
    std::optional<std::uint64_t> pending_generation; // shown, and not started yet
    std::optional<TrainingPresentation> presentation;
    std::optional<bool> restore_fullscreen; // owed to the main window, not applied yet
};

// The fullscreen training presentation: a state of the main window and the training view.
// Registered empty in every mode. Its lock is held alone, only to read or write these fields.
struct TrainingWindowState {
    Guarded<TrainingWindow> data;
};

}
