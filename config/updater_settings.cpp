/*
 * Builds the updater's settings for one primary host and public key, and writes them as compact
 * JSON through their record forms.
 */
#include "config/updater_settings.h"

#include "records/record_io.h"

namespace kavrion::config {

namespace {

    constexpr std::string_view update_path = "/api/desktop-update";

}

std::string update_endpoint(std::string_view primary_host)
{
    return "https://" + std::string(primary_host) + std::string(update_path);
}

UpdaterSettings make_updater_settings(std::string_view primary_host, std::string_view public_key)
{
    // A single endpoint; the windows member keeps its default passive install mode.
    return { { update_endpoint(primary_host) }, std::string(public_key), {} };
}

std::string updater_settings_json(UpdaterSettings const& settings) { return records::write_record_compact(settings); }

}
