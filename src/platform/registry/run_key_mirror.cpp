/*
 * Mirrors values of the per-user Run key as desktop entries in an autostart folder, one file per
 * value. autostart_entry_name derives the file name from the case-folded value name.
 * mirror_run_value reads a value through command_line_of. It writes the entry built by
 * autostart_desktop_entry when the value holds a command line and removes the file otherwise.
 * is_run_key lets a caller decide which key paths need mirroring.
 */
#include "platform/registry/run_key_mirror.h"

#include "platform/files/whole_file.h"
#include "platform/registry/desktop_entry.h"
#include "platform/registry/registry_names.h"
#include "platform/registry/registry_text.h"
#include "platform/registry/windows_command_line.h"

#include <cstdio>

namespace kavrion::registry {

namespace {

    constexpr std::string_view entry_prefix = "kavrion-run-";
    constexpr std::string_view entry_suffix = ".desktop";
    constexpr mode_t entry_mode = 0644;

    bool is_plain_name_byte(unsigned char c)
    {
        // Bytes of 0x80 and above pass through, so names with non-ASCII characters stay readable.
        return c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    }

    std::optional<std::vector<std::string>> command_line_of(ValueRead const& read)
    {
        // A value that cannot be read, for example because it was deleted, has no command line, so
        // its entry is removed.
        if (read.status != Status::Ok)
            return std::nullopt;
        if (read.value.type != type_sz && read.value.type != type_expand_sz)
            return std::nullopt;
        auto arguments = split_windows_command_line(string_value_text(read.value.data));
        // An empty line, or one whose program name is empty, is not a command line.
        if (arguments.empty() || arguments.front().empty())
            return std::nullopt;
        return arguments;
    }

    // An autostart folder that is not there, or is no folder, holds no entry to remove.
    bool remove_entry(files::Files& files, std::filesystem::path const& path)
    {
        auto const error = files.remove_file(path);
        return !error || error == std::errc::not_a_directory;
    }

}

// Both paths are folded, so the case of the path does not matter. A malformed path folds to
// nullopt, and the fixed path never does, so a malformed path never matches.
bool is_run_key(std::string_view path) { return fold_key_path(path) == fold_key_path(run_key_path); }

// Bytes other than lowercase letters, digits, "-", "." and those of non-ASCII characters are
// written as "_" and two hexadecimal digits, "_" itself included, so no two names share a file.
std::string autostart_entry_name(std::string_view name)
{
    std::string file(entry_prefix);
    // Folding first makes names that differ only in case share one file. "My App" gives
    // "kavrion-run-my_20app.desktop". A name that is not UTF-8 is used unfolded.
    for (unsigned char c : fold_name(name).value_or(std::string(name))) {
        if (is_plain_name_byte(c)) {
            file.push_back(static_cast<char>(c));
            continue;
        }
        char escaped[4];
        // Four bytes hold "_", two digits and the terminating zero.
        std::snprintf(escaped, sizeof escaped, "_%02x", c);
        file += escaped;
    }
    return file + std::string(entry_suffix);
}

bool mirror_run_value(
    files::Files& files, std::filesystem::path const& folder, std::string_view name, ValueRead const& value)
{
    auto const path = folder / autostart_entry_name(name);
    auto const arguments = command_line_of(value);
    if (!arguments)
        return remove_entry(files, path);
    auto const entry = autostart_desktop_entry(name, *arguments);
    if (!entry) {
        (void)remove_entry(files, path);
        return false;
    }
    std::error_code error;
    // The folder is created before writing, and a failure here stops the write.
    std::filesystem::create_directories(folder, error);
    // replace_file gives an error that is empty on success, so it is negated.
    return !error
        && !files::replace_file(files, path, *entry, { .mode = entry_mode, .folder = files::FolderOwner::User });
}

}
