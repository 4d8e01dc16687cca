/*
 * Keeps the global summon hotkey registered, turns its presses into panel toggles and releases it
 * while a new one is recorded. The shared state lives in the app's Runtime: the hotkey text is
 * read again through snapshot_mini_state on every use, hotkey_error in the locked state tells the
 * pages why the hotkey is inactive, hotkey_latch makes one press toggle once, and recording stops
 * toggling. set_shortcut_recording holds update_lock, so starting and stopping never interleave
 * with a settings update; stopping calls restore_summon_hotkey under that lock.
 */
#include "mini/summon_hotkey.h"

#include "desktop/desktop_state.h"
#include "mini/assistant_hooks.h"
#include "mini/mini_runtime.h"
#include "mini/mini_state.h"
#include "mini/panel.h"
#include "platform/hotkeys/hotkey_text.h"
#include "platform/shell/app.h"
#include "platform/shell/app_hooks.h"

namespace kavrion::mini {

namespace {

    // The facility when the assistant may use it; never in smoke-test mode.
    hotkeys::GlobalShortcuts* available_facility(shell::App& app, Runtime const& runtime)
    {
        return runtime.shortcuts_available ? shortcut_facility(app) : nullptr;
    }

    // Fails only when the state cannot be locked; a nullopt error clears the note.
    Result<void> set_hotkey_error(Runtime& runtime, std::optional<std::string> error)
    {
        auto state = runtime.state.lock();
        if (!state)
            return Error(hotkey_state_unavailable_text);
        (*state)->hotkey_error = std::move(error);
        return {};
    }

    bool panel_open(Runtime& runtime)
    {
        auto state = runtime.state.lock();
        // A state that cannot be locked counts as closed, so recording is then refused.
        return state && (*state)->panel_open;
    }

    Result<records::mini::MiniState> start_recording(shell::App& app, Runtime& runtime, std::string_view hotkey)
    {
        // exchange returns the previous value: a second start while recording changes nothing and
        // returns the current state.
        if (runtime.recording.exchange(true))
            return snapshot_mini_state(runtime);
        // Cleared so that restore_summon_hotkey clears the old error once the hotkey is registered
        // again.
        runtime.keep_hotkey_error = false;
        if (auto* shortcuts = available_facility(app, runtime); shortcuts && is_hotkey_registered(*shortcuts, hotkey)) {
            if (!unregister_hotkey(*shortcuts, hotkey)) {
                // The hotkey could not be released, so recording is undone rather than left half
                // started.
                runtime.recording = false;
                return Error(recording_not_started_text);
            }
        }
        // Cleared so that a press whose release never arrives, because the hotkey was
        // unregistered, cannot swallow the first press after recording.
        auto latch = runtime.hotkey_latch.lock();
        if (!latch)
            return Error(hotkey_state_unavailable_text);
        **latch = false;
        return snapshot_mini_state(runtime);
    }

}

std::string hotkey_taken_text(std::string_view hotkey, std::string_view situation_text)
{
    std::string text(situation_text);
    // The situation text must contain "{}": find returns npos otherwise and replace throws
    // std::out_of_range. Example: "{} X" with "Ctrl+K" gives "Ctrl+K X".
    return text.replace(text.find("{}"), 2, hotkey);
}

hotkeys::GlobalShortcuts* shortcut_facility(shell::App& app)
{
    auto const desktop = app.state<DesktopState>();
    return desktop ? desktop->shortcuts.get() : nullptr;
}

bool is_hotkey_registered(hotkeys::GlobalShortcuts& shortcuts, std::string_view hotkey)
{
    auto const shortcut = hotkeys::parse_hotkey(hotkey);
    return shortcut && shortcuts.is_registered(*shortcut);
}

Result<void> register_hotkey(hotkeys::GlobalShortcuts& shortcuts, std::string_view hotkey)
{
    auto const shortcut = hotkeys::parse_hotkey(hotkey);
    if (!shortcut)
        return Error("not a shortcut");
    return shortcuts.register_shortcut(*shortcut);
}

Result<void> unregister_hotkey(hotkeys::GlobalShortcuts& shortcuts, std::string_view hotkey)
{
    auto const shortcut = hotkeys::parse_hotkey(hotkey);
    // A text that is no shortcut can never have been registered, so releasing it succeeds.
    if (!shortcut)
        return {};
    return shortcuts.unregister_shortcut(*shortcut);
}

void register_summon_hotkey_at_start(shell::App& app)
{
    auto const runtime = app.state<Runtime>();
    // Smoke-test runs register nothing and leave hotkey_error untouched.
    if (!runtime || runtime->smoke)
        return;
    std::optional<std::string> error;
    if (auto* shortcuts = available_facility(app, *runtime)) {
        auto const hotkey = snapshot_mini_state(*runtime).settings.hotkey;
        if (!register_hotkey(*shortcuts, hotkey))
            error = hotkey_taken_text(hotkey, taken_at_start_text);
    } else {
        error = std::string(summon_unavailable_text);
    }
    (void)set_hotkey_error(*runtime, std::move(error));
}

// The card's page keys see every event first; a poisoned latch drops the event.
void on_mini_shortcut(shell::App& app, hotkeys::Shortcut const& shortcut, bool pressed)
{
    auto const runtime = app.state<Runtime>();
    if (!runtime)
        return;
    // A page key of the open card is consumed there and never reaches the summon check.
    if (shell::call_hook(app, &AssistantHooks::on_card_shortcut, shortcut, pressed))
        return;
    // A hotkey text that does not parse gives nullopt, which never equals a real shortcut.
    if (parse_summon_hotkey(app) != shortcut)
        return;
    {
        // The latch is released at the end of this block, so toggle_mini_panel runs without it
        // held.
        auto latch = runtime->hotkey_latch.lock();
        if (!latch)
            return;
        if (!pressed) {
            **latch = false;
            return;
        }
        // Repeated press events before the release find the latch set and toggle nothing.
        if (runtime->recording.load() || **latch)
            return;
        **latch = true;
    }
    (void)toggle_mini_panel(app, std::nullopt);
}

std::optional<hotkeys::Shortcut> parse_summon_hotkey(shell::App& app)
{
    auto const runtime = app.state<Runtime>();
    if (!runtime)
        return std::nullopt;
    return hotkeys::parse_hotkey(snapshot_mini_state(*runtime).settings.hotkey);
}

Result<records::mini::MiniState> set_shortcut_recording(shell::App& app, bool recording)
{
    auto const runtime = app.state<Runtime>();
    // Without the runtime a start answers open_settings_first_text and a stop answers
    // hotkey_state_unavailable_text.
    if (!runtime)
        return Error(recording ? open_settings_first_text : hotkey_state_unavailable_text);
    auto updating = runtime->update_lock.lock();
    if (!updating)
        return Error(hotkey_state_unavailable_text);
    // Only starting requires the open panel; stopping always proceeds.
    if (recording && !panel_open(*runtime))
        return Error(open_settings_first_text);
    auto const hotkey = snapshot_mini_state(*runtime).settings.hotkey;
    if (recording)
        return start_recording(app, *runtime, hotkey);
    // Cleared before the restore, so a press right after the hotkey is back toggles again.
    runtime->recording = false;
    if (auto restored = restore_summon_hotkey(app); !restored)
        return restored.error();
    return snapshot_mini_state(*runtime);
}

Result<void> restore_summon_hotkey(shell::App& app)
{
    auto const runtime = app.state<Runtime>();
    if (!runtime)
        return {};
    auto const hotkey = snapshot_mini_state(*runtime).settings.hotkey;
    auto* shortcuts = available_facility(app, *runtime);
    // Nothing changes and no state is sent without the facility or when the hotkey is still held.
    if (!shortcuts || is_hotkey_registered(*shortcuts, hotkey))
        return {};
    if (!register_hotkey(*shortcuts, hotkey)) {
        if (auto noted = set_hotkey_error(*runtime, hotkey_taken_text(hotkey, taken_after_recording_text)); !noted)
            return noted;
    } else if (!runtime->keep_hotkey_error.load()) {
        if (auto cleared = set_hotkey_error(*runtime, std::nullopt); !cleared)
            return cleared;
    }
    // Sent after either outcome, so the pages see the new or cleared error.
    emit_mini_state(app);
    return {};
}

}
