#pragma once

#include "records/record_form.h"

#include <array>

#include <string>
#include <string_view>
#include <vector>

namespace kavrion::config {

enum class InstallMode { Passive };

struct UpdaterWindowsSettings {
    InstallMode install_mode = InstallMode::Passive;
};

// What the updater reads. There is deliberately no switch for insecure transport: updates come over
// HTTPS only.
struct UpdaterSettings {
    std::vector<std::string> endpoints; // exactly one: the official update URL
    std::string pubkey; // Base64 of the minisign public-key text; empty leaves updates off
    UpdaterWindowsSettings windows;
};

// "https://" + the primary host + "/api/desktop-update".
std::string update_endpoint(std::string_view primary_host);

UpdaterSettings make_updater_settings(std::string_view primary_host, std::string_view public_key);

// The settings as the updater's JSON object.
std::string updater_settings_json(UpdaterSettings const& settings);

}

namespace kavrion::records {

template<>
struct EnumForm<config::InstallMode> {
    static constexpr std::array<std::string_view, 1> texts { "passive" };
};

template<>
struct RecordForm<config::UpdaterWindowsSettings> {
    static constexpr std::string_view name = "UpdaterWindowsSettings";
    static constexpr UnknownKeys unknown_keys = UnknownKeys::Reject;
    static constexpr auto fields = std::tuple { field("installMode", &config::UpdaterWindowsSettings::install_mode) };
};

template<>
struct RecordForm<config::UpdaterSettings> {
    static constexpr std::string_view name = "UpdaterSettings";
    static constexpr UnknownKeys unknown_keys = UnknownKeys::Reject;
    static constexpr auto fields = std::tuple {
        field("endpoints", &config::UpdaterSettings::endpoints),
        field("pubkey", &config::UpdaterSettings::pubkey),
        field("windows", &config::UpdaterSettings::windows),
    };
};

}
