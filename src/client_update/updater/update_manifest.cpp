/*
 * Parses the service's manifest record, then its version text, and returns both. A record error
 * passes through as is, and an unparsable version fails with this file's own text.
 */
#include "client_update/updater/update_manifest.h"

#include "records/record_io.h"

namespace kavrion::client_update::updater {

namespace {

    constexpr std::string_view bad_version_text = "the update manifest's version is no semantic version";

}

Result<ReadManifest> read_update_manifest(std::string_view text)
{
    auto manifest = records::read_record_text<UpdateManifest>(text);
    if (!manifest)
        return manifest.error();
    auto version = config::parse_semantic_version(manifest->version);
    if (!version)
        return Error(bad_version_text);
    return ReadManifest { std::move(*manifest), std::move(*version) };
}

}
