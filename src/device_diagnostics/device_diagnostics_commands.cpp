/*
 * Defines the diagnostics command table and the handlers it binds: sample, inventory,
 * open-settings, the three power commands and the training-preferences read. Every handler except
 * training goes through run_through_gate with its row and a PrepareWork that captures the bound
 * states by reference, so those states must outlive any work that runs past its deadline. The
 * training read uses the gate's separate steps because its work is posted to the main thread, not
 * the blocking pool. Every entry requires a trusted caller and runs async.
 */
#include "device_diagnostics/device_diagnostics_commands.h"

#include "commands/trusted_caller.h"
#include "device_diagnostics/command_gate.h"
#include "device_diagnostics/gate_rows.h"
#include "device_diagnostics/machine_inventory.h"
#include "device_diagnostics/power_journal.h"
#include "device_diagnostics/power_switch.h"
#include "device_diagnostics/resource_sampler.h"
#include "device_diagnostics/settings_shortcuts.h"
#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/training_presentation.h"
#include "native_api/api_state.h"
#include "platform/shell/child_views.h"
#include "records/record_io.h"
#include "site/workspace_ids.h"
#include "training_preferences/training_query.h"

#include <memory>
#include <string>

namespace kavrion::device_diagnostics {

namespace {

    using PowerOperation = Result<PowerStatus> (*)(PowerContext const&);

    WorkAnswer answer_of(Result<PowerStatus> const& status)
    {
        // A failed operation passes its text through as the rejection; success is serialised as
        // power status JSON.
        if (!status)
            return status.error();
        return power_status_to_json(*status);
    }

    // The work of a power command, run under the power lock.
    WorkAnswer run_power_work(WorkContext const& work, power::PowerPlans& plans, files::Files& files,
        std::filesystem::path const& journal_path, PowerOperation operation)
    {
        // The session check handed to the operation is work.session_current, which is false for
        // rows without a verified login generation.
        return answer_of(operation({ plans, files, journal_path, [&work] { return work.session_current(); } }));
    }

    // The journal's path is found before the work is handed over; without it nothing starts.
    template<GateRow const& Gate, PowerOperation Operation>
    commands::CommandReply power_command(commands::CommandContext const& context, native_api::ApiState& api,
        power::PowerPlans& plans, files::Files& files)
    {
        // The journal path is resolved inside prepare, before the spawn. Its error rejects the
        // call, and the busy flag taken just before is released.
        return run_through_gate(context, api, Gate, [&plans, &files]() -> Result<BlockingWork> {
            auto journal_path = power_journal_path();
            if (!journal_path)
                return journal_path.error();
            // The journal path is moved into the work; plans and files are captured by reference.
            return BlockingWork([&plans, &files, journal_path = std::move(*journal_path)](WorkContext const& work) {
                return run_power_work(work, plans, files, journal_path, Operation);
            });
        });
    }

    using namespace commands;

    CommandReply sample(CommandContext const& context, std::optional<bool> const& reset, native_api::ApiState& api,
        counters::Counters& counters, system_info::SystemInfo& system, drives::Drives& drives, power::PowerPlans& plans)
    {
        // reset is captured by value because it comes from the call's arguments; a missing value
        // means false.
        return run_through_gate(context, api, sample_gate, [&, reset]() -> Result<BlockingWork> {
            return BlockingWork([&, reset](WorkContext const& work) -> WorkAnswer {
                // The sampler is given two callables, one for the active power scheme and one for
                // the AC line status.
                PowerReads const power { [&plans] { return power_get_active_scheme(plans); },
                    [&plans] { return plans.ac_line_status(); } };
                // sample_gate must name SamplerLock, since only that row sets work.sampler before
                // this work runs.
                return records::write_record_compact(diagnostics_sample_blocking(
                    *work.sampler, { counters, system, drives, power }, reset.value_or(false)));
            });
        });
    }

    CommandReply inventory(CommandContext const& context, native_api::ApiState& api, registry::Registry& registry,
        system_info::SystemInfo& system, drives::Drives& drives, displays::DisplayConfiguration& displays)
    {
        return run_through_gate(context, api, inventory_gate, [&]() -> Result<BlockingWork> {
            return BlockingWork([&](WorkContext const&) -> WorkAnswer {
                return records::write_record_compact(
                    diagnostics_inventory_blocking({ registry, system, drives, displays }));
            });
        });
    }

    // An unknown section is refused before any login work, also when nobody is signed in.
    CommandReply open_settings(CommandContext const& context, std::string const& section, native_api::ApiState& api,
        settings_pages::SettingsPages& pages)
    {
        // The section is turned into a settings URI before the gate, so an unknown section is
        // rejected without taking the request lock.
        auto const uri = diagnostics_settings_uri(section);
        if (!uri)
            return uri.error();
        return run_through_gate(context, api, open_settings_gate, [&, uri = *uri]() -> Result<BlockingWork> {
            return BlockingWork([&pages, uri](WorkContext const&) -> WorkAnswer {
                auto const opened = diagnostics_open_settings_blocking(pages, uri);
                if (!opened)
                    return opened.error();
                // On success the reply is the JSON null literal.
                return std::string("null");
            });
        });
    }

    using training_preferences::TrainingPreferences;
    using training_preferences::unavailable_preferences;

    // A reply text sent as unavailable preferences when no training workspace is open, not as a
    // rejection.
    constexpr std::string_view training_not_open_text = "打开客户端训练场后可读取已保存设置";
    // The reason given when the main thread does not answer within answer_wait.
    constexpr std::string_view training_slow_text = "训练场响应较慢，可先手动填写参数";

    // The training workspace is open on a training page of the verified login: its generation.
    std::optional<std::uint64_t> training_read_start(shell::App& app, std::uint64_t session_generation)
    {
        // Requires three conditions: the training workspace is registered, its child view exists,
        // and the read is still current for this session and generation. The generation returned
        // is used later to detect a change.
        auto const seen = embedded_workspaces::workspace_generation(app, site::full_training);
        if (!seen.registered || !app.runtime().child_views().exists(embedded_workspaces::training_view_label())
            || !training_preferences::training_read_still_current(app, session_generation, seen.generation))
            return std::nullopt;
        return seen.generation;
    }

    // Hands the read to the main thread with the right to the busy flag, and waits for its answer.
    TrainingPreferences read_training_page(shell::App& app, training_preferences::TrainingQueryRequest request,
        tasks::OneShot<TrainingPreferences>& answer, std::chrono::milliseconds answer_wait)
    {
        // Copyable for the posted step; the flag is cleared with the request wherever it ends.
        auto shared = std::make_shared<training_preferences::TrainingQueryRequest>(std::move(request));
        bool const posted = app.runtime().post(
            [shared]() mutable { training_preferences::query_training_settings(std::move(*shared)); });
        // If the post is refused, the step never runs, the shared request is destroyed with its
        // guard, and the not_run reason is returned.
        if (!posted)
            return unavailable_preferences(training_preferences::training_reason::not_run);
        // Waits only answer_wait. On a timeout, the posted step may still run later, and the flag
        // stays set until its request ends.
        auto received = answer.receive_within(answer_wait);
        return received ? std::move(*received) : unavailable_preferences(training_slow_text);
    }

    constexpr auto api_state = state<native_api::ApiState>("state");
    constexpr auto power_plans = state<power::PowerPlans>("plans");
    constexpr auto machine = state<system_info::SystemInfo>("machine facts");
    constexpr auto drive_map = state<drives::Drives>("drives");
    constexpr auto files_state = state<files::Files>("files");

    CommandReply training_preferences_command(CommandContext const& context, native_api::ApiState& api)
    {
        // answer_wait is the training row's deadline, so training_preferences_gate must have one.
        return diagnostics_training_preferences(context, api, *training_preferences_gate.deadline);
    }

    // The command table returned by device_diagnostics_commands: a name, async running, the
    // trusted-caller check, and the bound handler with its argument and state names.
    constexpr CommandEntry rows[] = {
        { "diagnostics_sample", Runs::Async, require_trusted_caller,
            bind<&sample>(arg<std::optional<bool>>("reset"), api_state, state<counters::Counters>("counters"), machine,
                drive_map, power_plans) },
        { "diagnostics_inventory", Runs::Async, require_trusted_caller,
            bind<&inventory>(api_state, state<registry::Registry>("registry"), machine, drive_map,
                state<displays::DisplayConfiguration>("display configuration")) },
        { "diagnostics_open_settings", Runs::Async, require_trusted_caller,
            bind<&open_settings>(
                arg<std::string>("section"), api_state, state<settings_pages::SettingsPages>("settings pages")) },
        { "diagnostics_power_status", Runs::Async, require_trusted_caller,
            bind<&power_command<power_status_gate, power_status_read>>(api_state, power_plans, files_state) },
        { "diagnostics_set_balanced", Runs::Async, require_trusted_caller,
            bind<&power_command<set_balanced_gate, power_switch_to_balanced>>(api_state, power_plans, files_state) },
        { "diagnostics_restore_power", Runs::Async, require_trusted_caller,
            bind<&power_command<restore_power_gate, power_restore_original>>(api_state, power_plans, files_state) },
        { "diagnostics_training_preferences", Runs::Async, require_trusted_caller,
            bind<&training_preferences_command>(api_state) },
    };

}

commands::CommandReply diagnostics_training_preferences(
    commands::CommandContext const& context, native_api::ApiState& api, std::chrono::milliseconds answer_wait)
{
    auto const& row = training_preferences_gate;
    auto pass = pass_login_check(context.app, api, row);
    if (!pass)
        return pass.error();
    // The training row must use LoginCheck::Verify, since only that check fills in the generation
    // read here.
    std::uint64_t const session = *pass->session_generation;
    // The page must be there before the flag is taken: a closed workspace is an answer, not a busy read.
    auto const training = training_read_start(context.app, session);
    if (!training)
        return training_preferences::serialize_training_preferences(unavailable_preferences(training_not_open_text));
    // The flag is taken only after the open check, so a closed workspace never reports busy.
    auto busy = take_busy_flag(row);
    if (!busy)
        return busy.error();

    tasks::OneShot<TrainingPreferences> answer;
    // The BusyGuard moves out of the optional into the request, so the flag goes with the request
    // to the main thread; the row must have a flag for this dereference.
    auto preferences = read_training_page(
        context.app, { &context.app, session, *training, answer.sender(), std::move(**busy) }, answer, answer_wait);
    // The check runs again after the answer, so a read that overlapped a workspace or login change
    // is replaced with the changed reason.
    if (!training_preferences::training_read_still_current(context.app, session, *training))
        preferences = unavailable_preferences(training_preferences::training_reason::changed);
    return training_preferences::serialize_training_preferences(preferences);
}

// The span covers the static table, so it stays valid for the whole program.
std::span<commands::CommandEntry const> device_diagnostics_commands() { return rows; }

}
