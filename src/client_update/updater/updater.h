#pragma once

// The updater facility: asks the update service whether a newer signed client exists.

#include "client_update/updater/update_offer.h"
#include "common/result.h"
#include "config/semantic_version.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kavrion::client_update::updater {

struct UpdaterConfig {
    std::string endpoint;
    std::string public_key; // Base64 of the minisign public-key text
    std::string current_version;
};

// Whether to offer the release: the current version, then the offered one.
using VersionComparator = bool (*)(config::SemanticVersion const& current, config::SemanticVersion const& offered);

struct UpdaterOptions {
    std::chrono::milliseconds request_limit { 0 };
    VersionComparator comparator = nullptr;
    ClientHook configure_client = nullptr;
};

// No value: the service offers nothing newer. Errors are the facility's own texts.
using CheckResult = Result<std::optional<UpdateOffer>>;

class Updater {
public:
    virtual ~Updater() = default;
    // Blocks the calling task; gives up when the deadline passes.
    virtual CheckResult check(std::chrono::steady_clock::time_point deadline) = 0;
};

// Makes the updater of a configuration; the updater facility's seam for tests.
using UpdaterFactory = std::function<Result<std::unique_ptr<Updater>>(UpdaterConfig const&, UpdaterOptions const&)>;

// The updater that asks the service over HTTPS. Fails when the endpoint is no https URL, the
// current version is none or the HTTPS client cannot be set up.
Result<std::unique_ptr<Updater>> build_https_updater(UpdaterConfig const& config, UpdaterOptions const& options);

}
