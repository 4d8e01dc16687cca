/*
 * Carries out the switch from Power saver to Balanced and the restore back, each as a chain of
 * fresh reads of the login, active plan, journal and mains line. The switch writes the journal
 * before anything changes. It then re-reads the plan and mains line and applies the change through
 * power_apply_scheme_checked. It accepts the change only when a rechecked status shows Balanced
 * with can_restore set. The restore removes the journal only after a rechecked status shows the
 * previous plan active. Any doubt once the journal exists returns the unconfirmed text and keeps
 * the journal.
 */
#include "device_diagnostics/power_switch.h"

#include "device_diagnostics/gate_rows.h"
#include "device_diagnostics/now_unix_ms.h"
#include "device_diagnostics/power_journal.h"
#include "platform/power/known_plans.h"

namespace kavrion::device_diagnostics {

namespace {

    constexpr std::uint8_t journal_version = 1;

    namespace text {
        constexpr std::string_view already_balanced = "当前已经使用平衡电源计划，无需调整";
        constexpr std::string_view not_from_power_saver = "仅支持从 Windows 节能计划切换到平衡；当前计划保持不变";
        constexpr std::string_view not_on_mains = "请先连接交流电源，电池供电或电源状态未知时不调整电源计划";
        constexpr std::string_view plan_just_changed = "电源计划刚刚发生变化，本次调整已取消";
        constexpr std::string_view mains_lost = "交流电源已断开或状态未知，本次调整已取消";
        constexpr std::string_view switched = "已切换为平衡电源计划，原设置已保存，可随时恢复";
        constexpr std::string_view unconfirmed
            = "未能确认电源操作结果；Kavrion未清除恢复记录，请重新检查当前电源计划后再操作";
        constexpr std::string_view nothing_to_restore = "没有需要恢复的电源设置";
        constexpr std::string_view restore_unsafe = "电源计划已被其他操作更改，无法安全恢复；新的设置未被覆盖";
        constexpr std::string_view journal_not_cleared = "电源计划已恢复，但恢复记录尚未清除，请重试";
        constexpr std::string_view restored = "已恢复原来的电源计划";
    }

    Result<void> recheck_login(PowerContext const& context)
    {
        if (!context.session_current())
            return Error(session_gone_power_text);
        return {};
    }

    bool on_mains(PowerContext const& context) { return context.plans.ac_line_status() == power::ac_online; }

    // An error passes through untouched; only a successful status gets the message, replacing any
    // message the status read set.
    Result<PowerStatus> with_message(Result<PowerStatus> status, std::string_view message)
    {
        if (status)
            status->message = std::string(message);
        return status;
    }

    // The journal goes once the previous plan is active again.
    Result<PowerStatus> finish_restore(PowerContext const& context, PowerStatus status)
    {
        // When remove_file returns a truthy value, the plan is already restored but the journal
        // stays. A retry then finds the previous plan active and comes back here through the
        // second branch of power_restore_original.
        if (context.files.remove_file(context.journal_path))
            return Error(text::journal_not_cleared);
        status.can_restore = false;
        status.previous_scheme_name.reset();
        status.message = std::string(text::restored);
        return status;
    }

    // Before the first change: a new journal, or the pending one unchanged (it can only name
    // Power saver, the plan that is active).
    Result<void> keep_journal(
        PowerContext const& context, std::optional<records::PowerJournal> const& pending, ActiveScheme const& active)
    {
        // A pending journal is left as it is, so its recorded previous plan stays the one to
        // return to; power_journal_write also refuses to create over an existing file.
        if (pending)
            return {};
        return power_journal_write(context.files, context.journal_path,
            { journal_version, active.id, active.name, std::string(power::balanced_plan), now_unix_ms() });
    }

}

Error power_unconfirmed_error() { return Error(text::unconfirmed); }

Result<ActiveScheme> power_require_unchanged(PowerContext const& context)
{
    if (auto const login = recheck_login(context); !login)
        return login.error();
    return power_get_active_scheme(context.plans);
}

Result<bool> power_require_ac(PowerContext const& context)
{
    if (auto const login = recheck_login(context); !login)
        return login.error();
    return on_mains(context);
}

// The plan expected before the change is the opposite of the target: Power saver when going to
// Balanced, Balanced otherwise. A restore to Power saver skips the mains check. The login is
// checked last, right before power_set_active_scheme, which refuses any target other than the two
// known plans.
bool power_apply_scheme_checked(PowerContext const& context, std::string_view target)
{
    bool const towards_balanced = target == power::balanced_plan;
    auto const active = power_require_unchanged(context);
    std::string_view const expected = towards_balanced ? power::power_saver_plan : power::balanced_plan;
    if (!active || active->id != expected)
        return false;
    if (towards_balanced && !on_mains(context))
        return false;
    return recheck_login(context) && power_set_active_scheme(context.plans, target);
}

Result<PowerStatus> power_switch_to_balanced(PowerContext const& context)
{
    if (auto const login = recheck_login(context); !login)
        return login.error();
    auto const active = power_get_active_scheme(context.plans);
    if (!active)
        return active.error();
    auto const pending = power_journal_read(context.files, context.journal_path);
    if (!pending)
        return pending.error();
    // Being already on Balanced succeeds with a status even when a journal is pending; the
    // rechecked read then reports can_restore for it.
    if (active->id == power::balanced_plan)
        return with_message(power_status_read_rechecked(context), text::already_balanced);
    if (active->id != power::power_saver_plan)
        return Error(text::not_from_power_saver);
    if (auto const login = recheck_login(context); !login)
        return login.error();
    if (!on_mains(context))
        return Error(text::not_on_mains);
    // The journal is written before any change, so a crash between here and the switch still
    // leaves the way back recorded.
    if (auto const kept = keep_journal(context, *pending, *active); !kept)
        return kept.error();

    // From here on the journal stays, whatever happens.
    auto const unchanged = power_require_unchanged(context);
    // The plan and mains line are read again after the journal write, since either may have
    // changed while it was written.
    if (!unchanged)
        return unchanged.error();
    if (unchanged->id != power::power_saver_plan)
        return Error(text::plan_just_changed);
    auto const mains = power_require_ac(context);
    if (!mains)
        return mains.error();
    if (!*mains)
        return Error(text::mains_lost);
    if (!power_apply_scheme_checked(context, power::balanced_plan))
        return power_unconfirmed_error();
    auto verified = power_status_read_rechecked(context);
    // can_restore must be true as well: it shows the journal is still there and names Balanced as
    // its target.
    if (!verified || verified->active_scheme_id != power::balanced_plan || !verified->can_restore)
        return power_unconfirmed_error();
    return with_message(std::move(verified), text::switched);
}

Result<PowerStatus> power_restore_original(PowerContext const& context)
{
    auto const pending = power_journal_read(context.files, context.journal_path);
    if (!pending)
        return pending.error();
    if (!*pending)
        return with_message(power_status_read_rechecked(context), text::nothing_to_restore);
    auto const& journal = **pending;
    if (auto const login = recheck_login(context); !login)
        return login.error();
    auto const active = power_get_active_scheme(context.plans);
    if (!active)
        return active.error();

    // The active plan is the journal's target: switch back, and verify the result before the
    // journal is removed.
    if (active->id == journal.target_scheme_id) {
        if (!power_apply_scheme_checked(context, journal.previous_scheme_id))
            return power_unconfirmed_error();
        auto status = power_status_read_rechecked(context);
        if (!status || status->active_scheme_id != journal.previous_scheme_id)
            return power_unconfirmed_error();
        return finish_restore(context, std::move(*status));
    }
    // The previous plan is already active, for example after an earlier restore whose journal
    // removal failed. Nothing is switched; only the journal is removed.
    if (active->id == journal.previous_scheme_id) {
        auto status = power_status_read_rechecked(context);
        if (!status)
            return status.error();
        return finish_restore(context, std::move(*status));
    }
    // Any other plan was set elsewhere; it is left in place and the journal stays.
    return Error(text::restore_unsafe);
}

}
