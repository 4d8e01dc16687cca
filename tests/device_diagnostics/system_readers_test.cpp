/*
 * Tests three system readers. clean_system_text turns a fixed-capacity UTF-16 buffer into display
 * text or nothing. now_unix_ms is checked against system clock readings taken on either side of
 * the call. system_drive_space takes the Windows folder from FakeDrives, derives its drive letter
 * and asks for that root's space. Each table row carries a name so that SCOPED_TRACE shows which
 * row failed.
 */
#include "device_diagnostics/now_unix_ms.h"
#include "device_diagnostics/system_drive.h"
#include "device_diagnostics/system_text.h"
#include "platform/drives/fake_drives.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::device_diagnostics;

TEST(CleanSystemText, TrimsJoinsAndRefusesWhatCannotBeShown)
{
    using namespace std::string_literals;
    struct Case {
        char const* name;
        std::u16string buffer;
        std::size_t capacity;
        std::optional<std::string> text;
    };
    // Reading stops at the first NUL or at the capacity, whichever comes first. For example,
    // "ABCDEF" with capacity 4 gives "ABCD", and capacity 32 on "AB" reads zeros past the text.
    // Runs of any Unicode white space collapse to one space, and both ends are trimmed. The result
    // is nullopt when the text is empty after trimming, holds a control character (C0, DEL or a
    // non-space C1) or holds an unpaired surrogate. Capacity 2 on "A" plus a pair keeps only the
    // high surrogate, which therefore counts as unpaired.
    Case const cases[] = {
        { "padded processor name, read to its NUL", u"  Intel(R)  Core(TM)   i7  \0garbage"s, 48,
            "Intel(R) Core(TM) i7" },
        { "no NUL: the whole capacity", u"ABCDEF", 4, "ABCD" },
        { "capacity beyond the buffer reads zeros", u"AB", 32, "AB" },
        { "Unicode white space joins too", u"Radeon\u3000\u00a0RX\t\n6800", 32, "Radeon RX 6800" },
        { "CJK and a pair of surrogates", u"显示器 \U0001F5A5", 16, "显示器 \U0001F5A5" },
        { "spaces only", u"     ", 5, std::nullopt },
        { "empty", u"", 5, std::nullopt },
        { "a C0 control", u"CPU\u0001", 8, std::nullopt },
        { "a C1 control that is no white space", u"CPU\u0090X", 8, std::nullopt },
        { "DEL", u"A\u007fB", 8, std::nullopt },
        { "a lone high surrogate", std::u16string(u"A") + char16_t(0xD800), 8, std::nullopt },
        { "a lone low surrogate", std::u16string(u"A") + char16_t(0xDC00) + u"B", 8, std::nullopt },
        { "a pair cut by the capacity", u"A\U0001F5A5", 2, std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clean_system_text(c.buffer, c.capacity), c.text);
    }
}

TEST(UnixTime, CountsWholeMillisecondsOfTheSystemClock)
{
    using namespace std::chrono;
    // Floors to whole milliseconds, the same rounding a millisecond count uses, so an equal
    // reading on either side still passes.
    auto const ms = [](system_clock::time_point time) {
        return static_cast<std::uint64_t>(floor<milliseconds>(time.time_since_epoch()).count());
    };
    auto const before = ms(system_clock::now());
    auto const now = now_unix_ms();
    // The call sits between two clock samples, so the bounds hold however long it takes, as long
    // as the system clock does not step back.
    EXPECT_LE(before, now);
    EXPECT_LE(now, ms(system_clock::now()));
}

TEST(SystemDriveSpace, NeedsALetteredWindowsFolderAndUsableSpace)
{
    constexpr std::uint64_t gib = 1ull << 30;
    struct Case {
        char const* name;
        std::optional<std::u16string> folder;
        std::optional<drives::DiskSpace> space;
        DriveInfo drive;
        std::optional<std::string_view> issue;
    };
    // The drive is the folder's first two units ("C:"). Its space is looked up under that root
    // with a trailing backslash, the key the loop emplaces. A total of zero, or free space above
    // the total, keeps the letter but leaves both sizes empty. A missing, share or too-short
    // folder gives no drive at all. For length, "C:\" plus 1020 units (1023 units) is accepted,
    // while one more unit (1024) is refused.
    Case const cases[] = {
        { "the usual", u"C:\\Windows", drives::DiskSpace { 10 * gib, 100 * gib }, { "C:", 10 * gib, 100 * gib }, {} },
        { "a root alone", u"C:\\", drives::DiskSpace { 0, 1 }, { "C:", 0, 1 }, {} },
        { "full", u"C:\\Windows", drives::DiskSpace { 100 * gib, 100 * gib }, { "C:", 100 * gib, 100 * gib }, {} },
        { "no size", u"C:\\Windows", drives::DiskSpace { 0, 0 }, { "C:", {}, {} }, drive_space_issue },
        { "more free than there is", u"C:\\Windows", drives::DiskSpace { 2, 1 }, { "C:", {}, {} }, drive_space_issue },
        { "unreadable space", u"C:\\Windows", std::nullopt, { "C:", {}, {} }, drive_space_issue },
        { "too short", u"C:", drives::DiskSpace { 1, 2 }, {}, drive_location_issue },
        { "a share", u"\\\\server\\Windows", drives::DiskSpace { 1, 2 }, {}, drive_location_issue },
        { "a folder that fills the buffer", u"C:\\" + std::u16string(1021, u'w'), drives::DiskSpace { 1, 2 }, {},
            drive_location_issue },
        { "the longest folder", u"C:\\" + std::u16string(1020, u'w'), drives::DiskSpace { 1, 2 }, { "C:", 1, 2 }, {} },
        { "no folder", std::nullopt, drives::DiskSpace { 1, 2 }, {}, drive_location_issue },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        drives::FakeDrives drives;
        drives.folder = c.folder;
        // Cleared so the only space present under "C:\" is the row's own, and the unreadable-space
        // row finds none.
        drives.spaces.clear();
        if (c.space)
            drives.spaces.emplace("C:\\", *c.space);
        auto const result = system_drive_space(drives);
        EXPECT_EQ(result.drive, c.drive);
        EXPECT_EQ(result.issue, c.issue);
    }
}
