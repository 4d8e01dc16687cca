/*
 * Reads the user's sealing key from a file, or makes and stores a new random one, and wipes every
 * buffer that held key bytes.
 */
#include "platform/protect/user_key.h"

#include "platform/files/whole_file.h"

#include <cstring>
#include <sodium.h>
#include <system_error>

namespace kavrion::protect {

namespace {

    // The file as read, its bytes wiped before they are released.
    struct ReadKeyFile {
        files::FileRead read;
        ~ReadKeyFile() { sodium_memzero(read.bytes.data(), read.bytes.capacity()); }
    };

    std::optional<UserKey> key_of(files::FileRead const& read)
    {
        // Only a successful read of exactly user_key_size bytes gives a key.
        if (!read.ok() || read.bytes.size() != user_key_size)
            return std::nullopt;
        UserKey key;
        std::memcpy(key.data(), read.bytes.data(), user_key_size);
        return key;
    }

}

UserKey::~UserKey() { sodium_memzero(m_bytes.data(), m_bytes.size()); }

std::optional<UserKey> read_user_key(files::Files& files, std::filesystem::path const& file)
{
    ReadKeyFile const file_read { files.read(file, user_key_size, files::FileLinks::Refuse) };
    return key_of(file_read.read);
}

std::optional<UserKey> read_or_make_user_key(files::Files& files, std::filesystem::path const& file)
{
    {
        ReadKeyFile const file_read { files.read(file, user_key_size, files::FileLinks::Refuse) };
        // Any outcome but Missing, read errors included, is final. An existing file that cannot be
        // read, or has the wrong size, is never overwritten.
        if (file_read.read.status != files::FileReadStatus::Missing)
            return key_of(file_read.read);
    }
    (void)files.make_folders(file.parent_path());
    UserKey key;
    randombytes_buf(key.data(), user_key_size);
    std::string_view const bytes(reinterpret_cast<char const*>(key.data()), user_key_size);
    // A true result from replace_file counts as failure. The new key is then withheld, because
    // anything sealed with a key that was never stored could not be opened.
    if (files::replace_file(files, file, bytes))
        return std::nullopt;
    return key;
}

}
