#pragma once

#include "platform/registry/registry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::device_diagnostics {

// A REG_SZ value under HKEY_LOCAL_MACHINE as a 1,024-byte buffer takes it, cleaned for display;
// none for a value that is missing, of another type or longer than the buffer.
std::optional<std::string> read_hklm_text(registry::Registry& registry, std::string_view path, std::string_view name);

// A REG_DWORD value under HKEY_LOCAL_MACHINE of exactly four bytes.
std::optional<std::uint32_t> read_hklm_number(
    registry::Registry& registry, std::string_view path, std::string_view name);

// CurrentBuildNumber as an unsigned 32-bit decimal: an optional leading "+", then digits only.
std::optional<std::uint32_t> parse_build_number(std::string_view text);

// The product name, with "Windows 10" made "Windows 11" for the builds of Windows 11 (which keep
// the old name in the registry) and just "Windows" for a later build not known here.
std::optional<std::string> os_display_name(
    std::optional<std::string> const& product_name, std::optional<std::uint32_t> build);

// "23H2 (22631.4460)", "22631", or the display version alone without a build.
std::optional<std::string> os_version_text(std::optional<std::string> const& display_version,
    std::optional<std::uint32_t> build, std::optional<std::uint32_t> update_revision);

}
