/*
 * Exercises the helpers that build the operating-system text: os_display_name, parse_build_number
 * and os_version_text, plus the machine-hive readers read_hklm_text and read_hklm_number. The
 * naming and formatting tests are plain tables. Each reader case builds a FakeRegistry holding the
 * CurrentVersion key and one value, so only that value's type and bytes decide the result.
 */
#include "device_diagnostics/windows_version.h"
#include "platform/registry/fake_registry.h"
#include "platform/registry/registry_text.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::device_diagnostics;

TEST(WindowsVersion, NamesWindows11ByItsBuild)
{
    struct Case {
        char const* name;
        std::optional<std::string> product;
        std::optional<std::uint32_t> build;
        std::optional<std::string> display_name;
    };
    // A product that starts with "Windows 10" becomes "Windows 11" only for listed builds such as
    // 22000, 22631, 26100 and 28000, and it keeps the edition suffix. An unlisted build such as
    // 22635 or 40000 gives bare "Windows". Build 19045, or no build at all, keeps the product
    // text. Other products, "Windows 10" not at the start, and a shorter text such as "Windows 1"
    // pass through unchanged. No product gives nullopt.
    Case const cases[] = {
        { "23H2", "Windows 10 Pro", 22631, "Windows 11 Pro" },
        { "24H2", "Windows 10 Home", 26100, "Windows 11 Home" },
        { "each known build", "Windows 10 Enterprise", 28000, "Windows 11 Enterprise" },
        { "a later build not known", "Windows 10 Pro", 22635, "Windows" },
        { "far later", "Windows 10 Pro", 40000, "Windows" },
        { "Windows 10 itself", "Windows 10 Pro", 19045, "Windows 10 Pro" },
        { "no build", "Windows 10 Pro", std::nullopt, "Windows 10 Pro" },
        { "the bare name", "Windows 10", 22000, "Windows 11" },
        { "another product", "Windows Server 2022 Datacenter", 26100, "Windows Server 2022 Datacenter" },
        { "not at the start", "Microsoft Windows 10 Pro", 22631, "Microsoft Windows 10 Pro" },
        { "too short to begin with it", "Windows 1", 22631, "Windows 1" },
        { "no product", std::nullopt, 22631, std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(os_display_name(c.product, c.build), c.display_name);
    }
}

TEST(WindowsVersion, ReadsBuildNumbersStrictly)
{
    struct Case {
        char const* text;
        std::optional<std::uint32_t> build;
    };
    // Only decimal digits with at most one leading plus are accepted, and the value must fit in 32
    // bits. 4294967295 parses, but 4294967296 gives nullopt. Spaces, a minus sign, a doubled plus
    // and a hex prefix all fail.
    Case const cases[] = {
        { "22631", 22631 },
        { "+26100", 26100 },
        { "0", 0 },
        { "4294967295", 4294967295u },
        { "4294967296", std::nullopt },
        { "", std::nullopt },
        { "+", std::nullopt },
        { "-1", std::nullopt },
        { " 1", std::nullopt },
        { "1 ", std::nullopt },
        { "0x10", std::nullopt },
        { "++1", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_build_number(c.text), c.build);
    }
}

TEST(WindowsVersion, WritesTheVersionWithBuildAndRevision)
{
    // The display version comes first, then build.revision in parentheses. Without a display
    // version, the build stands alone with the revision after a dot, and a revision of 0 is still
    // shown. Without a build, the revision is dropped ("12"). With neither a display version nor a
    // build, the result is nullopt.
    EXPECT_EQ(os_version_text("23H2", 22631, 4460), "23H2 (22631.4460)");
    EXPECT_EQ(os_version_text("23H2", 22631, std::nullopt), "23H2 (22631)");
    EXPECT_EQ(os_version_text(std::nullopt, 22631, std::nullopt), "22631");
    EXPECT_EQ(os_version_text(std::nullopt, 22631, 0), "22631.0");
    EXPECT_EQ(os_version_text("12", std::nullopt, 4460), "12");
    EXPECT_EQ(os_version_text(std::nullopt, std::nullopt, 4460), std::nullopt);
}

TEST(WindowsVersion, ReadsMachineTextsAsA1024ByteBufferTakesThem)
{
    constexpr char const* key = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
    struct Case {
        char const* name;
        registry::RawValue value;
        std::optional<std::string> text;
    };
    // Encodes count 'a' characters as registry string data. The unterminated form drops the last
    // two bytes, which is the UTF-16 terminator.
    auto const units = [](std::size_t count, bool terminated) {
        auto data = registry::string_value_data(std::string(count, 'a'));
        if (!terminated)
            data.resize(data.size() - 2);
        return data;
    };
    // The limit is 1024 bytes. 511 units plus a terminator is 1024 bytes and fits, but 512 units
    // plus a terminator is 1026 and does not. An unterminated 511 units (1022 bytes) gets a
    // terminator added, while an unterminated 512 units (1024 bytes) leaves no room for one.
    // Accepted text is trimmed and its inner spaces collapsed. An odd byte count, a type other
    // than type_sz, a control character or empty data gives nullopt.
    Case const cases[] = {
        { "a padded text", { registry::type_sz, registry::string_value_data("  Windows 10  Pro ") }, "Windows 10 Pro" },
        { "511 units and the terminator fill the buffer", { registry::type_sz, units(511, true) },
            std::string(511, 'a') },
        { "512 units do not fit with the terminator", { registry::type_sz, units(512, true) }, std::nullopt },
        { "511 units without terminator get one", { registry::type_sz, units(511, false) }, std::string(511, 'a') },
        { "512 units without terminator", { registry::type_sz, units(512, false) }, std::nullopt },
        { "an odd size", { registry::type_sz, { 'a', 0, 'b' } }, std::nullopt },
        { "another type", { registry::type_expand_sz, registry::string_value_data("x") }, std::nullopt },
        { "a control character", { registry::type_sz, registry::string_value_data("a\tb\x01") }, std::nullopt },
        { "empty", { registry::type_sz, {} }, std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        registry::FakeRegistry registry;
        ASSERT_EQ(registry.create_key(registry::Hive::LocalMachine, key), registry::Status::Ok);
        ASSERT_EQ(registry.set_value(registry::Hive::LocalMachine, key, "ProductName", c.value), registry::Status::Ok);
        EXPECT_EQ(read_hklm_text(registry, key, "ProductName"), c.text);
    }
    // A registry without the key gives nullopt rather than an error.
    registry::FakeRegistry empty;
    EXPECT_EQ(read_hklm_text(empty, key, "ProductName"), std::nullopt);
}

TEST(WindowsVersion, ReadsMachineNumbersOfExactlyFourBytes)
{
    constexpr char const* key = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
    struct Case {
        char const* name;
        registry::RawValue value;
        std::optional<std::uint32_t> number;
    };
    // Only type 4 with exactly four bytes is read, little-endian: 0x6c + 0x11 × 256 = 108 + 4352 =
    // 4460. Three or eight bytes are refused, and so is type 3 even with four bytes.
    Case const cases[] = {
        { "little-endian", { 4, { 0x6c, 0x11, 0, 0 } }, 4460 },
        { "three bytes", { 4, { 0x6c, 0x11, 0 } }, std::nullopt },
        { "eight bytes", { 4, { 0x6c, 0x11, 0, 0, 0, 0, 0, 0 } }, std::nullopt },
        { "binary of four bytes", { 3, { 0x6c, 0x11, 0, 0 } }, std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        registry::FakeRegistry registry;
        ASSERT_EQ(registry.create_key(registry::Hive::LocalMachine, key), registry::Status::Ok);
        ASSERT_EQ(registry.set_value(registry::Hive::LocalMachine, key, "UBR", c.value), registry::Status::Ok);
        EXPECT_EQ(read_hklm_number(registry, key, "UBR"), c.number);
    }
}
