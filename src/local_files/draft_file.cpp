/*
 * Creates a file that must not exist yet, writes every byte and syncs it, and removes the file
 * again when writing or syncing fails.
 */
#include "local_files/draft_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace kavrion::local_files {

namespace {

    constexpr mode_t new_file_mode = 0644;

    bool write_all(int descriptor, std::string_view bytes)
    {
        while (!bytes.empty()) {
            auto const written = ::write(descriptor, bytes.data(), bytes.size());
            // An interrupted call is retried; any other error, or a write of zero bytes, ends the
            // loop as a failure instead of spinning.
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }

}

std::optional<NewFileFailure> write_new_file(std::filesystem::path const& path, std::string_view bytes)
{
    int const descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, new_file_mode);
    // Any open error other than EEXIST maps to NotCreated.
    if (descriptor < 0)
        return errno == EEXIST ? NewFileFailure::Exists : NewFileFailure::NotCreated;
    if (!write_all(descriptor, bytes) || ::fsync(descriptor) != 0) {
        ::close(descriptor);
        ::unlink(path.c_str());
        return NewFileFailure::NotWritten;
    }
    ::close(descriptor);
    return std::nullopt;
}

}
