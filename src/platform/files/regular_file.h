#pragma once

#include "platform/files/files.h"

#include <functional>

namespace kavrion::files {

// What an open gives for a pipe, a socket, a device or a folder where a regular file is expected.
std::error_code not_a_regular_file();

// The error of the system call that has just failed (errno).
std::error_code last_error();

// The one way the program opens a file: `flags` says the access and whether to create (O_CREAT,
// O_EXCL, O_TRUNC), `mode` the mode of a file created. The open never waits (a pipe without a
// writer, a device), a link is not followed unless asked for, and anything but a regular file is
// closed again with not_a_regular_file() before a byte is read or written.
OpenedFile open_regular_file(
    std::filesystem::path const& path, int flags, mode_t mode = 0, FileLinks links = FileLinks::Refuse);

// Gives a file just made its mode, whatever the umask.
using GiveMode = std::function<std::error_code(int file, mode_t mode)>;
std::error_code give_mode(int file, mode_t mode);

// Creates a regular file that must not exist yet (a link at the path counts) and gives it exactly
// `mode` through `give`. When that fails the file made goes again: a failed create leaves nothing.
OpenedFile create_new_file(std::filesystem::path const& path, mode_t mode, GiveMode const& give);

// Reads a whole regular file of at most max_bytes. Links are not followed unless the owner of the
// file asks for it.
FileRead read_file_bounded(
    std::filesystem::path const& path, std::size_t max_bytes, FileLinks links = FileLinks::Refuse);

}
