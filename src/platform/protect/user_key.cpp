#include "platform/protect/user_key.h"

#include "common/files.h"

#include <cstring>
#include <sodium.h>
#include <system_error>

namespace kavrion::protect {

namespace {

    // The file as read, its bytes wiped before they are released.
    struct ReadKeyFile {
        FileRead read;
        ~ReadKeyFile() { sodium_memzero(read.bytes.data(), read.bytes.capacity()); }
    };

    std::optional<UserKey> key_of(FileRead const& read)
    {
        if (!read.ok() || read.bytes.size() != user_key_size)
            return std::nullopt;
        UserKey key;
        std::memcpy(key.data(), read.bytes.data(), user_key_size);
        return key;
    }

}

UserKey::~UserKey() { sodium_memzero(m_bytes.data(), m_bytes.size()); }

std::optional<UserKey> read_user_key(std::filesystem::path const& file)
{
    ReadKeyFile const file_read { read_file_bounded(file, user_key_size) };
    return key_of(file_read.read);
}

std::optional<UserKey> read_or_make_user_key(std::filesystem::path const& file)
{
    {
        ReadKeyFile const file_read { read_file_bounded(file, user_key_size) };
        if (file_read.read.status != FileReadStatus::Missing)
            return key_of(file_read.read);
    }
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    UserKey key;
    randombytes_buf(key.data(), user_key_size);
    std::string_view const bytes(reinterpret_cast<char const*>(key.data()), user_key_size);
    if (replace_file_atomically(file, bytes, 0600))
        return std::nullopt;
    return key;
}

}
