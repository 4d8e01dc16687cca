/*
 * Declares the manifest the update service answers with and the reader that also yields its parsed
 * semantic version. It also declares the record form that maps the four JSON keys onto the
 * manifest's fields.
 */
#pragma once

#include "common/result.h"
#include "config/semantic_version.h"
#include "records/record_form.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::client_update::updater {

inline constexpr std::size_t manifest_limit_bytes = 64 * 1024;

// The service's answer when it offers an update.
struct UpdateManifest {
    std::string version;
    std::optional<std::string> notes;
    std::string url;
    std::string signature;
};

struct ReadManifest {
    UpdateManifest manifest;
    // Parsed from the manifest's version text, which the manifest still keeps.
    config::SemanticVersion version;
};

// One JSON object; a version that is no semantic version is refused.
Result<ReadManifest> read_update_manifest(std::string_view text);

}

namespace kavrion::records {

template<>
struct RecordForm<client_update::updater::UpdateManifest> {
    using M = client_update::updater::UpdateManifest;
    static constexpr std::string_view name = "UpdateManifest";
    // Keys beyond the four listed are skipped rather than refused, so a manifest with extra keys
    // still reads.
    static constexpr UnknownKeys unknown_keys = UnknownKeys::Skip;
    static constexpr auto fields = std::tuple {
        field("version", &M::version),
        field("notes", &M::notes),
        field("url", &M::url),
        field("signature", &M::signature),
    };
};

}
