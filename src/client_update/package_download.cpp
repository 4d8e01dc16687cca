/*
 * Downloads the pending update's package. It copies the offer from the state under its lock,
 * checks the offer's URL again, downloads with paced progress reports, and records the package or
 * a failure code through the state setters.
 */
#include "client_update/download_progress.h"
#include "client_update/update_bodies.h"
#include "client_update/update_trust.h"

#include <optional>

namespace kavrion::client_update {

namespace {

    // The pending update to download, or the snapshot when a package is already held.
    Result<std::variant<updater::UpdateOffer, UpdateSnapshot>> download_start(UpdateState& state)
    {
        auto data = state.data.lock();
        if (!data)
            return Error(state_unavailable_text);
        // A held package is answered with the snapshot, so a second download command does not
        // fetch again.
        if ((*data)->package)
            return std::variant<updater::UpdateOffer, UpdateSnapshot>((*data)->snapshot);
        if (!(*data)->pending)
            return Error(check_required_text);
        // The offer is copied, so the lock ends before the download starts.
        return std::variant<updater::UpdateOffer, UpdateSnapshot>(*(*data)->pending);
    }

}

SetterResult download_package(shell::App& app, UpdateState& state, UpdateEnvironment const& environment)
{
    auto start = download_start(state);
    if (!start)
        return start.error();
    if (auto const* held = std::get_if<UpdateSnapshot>(&*start))
        return *held;
    auto const& offer = std::get<updater::UpdateOffer>(*start);
    auto const url = parse_url(offer.url);
    if (!url || !is_trusted_update_url(*url))
        return update_state_set_error(app, state, failed_action::check, error_code::source_rejected);
    if (auto downloading = update_state_set_downloading(app, state); !downloading)
        return downloading;

    // Progress starts one second before now, so the first chunk is always reported.
    DownloadProgress progress(environment.monotonic_now());
    auto const report = [&](std::size_t length, std::optional<std::uint64_t> total) {
        if (progress.count(length, environment.monotonic_now()))
            static_cast<void>(update_state_set_progress(app, state, progress.received(), total));
    };
    auto downloaded = updater::download_update(offer, report, environment.package_limit);
    if (auto* package = std::get_if<std::vector<std::uint8_t>>(&downloaded))
        return update_state_set_ready(app, state, std::move(*package));
    // Only a signature failure becomes verification_failed; every other failure is
    // download_failed.
    bool const signature = std::get<updater::DownloadFailure>(downloaded) == updater::DownloadFailure::Signature;
    return update_state_set_error(
        app, state, failed_action::download, signature ? error_code::verification_failed : error_code::download_failed);
}

}
