#include "platform/files/temporary_names.h"

#include "platform/files/folder_sweep.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <string>
#include <sys/random.h>
#include <unistd.h>

namespace kavrion::files {

namespace {

    constexpr std::string_view temporary_suffix = ".tmp";
    constexpr std::size_t random_bytes = 8;
    constexpr std::string_view hex_digits = "0123456789abcdef";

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

    // "<pid>-<16 hexadecimal digits>", as own_temporary writes it.
    bool is_writer_mark(std::string_view mark)
    {
        auto const dash = mark.find('-');
        if (dash == std::string_view::npos || !process_id(mark.substr(0, dash)))
            return false;
        auto const random = mark.substr(dash + 1);
        return random.size() == 2 * random_bytes
            && std::ranges::all_of(random, [](char c) { return hex_digits.find(c) != std::string_view::npos; });
    }

    bool is_own_temporary_of(std::string_view name, std::string_view file_name)
    {
        if (!name.starts_with(file_name))
            return false;
        auto const rest = name.substr(file_name.size());
        return rest.size() > 1 + temporary_suffix.size() && rest.front() == '.' && rest.ends_with(temporary_suffix)
            && is_writer_mark(rest.substr(1, rest.size() - 1 - temporary_suffix.size()));
    }

    // A writer leaves a regular file. In a folder of the user's nothing else at a temporary's name is
    // taken for its leftover; in the program's own anything but a folder is (a link goes as a link).
    bool could_be_left_by_a_write(EntryStatus const& status, FolderOwner owner)
    {
        if (owner == FolderOwner::User)
            return status.kind == EntryKind::File;
        return status.exists() && status.kind != EntryKind::Folder;
    }

    bool is_earlier_sibling_of(std::string_view name, std::string_view file_name)
    {
        return name.size() == file_name.size() + temporary_suffix.size() && name.starts_with(file_name)
            && name.ends_with(temporary_suffix);
    }

}

std::optional<std::filesystem::path> own_temporary(std::filesystem::path const& path)
{
    auto const random = random_hex();
    if (!random)
        return std::nullopt;
    auto temporary = path;
    temporary += "." + std::to_string(::getpid()) + "-" + *random + std::string(temporary_suffix);
    return temporary;
}

bool is_temporary_of(std::string_view name, std::string_view file_name)
{
    return is_own_temporary_of(name, file_name) || is_earlier_sibling_of(name, file_name);
}

void remove_stale_temporaries(Files& files, std::filesystem::path const& path, FolderOwner owner)
{
    auto const folder = owner == FolderOwner::User ? files.resolved_folder(path.parent_path()) : path.parent_path();
    if (!folder)
        return;
    auto const file_name = path.filename().string();
    auto const now = std::chrono::system_clock::now();
    sweep_folder(files, *folder, [&](std::string const& name, EntryStatus const& status) {
        if (!could_be_left_by_a_write(status, owner))
            return false;
        return is_earlier_sibling_of(name, file_name)
            || (is_own_temporary_of(name, file_name) && now - status.modified > temporary_lifetime);
    });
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

bool process_has_ended(pid_t id) { return id > 0 && ::kill(id, 0) != 0 && errno == ESRCH; }

}
