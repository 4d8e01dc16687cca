#pragma once

#include "platform/files/files.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>

namespace kavrion::protect {

inline constexpr std::size_t user_key_size = 32;

// The user's sealing key, wiped when it goes.
class UserKey {
public:
    UserKey() = default;
    UserKey(UserKey const& other) = default;
    UserKey& operator=(UserKey const& other) = default;
    ~UserKey();

    unsigned char* data() { return m_bytes.data(); }
    unsigned char const* data() const { return m_bytes.data(); }

private:
    std::array<unsigned char, user_key_size> m_bytes {};
};

// The key kept in file; none when it is missing or not exactly one key long.
std::optional<UserKey> read_user_key(files::Files& files, std::filesystem::path const& file);

// The key kept in file, or, when there is no file yet, a new random one written there (0600)
// through `files`. An existing file is never replaced: a damaged one stays damaged rather than
// orphan what it sealed.
std::optional<UserKey> read_or_make_user_key(files::Files& files, std::filesystem::path const& file);

}
