#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kavrion::protect {

// Sealing small secrets for the current user, the way the system's data protection does: bytes
// sealed with one user's key and one associated text open only with both. Results hold secrets:
// callers wipe them when done.
class DataProtection {
public:
    virtual ~DataProtection() = default;

    // The sealed bytes; none when the user's key cannot be read or made.
    virtual std::optional<std::string> protect(std::string_view plain, std::string_view associated) = 0;
    // The plain bytes; none when the key is missing or damaged, or the bytes were not sealed with
    // it and this associated text.
    virtual std::optional<std::string> unprotect(std::string_view sealed, std::string_view associated) = 0;
};

}
