/*
 * Applies a partial settings change to the mini assistant as one step under update_lock. The patch
 * is merged into a snapshot and validated. Then the summon hotkey and autostart are switched, and
 * their failures become error texts in the new state rather than failing the update. The state is
 * committed and saved; a failed save undoes the hotkey and autostart changes and restores the old
 * settings. A successful save is followed by resizing, showing or hiding and placing the ball,
 * then a broadcast.
 */
#include "mini/settings_update.h"

#include "common/window_labels.h"
#include "mini/assistant_hooks.h"
#include "mini/autostart_access.h"
#include "mini/mini_runtime.h"
#include "mini/mini_state.h"
#include "mini/placement.h"
#include "mini/settings_file.h"
#include "mini/settings_rules.h"
#include "mini/summon_hotkey.h"
#include "platform/hotkeys/hotkey_text.h"
#include "platform/shell/app.h"
#include "platform/shell/app_hooks.h"
#include "platform/shell/window_operations.h"

namespace kavrion::mini {

namespace {

    using records::mini::MiniState;
    using records::mini::SettingsPatch;

    // Only fields present in the patch overwrite; absent ones keep the current value.
    template<typename T>
    void take(std::optional<T> const& patched, T& setting)
    {
        if (patched)
            setting = *patched;
    }

    records::mini::MiniSettings patched(records::mini::MiniSettings settings, SettingsPatch const& patch)
    {
        take(patch.ball_visible, settings.ball_visible);
        take(patch.snap_to_edge, settings.snap_to_edge);
        take(patch.opacity, settings.opacity);
        take(patch.ball_size, settings.ball_size);
        take(patch.hotkey, settings.hotkey);
        take(patch.autostart, settings.autostart);
        return settings;
    }

    // Parsed shortcuts are compared, so two spellings of one combination count as the same. An
    // unparsable first text never matches.
    bool same_hotkey(std::string_view first, std::string_view second)
    {
        auto const parsed = hotkeys::parse_hotkey(first);
        return parsed && parsed == hotkeys::parse_hotkey(second);
    }

    bool conflicts_card_keys(shell::App& app, std::string_view hotkey)
    {
        auto const shortcut = hotkeys::parse_hotkey(hotkey);
        // An unparsable text counts as no conflict.
        return shortcut && shell::call_hook(app, &AssistantHooks::hotkey_conflicts_card_keys, *shortcut);
    }

    // Registers the new hotkey and releases the old one; a combination that cannot be had keeps the
    // old hotkey with the reason in `next`. True when the hotkey was switched.
    Result<bool> switch_hotkey(
        hotkeys::GlobalShortcuts& shortcuts, Runtime& runtime, MiniState const& old, MiniState& next)
    {
        auto const& wanted = next.settings.hotkey;
        auto const& previous = old.settings.hotkey;
        // A wanted hotkey that is already registered needs no switch; this also covers an
        // unchanged hotkey.
        if (is_hotkey_registered(shortcuts, wanted))
            return false;
        // The new hotkey is registered before the old one is released, so a failure leaves the
        // previous hotkey in place and next falls back to it.
        if (!register_hotkey(shortcuts, wanted)) {
            next.hotkey_error = hotkey_taken_text(wanted, taken_on_update_text);
            next.settings.hotkey = previous;
            return false;
        }
        if (same_hotkey(previous, wanted))
            return false;
        // If the old hotkey cannot be released, the new one is released again so the two are not
        // held together.
        if (is_hotkey_registered(shortcuts, previous) && !unregister_hotkey(shortcuts, previous)) {
            (void)unregister_hotkey(shortcuts, wanted);
            next.hotkey_error = std::string(old_hotkey_stuck_text);
            next.settings.hotkey = previous;
            return false;
        }
        auto latch = runtime.hotkey_latch.lock();
        if (!latch)
            return Error(hotkey_state_unavailable_text);
        **latch = false;
        return true;
    }

    void switch_autostart(shell::App& app, MiniState const& old, MiniState& next)
    {
        if (next.settings.autostart == old.settings.autostart)
            return;
        // A failed autostart write keeps the old value and records the reason in autostart_error
        // without failing the update.
        if (auto written = write_mini_autostart(app, next.settings.autostart); !written) {
            next.autostart_error = written.error().text();
            next.settings.autostart = old.settings.autostart;
        }
    }

    // The panel's fields stay as they are at that moment.
    Result<void> commit(Runtime& runtime, MiniState const& source)
    {
        auto state = runtime.state.lock();
        if (!state)
            return Error(settings_unavailable_text);
        (*state)->settings = source.settings;
        (*state)->hotkey_error = source.hotkey_error;
        (*state)->autostart_error = source.autostart_error;
        return {};
    }

    // After a failed save: the system is put back as it was and the old settings return.
    Result<void> roll_back(
        shell::App& app, Runtime& runtime, bool switched, MiniState const& old, MiniState const& next)
    {
        if (!runtime.smoke) {
            // Only a hotkey that was really switched is reversed; updates that never touched the
            // shortcuts leave them alone.
            if (auto* shortcuts = shortcut_facility(app); switched && shortcuts) {
                (void)unregister_hotkey(*shortcuts, next.settings.hotkey);
                (void)register_hotkey(*shortcuts, old.settings.hotkey);
            }
            if (next.settings.autostart != old.settings.autostart)
                (void)write_mini_autostart(app, old.settings.autostart);
        }
        // Old settings and error texts are restored in smoke mode too.
        return commit(runtime, old);
    }

    Result<void> apply_window_effects(shell::App& app, MiniState const& old, MiniState const& next)
    {
        if (auto ball = mini_window_by_label(app, mini_ball_label); !ball)
            return ball.error();
        // The ball is resized only when its size changed. Showing or hiding and placement run
        // every time, and place_mini_ball with true saves the settings once more.
        if (next.settings.ball_size != old.settings.ball_size) {
            if (auto resized = resize_mini_ball(app, next.settings.ball_size); !resized)
                return resized;
        }
        auto const request = next.settings.ball_visible ? shell::WindowRequest::Show : shell::WindowRequest::Hide;
        if (auto shown = shell::carry_out_window(app.runtime(), mini_ball_label, request); !shown)
            return shown;
        return place_mini_ball(app, true);
    }

    Result<MiniState> apply_holding_update_lock(shell::App& app, Runtime& runtime, SettingsPatch const& patch)
    {
        // Everything below works on copies; the shared state changes only at commit or roll_back.
        MiniState const old = snapshot_mini_state(runtime);
        MiniState next = old;
        next.settings = patched(old.settings, patch);
        if (auto valid = validate_mini_settings(next.settings); !valid)
            return valid.error();
        // The card-key check runs only when the patch names a hotkey, so a stored hotkey is not
        // re-checked when other fields change.
        if (patch.hotkey && conflicts_card_keys(app, next.settings.hotkey))
            return Error(card_key_hotkey_text);
        // Error texts start fresh on each update. Unavailable shortcuts give
        // summon_unavailable_text; otherwise switch_hotkey may set one.
        next.hotkey_error
            = runtime.shortcuts_available ? std::nullopt : std::optional<std::string>(summon_unavailable_text);
        next.autostart_error = std::nullopt;

        bool switched = false;
        if (!runtime.smoke) {
            auto* shortcuts = runtime.shortcuts_available ? shortcut_facility(app) : nullptr;
            // While a recording runs, the hotkey is switched only if the patch names one. An
            // opacity change during recording, for example, leaves registrations as they are.
            if (shortcuts && (patch.hotkey || !runtime.recording.load())) {
                auto outcome = switch_hotkey(*shortcuts, runtime, old, next);
                if (!outcome)
                    return outcome.error();
                switched = *outcome;
            }
            switch_autostart(app, old, next);
        }
        if (auto committed = commit(runtime, next); !committed)
            return committed.error();
        // keep_hotkey_error records whether the hotkey sent during a recording ended with an error
        // text.
        if (patch.hotkey && runtime.recording.load())
            runtime.keep_hotkey_error = next.hotkey_error.has_value();
        // After a failed save, the save's error is answered once the rollback succeeds; a failing
        // rollback answers its own error instead.
        if (auto saved = save_mini_settings(app); !saved) {
            if (auto restored = roll_back(app, runtime, switched, old, next); !restored)
                return restored.error();
            return saved.error();
        }
        // Window effects run after the save, so their failure is answered while the saved settings
        // stay.
        if (auto effects = apply_window_effects(app, old, next); !effects)
            return effects.error();
        emit_mini_state(app);
        return snapshot_mini_state(runtime);
    }

}

Result<MiniState> apply_mini_settings_patch(shell::App& app, SettingsPatch const& patch)
{
    auto const runtime = mini_runtime(app);
    if (!runtime)
        return runtime.error();
    // update_lock lets one patch run at a time; restore_hotkey_after_close takes the same lock.
    auto updating = (*runtime)->update_lock.lock();
    if (!updating)
        return Error(settings_unavailable_text);
    return apply_holding_update_lock(app, **runtime, patch);
}

void toggle_ball_visibility_later(shell::App& app)
{
    // The current value is read now, and its negation is sent later as an ordinary patch on
    // blocking work. It therefore goes through validation, saving and the window effects like any
    // other change.
    bool const visible = snapshot_mini_state(app).settings.ball_visible;
    app.tasks().spawn_blocking(
        [&app, visible] { (void)apply_mini_settings_patch(app, SettingsPatch { .ball_visible = !visible }); });
}

}
