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
    constexpr std::size_t random_bytes = 8;
    constexpr std::string_view hex_digits = "0123456789abcdef";
    constexpr std::size_t mkdtemp_characters = 6;

    std::optional<std::string> random_hex()
    {
        std::array<unsigned char, random_bytes> bytes {};
        for (std::size_t filled = 0; filled < bytes.size();) {
            auto const got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return std::nullopt;
            filled += static_cast<std::size_t>(got);
        }
        std::string text;
        for (auto const byte : bytes) {
            text += hex_digits[byte >> 4];
            text += hex_digits[byte & 0x0f];
        }
        return text;
    }

    std::uint64_t read_own_pid_namespace()
    {
        struct stat info { };
        if (::stat(own_pid_namespace_link, &info) != 0)
            return 0;
        return info.st_ino;
    }

    bool is_hex(std::string_view text, std::size_t size)
    {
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
            if (c != '-' && c != '\n')
                id += c;
        }
        return read.ok() && is_boot_id(id) ? id : std::string(unknown_boot_id);
    }

    bool is_decimal(std::string_view text)
    {
        return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    }

    std::optional<std::uint64_t> namespace_number(std::string_view digits)
    {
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
            parts.push_back(mark.substr(start, dash - start));
            if (dash == std::string_view::npos)
                return parts;
            start = dash + 1;
        }
    }

    // "<pid>-<namespace>-<boot id>-<16 hexadecimal digits>", as own_temporary_name writes it, or
    // without the boot id as earlier versions wrote it (the machine then stays unknown).
    std::optional<WriterMark> writer_mark(std::string_view mark, bool with_boot)
    {
        auto const parts = mark_parts(mark);
        if (parts.size() != (with_boot ? 4u : 3u) || !is_random_part(parts.back())
            || (with_boot && !is_boot_id(parts[2])))
            return std::nullopt;
        auto const process = process_id(parts[0]);
        auto const space = namespace_number(parts[1]);
        if (!process || !space)
            return std::nullopt;
        return WriterMark { *process, *space, std::string(with_boot ? parts[2] : unknown_boot_id) };
    }

    // "<pid>" followed by "-" and a rest the earlier name gave, or by nothing.
    std::optional<pid_t> earlier_process(std::string_view mark, bool (*is_rest)(std::string_view))
    {
        if (!is_rest)
            return process_id(mark);
        auto const dash = mark.find('-');
        if (dash == std::string_view::npos || !is_rest(mark.substr(dash + 1)))
            return std::nullopt;
        return process_id(mark.substr(0, dash));
    }

    // The writer an earlier name tells: its process, on a machine unknown.
    std::optional<WriterMark> earlier_writer(std::string_view mark, EarlierNames earlier)
    {
        if (auto const writer = writer_mark(mark, false))
            return writer;
        std::optional<pid_t> process;
        switch (earlier) {
        case EarlierNames::None:
            break;
        case EarlierNames::FileSiblings:
            process = earlier_process(mark, is_random_part);
            break;
        case EarlierNames::ProcessAndMoment:
            process = earlier_process(mark, is_decimal);
            break;
        case EarlierNames::ProcessAndSixCharacters:
            process = earlier_process(mark, [](std::string_view rest) { return rest.size() == mkdtemp_characters; });
            break;
        case EarlierNames::Process:
            process = earlier_process(mark, nullptr);
            break;
        }
        if (!process)
            return std::nullopt;
        return WriterMark { *process };
    }

    std::optional<NameOrigin> earlier_origin(std::string_view mark, EarlierNames earlier)
    {
        auto const writer = earlier_writer(mark, earlier);
        if (!writer)
            return std::nullopt;
        // A file's or a card's write is over in moments, so a name of it that stays is a leftover
        // whoever wrote it; what else a writer makes may take long and stays.
        if (earlier == EarlierNames::FileSiblings || earlier == EarlierNames::ProcessAndMoment)
            return NameOrigin { std::nullopt, true };
        return NameOrigin { writer };
    }

    // The older versions' one temporary of a file: "<file>.tmp", the prefix's dot taken by the suffix.
    bool is_bare_sibling(std::string_view name, TemporaryPattern const& pattern)
    {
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
    static std::string const boot = read_boot_id();
    return { ::getpid(), pid_namespace, boot };
}

std::optional<std::string> own_temporary_name(TemporaryPattern const& pattern)
{
    auto const random = random_hex();
    if (!random)
        return std::nullopt;
    auto const mark = own_writer_mark();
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
    if (is_bare_sibling(name, pattern))
        return NameOrigin {};
    if (name.size() <= pattern.prefix.size() + pattern.suffix.size() || !name.starts_with(pattern.prefix)
        || !name.ends_with(pattern.suffix))
        return std::nullopt;
    auto const mark = name.substr(pattern.prefix.size(), name.size() - pattern.prefix.size() - pattern.suffix.size());
    if (auto const writer = writer_mark(mark, true))
        return NameOrigin { *writer };
    return earlier_origin(mark, pattern.earlier);
}

bool is_temporary_of(std::string_view name, std::string_view file_name)
{
    return origin_of(name, file_temporaries(file_name)).has_value();
}

std::optional<pid_t> process_id(std::string_view digits)
{
    if (digits.empty() || digits.front() == '0' || digits.front() == '+' || digits.front() == '-')
        return std::nullopt;
    pid_t id = 0;
    auto const [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return id;
}

}
