#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace kavrion::local_files {

enum class NewFileFailure : std::uint8_t {
    Exists, // something is already at the path (a link included, which is not followed)
    NotCreated,
    NotWritten, // written or flushed only in part; the file has been removed again
};

// Creates a file that must not exist yet, writes the bytes and flushes them to the disk.
std::optional<NewFileFailure> write_new_file(std::filesystem::path const& path, std::string_view bytes);

}
