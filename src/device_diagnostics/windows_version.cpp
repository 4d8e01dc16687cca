/*
 * Reads Windows version facts from the registry under HKEY_LOCAL_MACHINE and turns them into
 * display text. The two readers decode a value's raw little-endian bytes as a string or a
 * four-byte number, parse_build_number turns the build's text into a number, and os_display_name
 * and os_version_text combine product name, display version, build and update revision. No
 * function keeps state, and each answers none when a piece it needs is missing or malformed.
 */
#include "device_diagnostics/windows_version.h"

#include "device_diagnostics/system_text.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace kavrion::device_diagnostics {

namespace {

    constexpr std::size_t text_buffer_bytes = 1024;
    constexpr std::uint32_t type_dword = 4;
    constexpr std::size_t dword_bytes = 4;

    constexpr std::string_view old_name = "Windows 10";
    constexpr std::string_view new_name = "Windows 11";
    constexpr std::string_view unknown_release_name = "Windows";
    constexpr std::uint32_t first_new_build = 22000;
    // The builds of Windows 11 whose product name still reads "Windows 10".
    constexpr std::array<std::uint32_t, 7> new_builds { 22000, 22621, 22631, 26100, 26200, 26300, 28000 };

}

std::optional<std::string> read_hklm_text(registry::Registry& registry, std::string_view path, std::string_view name)
{
    auto const read = registry.query_value(registry::Hive::LocalMachine, path, name);
    if (read.status != registry::Status::Ok || read.value.type != registry::type_sz)
        return std::nullopt;
    auto const& data = read.value.data;
    // The registry hands a string over with its terminating zero unit, adding one if it has none.
    bool const terminated = data.size() >= 2 && data[data.size() - 1] == 0 && data[data.size() - 2] == 0;
    // Room for a terminator is counted even when the data lacks one. So 1,022 unterminated bytes
    // pass as 1,024, while 1,023 bytes or any odd count fail.
    std::size_t const size = data.size() + (terminated ? 0 : 2);
    if (size > text_buffer_bytes || size % 2 != 0)
        return std::nullopt;
    // The string starts zero-filled, so an unterminated value still ends in a zero unit. The loop
    // copies only whole byte pairs, low byte first.
    std::u16string units(size / 2, u'\0');
    for (std::size_t index = 0; index * 2 + 1 < data.size(); ++index)
        units[index] = static_cast<char16_t>(data[index * 2] | (data[index * 2 + 1] << 8));
    return clean_system_text(units, units.size());
}

std::optional<std::uint32_t> read_hklm_number(
    registry::Registry& registry, std::string_view path, std::string_view name)
{
    auto const read = registry.query_value(registry::Hive::LocalMachine, path, name);
    if (read.status != registry::Status::Ok || read.value.type != type_dword || read.value.data.size() != dword_bytes)
        return std::nullopt;
    auto const& data = read.value.data;
    // The bytes are little-endian, so 0x2B 0x01 0x00 0x00 reads as 299.
    return static_cast<std::uint32_t>(data[0]) | (static_cast<std::uint32_t>(data[1]) << 8)
        | (static_cast<std::uint32_t>(data[2]) << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
}

std::optional<std::uint32_t> parse_build_number(std::string_view text)
{
    // std::from_chars takes no leading plus, so it is dropped here. The digit check then rejects
    // any sign, spaces and an empty text.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::uint32_t build = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), build);
    // A value past 4,294,967,295 gives result_out_of_range, so "4294967296" answers none.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return build;
}

std::optional<std::string> os_display_name(
    std::optional<std::string> const& product_name, std::optional<std::uint32_t> build)
{
    if (!product_name)
        return std::nullopt;
    // These pass unchanged: a name not starting with "Windows 10", a missing build, and a build
    // below 22000, so 19045 keeps "Windows 10 Pro".
    if (!product_name->starts_with(old_name) || !build || *build < first_new_build)
        return product_name;
    // A build at or above 22000 that is not in the list, such as 22100, gives plain "Windows". A
    // listed build keeps the suffix, so "Windows 10 Pro" at 22631 becomes "Windows 11 Pro".
    if (std::ranges::find(new_builds, *build) == new_builds.end())
        return std::string(unknown_release_name);
    return std::string(new_name) + product_name->substr(old_name.size());
}

std::optional<std::string> os_version_text(std::optional<std::string> const& display_version,
    std::optional<std::uint32_t> build, std::optional<std::uint32_t> update_revision)
{
    // Without a build the revision is ignored. Build 22631 with revision 4460 and no display
    // version gives "22631.4460".
    if (!build)
        return display_version;
    auto build_text = std::to_string(*build);
    if (update_revision)
        build_text += "." + std::to_string(*update_revision);
    if (!display_version)
        return build_text;
    return *display_version + " (" + build_text + ")";
}

}
