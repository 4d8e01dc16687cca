/*
 * Defines the four client update commands; each is restricted to a trusted caller and bound to the
 * named update state and environment. The check, download and install commands take the state's
 * gate with try_lock, so at most one of them works at a time, and a caller arriving meanwhile gets
 * the current snapshot instead of waiting. A check goes from the updater configuration through the
 * updater to the offer's acceptance, and the state setters record each outcome.
 */
#include "client_update/client_update_commands.h"

#include "client_update/update_bodies.h"
#include "client_update/update_trust.h"
#include "client_update/update_version.h"
#include "commands/trusted_caller.h"
#include "platform/shell/app.h"
#include "records/utf8.h"
#include "site/app_identity.h"

namespace kavrion::client_update {

namespace {

    using namespace commands;
    using Clock = std::chrono::steady_clock;

    bool configuration_trusted(UpdateEnvironment const& environment)
    {
        // Settings that do not parse as JSON count as untrusted.
        auto const section = records::parse_json_value(config::updater_settings_json(environment.settings));
        return section && is_updater_config_trusted(*section);
    }

    CommandReply reply_with(Result<UpdateSnapshot> const& snapshot)
    {
        if (!snapshot)
            return snapshot.error();
        return update_snapshot_to_json(*snapshot);
    }

    bool offer_accepted(updater::UpdateOffer const& offer)
    {
        auto const url = parse_url(offer.url);
        return url && is_trusted_update_url(*url) && !records::trim_unicode_white_space(offer.signature).empty();
    }

    // A check that was let through, from the configuration to the recorded result.
    SetterResult run_check(shell::App& app, UpdateState& state, UpdateEnvironment const& environment)
    {
        if (!configuration_trusted(environment))
            return update_state_set_unavailable(app, state);
        // The checking stage is recorded before the updater is built, so a build failure replaces
        // it with an error.
        if (auto checking = update_state_set_checking(app, state); !checking)
            return checking;
        auto const& settings = environment.settings;
        // Only the first configured endpoint is used, together with the running build's version.
        auto const built = environment.build_updater(
            { settings.endpoints.front(), settings.pubkey, std::string(site::version_text) },
            { environment.check_limit, compare_update_version, configure_update_client });
        if (!built)
            return update_state_set_error(app, state, failed_action::check, error_code::update_unavailable);
        auto const deadline = Clock::now() + environment.check_limit;
        auto found = (*built)->check(deadline);
        // An answer that arrives after the deadline counts as failed, even when it found an
        // update.
        if (!found || Clock::now() > deadline)
            return update_state_set_error(app, state, failed_action::check, error_code::check_failed);
        // The check succeeded but found nothing, so it is recorded as checked with no offer.
        if (!*found)
            return update_state_set_checked(app, state, std::nullopt);
        if (!offer_accepted(**found))
            return update_state_set_error(app, state, failed_action::check, error_code::source_rejected);
        return update_state_set_checked(app, state, std::move(*found));
    }

    CommandReply status(CommandContext const&, UpdateState& state, UpdateEnvironment const& environment)
    {
        auto snapshot = update_state_snapshot(state);
        // Only the reply changes: an idle state under an untrusted configuration reads as
        // unavailable, while the stored stage stays idle.
        if (snapshot && snapshot->stage == stage::idle && !configuration_trusted(environment))
            snapshot->stage = std::string(stage::unavailable);
        return reply_with(snapshot);
    }

    CommandReply check(
        CommandContext const& context, bool const& manual, UpdateState& state, UpdateEnvironment const& environment)
    {
        auto permit = state.gate.try_lock();
        if (!permit)
            return reply_with(update_state_snapshot(state));
        {
            auto data = state.data.lock();
            if (!data)
                return Error(state_unavailable_text);
            // An automatic check runs once per state, and no check runs while a package is held;
            // both cases answer with the stored snapshot. checked_once is set before the check
            // runs, so even a failed automatic check is not repeated automatically.
            if ((!manual && (*data)->checked_once) || (*data)->package)
                return update_snapshot_to_json((*data)->snapshot);
            (*data)->checked_once = true;
        }
        // Runs after the data lock's scope has closed, so the check is not made while that lock is
        // held.
        auto const result = run_check(context.app, state, environment);
        permit.reset();
        return reply_with(result);
    }

    // The frame of the download and install commands: the body runs only while the gate is free.
    template<SetterResult (*Body)(shell::App&, UpdateState&, UpdateEnvironment const&)>
    CommandReply gated(CommandContext const& context, UpdateState& state, UpdateEnvironment const& environment)
    {
        auto permit = state.gate.try_lock();
        if (!permit)
            return reply_with(update_state_snapshot(state));
        auto const result = Body(context.app, state, environment);
        permit.reset();
        return reply_with(result);
    }

    constexpr auto update_state = state<UpdateState>("updateState");
    constexpr auto update_environment = state<UpdateEnvironment>("updateEnvironment");

    // Status runs synchronously and only reads; the other three run asynchronously.
    constexpr CommandEntry rows[] = {
        { "client_update_status", Runs::Sync, require_trusted_caller, bind<&status>(update_state, update_environment) },
        { "client_update_check", Runs::Async, require_trusted_caller,
            bind<&check>(arg<bool>("manual"), update_state, update_environment) },
        { "client_update_download", Runs::Async, require_trusted_caller,
            bind<&gated<download_package>>(update_state, update_environment) },
        { "client_update_install", Runs::Async, require_trusted_caller,
            bind<&gated<install_package>>(update_state, update_environment) },
    };

}

std::span<commands::CommandEntry const> client_update_commands() { return rows; }

}
