/*
 * Builds and parses temporary names of the form prefix, writer mark, suffix. own_temporary_name
 * writes "<pid>-<namespace>-<boot id>-<16 hex digits>" from own_writer_mark and random bytes.
 * origin_of reads a name back: it returns the writer's mark for that form, an origin without a
 * writer for the older forms the pattern accepts, and nothing for any other name. The namespace
 * and boot id are read once per process.
 */
#include "platform/files/temporary_names.h"

#include "platform/files/regular_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kavrion::files {

namespace {

    constexpr std::string_view file_temporary_suffix = ".tmp";
    // The kernel names each process namespace by the inode number of this link's target.
    constexpr char const* own_pid_namespace_link = "/proc/self/ns/pid";
    // A random id the kernel draws at each boot: "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" and a line end.
    constexpr char const* boot_id_file = "/proc/sys/kernel/random/boot_id";
    constexpr std::size_t max_boot_id_bytes = 64;
    // Eight bytes give the 16 hexadecimal digits of a mark's random part.
    constexpr std::size_t random_bytes = 8;
    constexpr std::string_view hex_digits = "0123456789abcdef";

    std::optional<std::string> random_hex()
    {
        std::array<unsigned char, random_bytes> bytes {};
        for (std::size_t filled = 0; filled < bytes.size();) {
            auto const got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
            if (got < 0 && errno == EINTR)
                continue;
            // A zero return is treated as failure too, so the loop cannot spin without progress.
            if (got <= 0)
                return std::nullopt;
            filled += static_cast<std::size_t>(got);
        }
        std::string text;
        for (auto const byte : bytes) {
            // High nibble first: the byte 0x3c becomes "3c".
            text += hex_digits[byte >> 4];
            text += hex_digits[byte & 0x0f];
        }
        return text;
    }

    std::uint64_t read_own_pid_namespace()
    {
        struct stat info { };
        // Returns 0 when the link cannot be read; is_judged_here treats 0 as not known.
        if (::stat(own_pid_namespace_link, &info) != 0)
            return 0;
        return info.st_ino;
    }

    bool is_hex(std::string_view text, std::size_t size)
    {
        // Only lowercase digits are accepted, matching what random_hex writes.
        return text.size() == size
            && std::ranges::all_of(text, [](char c) { return hex_digits.find(c) != std::string_view::npos; });
    }

    bool is_random_part(std::string_view text) { return is_hex(text, 2 * random_bytes); }

    bool is_boot_id(std::string_view text) { return is_hex(text, unknown_boot_id.size()); }

    std::string read_boot_id()
    {
        auto const read = read_file_bounded(boot_id_file, max_boot_id_bytes);
        std::string id;
        for (char const c : read.bytes) {
            // Dashes are dropped so the boot id forms a single dash-free part of the mark, and
            // mark_parts still finds four parts.
            if (c != '-' && c != '\n')
                id += c;
        }
        // A failed read or a malformed id gives unknown_boot_id.
        return read.ok() && is_boot_id(id) ? id : std::string(unknown_boot_id);
    }

    bool is_decimal(std::string_view text)
    {
        return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    }

    std::optional<std::uint64_t> namespace_number(std::string_view digits)
    {
        // A leading zero is refused so each number has one spelling: "0" passes, "012" does not.
        // from_chars refuses a value past 64 bits.
        if (!is_decimal(digits) || (digits.size() > 1 && digits.front() == '0'))
            return std::nullopt;
        std::uint64_t number = 0;
        auto const [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (error != std::errc() || end != digits.data() + digits.size())
            return std::nullopt;
        return number;
    }

    // The parts of a mark between its dashes.
    std::vector<std::string_view> mark_parts(std::string_view mark)
    {
        std::vector<std::string_view> parts;
        for (std::size_t start = 0;;) {
            auto const dash = mark.find('-', start);
            // At the last part dash is npos, and the huge count makes substr take the rest.
            // "1-2--3" gives "1", "2", "", "3".
            parts.push_back(mark.substr(start, dash - start));
            if (dash == std::string_view::npos)
                return parts;
            start = dash + 1;
        }
    }

    // "<pid>-<namespace>-<boot id>-<16 hexadecimal digits>", as own_temporary_name writes it.
    std::optional<WriterMark> writer_mark(std::string_view mark)
    {
        auto const parts = mark_parts(mark);
        if (parts.size() != 4 || !is_boot_id(parts[2]) || !is_random_part(parts[3]))
            return std::nullopt;
        auto const process = process_id(parts[0]);
        auto const space = namespace_number(parts[1]);
        if (!process || !space)
            return std::nullopt;
        return WriterMark { *process, *space, std::string(parts[2]) };
    }

    // "<pid>-<namespace>-<16 hexadecimal digits>", as earlier versions wrote the mark.
    bool is_earlier_mark(std::string_view mark)
    {
        auto const parts = mark_parts(mark);
        return parts.size() == 3 && process_id(parts[0]) && namespace_number(parts[1]) && is_random_part(parts[2]);
    }

    // "<pid>-" followed by a rest the other name gives.
    bool is_process_and(std::string_view mark, bool (*is_rest)(std::string_view))
    {
        auto const dash = mark.find('-');
        return dash != std::string_view::npos && process_id(mark.substr(0, dash)) && is_rest(mark.substr(dash + 1));
    }

    // The pattern's other names (EarlierNames).
    bool is_other_mark(std::string_view mark, EarlierNames earlier)
    {
        // The three-part mark counts for every pattern, whatever its EarlierNames.
        if (is_earlier_mark(mark))
            return true;
        switch (earlier) {
        case EarlierNames::None:
            return false;
        case EarlierNames::FileSiblings:
            return is_process_and(mark, is_random_part);
        case EarlierNames::ProcessAndMoment:
            return is_process_and(mark, is_decimal);
        }
        return false;
    }

    // The older versions' one temporary of a file: "<file>.tmp", the prefix's dot taken by the suffix.
    bool is_bare_sibling(std::string_view name, TemporaryPattern const& pattern)
    {
        // For "data.json" the prefix is "data.json." and the suffix ".tmp". "data.json.tmp" has 13
        // characters, one fewer than 10 plus 4; it starts with "data.json" and ends with ".tmp".
        return pattern.earlier == EarlierNames::FileSiblings && pattern.prefix.ends_with('.')
            && name.size() + 1 == pattern.prefix.size() + pattern.suffix.size()
            && name.starts_with(std::string_view(pattern.prefix).substr(0, pattern.prefix.size() - 1))
            && name.ends_with(pattern.suffix);
    }

}

TemporaryPattern file_temporaries(std::string_view file_name)
{
    return { std::string(file_name) + ".", std::string(file_temporary_suffix), TemporaryKind::File,
        EarlierNames::FileSiblings };
}

WriterMark own_writer_mark()
{
    // A process never changes its own namespace, nor its machine its boot.
    static std::uint64_t const pid_namespace = read_own_pid_namespace();
    // Function-local statics are initialised once, on the first call, even across threads; the pid
    // is read on every call.
    static std::string const boot = read_boot_id();
    return { ::getpid(), pid_namespace, boot };
}

std::optional<std::string> own_temporary_name(TemporaryPattern const& pattern)
{
    auto const random = random_hex();
    if (!random)
        return std::nullopt;
    auto const mark = own_writer_mark();
    // With prefix "data.json." and suffix ".tmp" this gives "data.json.1234-5678-<boot id>-<16 hex
    // digits>.tmp".
    return pattern.prefix + std::to_string(mark.process) + "-" + std::to_string(mark.pid_namespace) + "-" + mark.boot
        + "-" + *random + pattern.suffix;
}

std::optional<std::filesystem::path> own_temporary(std::filesystem::path const& path)
{
    auto const name = own_temporary_name(file_temporaries(path.filename().string()));
    if (!name)
        return std::nullopt;
    return path.parent_path() / *name;
}

std::optional<NameOrigin> origin_of(std::string_view name, TemporaryPattern const& pattern)
{
    // Checked first, because a bare sibling is shorter than prefix plus suffix and would fail the
    // size test below.
    if (is_bare_sibling(name, pattern))
        return NameOrigin {};
    // The strict size test keeps the mark between prefix and suffix non-empty.
    if (name.size() <= pattern.prefix.size() + pattern.suffix.size() || !name.starts_with(pattern.prefix)
        || !name.ends_with(pattern.suffix))
        return std::nullopt;
    auto const mark = name.substr(pattern.prefix.size(), name.size() - pattern.prefix.size() - pattern.suffix.size());
    if (auto const writer = writer_mark(mark))
        return NameOrigin { *writer };
    if (is_other_mark(mark, pattern.earlier))
        return NameOrigin {};
    return std::nullopt;
}

bool is_temporary_of(std::string_view name, std::string_view file_name)
{
    return origin_of(name, file_temporaries(file_name)).has_value();
}

std::optional<pid_t> process_id(std::string_view digits)
{
    // from_chars would parse a leading '-' for the signed pid_t, so signs are refused here. A
    // leading zero is refused too, so "0" never yields a pid.
    if (digits.empty() || digits.front() == '0' || digits.front() == '+' || digits.front() == '-')
        return std::nullopt;
    pid_t id = 0;
    auto const [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // Trailing characters, or a value past the range of pid_t, mean the digits are no pid.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return id;
}

}
