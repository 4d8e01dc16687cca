#pragma once

#include "platform/protect/data_protection.h"

#include <mutex>
#include <vector>

namespace kavrion::protect {

// Seals by marking the bytes, so that tests can read what was stored; fails every call when told
// to, as a missing or damaged key does. Records the associated texts it was given.
class FakeDataProtection final : public DataProtection {
public:
    static constexpr std::string_view seal_mark = "fake-sealed:";

    std::optional<std::string> protect(std::string_view plain, std::string_view associated) override;
    std::optional<std::string> unprotect(std::string_view sealed, std::string_view associated) override;

    void set_available(bool available);
    std::vector<std::string> associated_texts() const;

private:
    mutable std::mutex m_mutex;
    bool m_available = true;
    std::vector<std::string> m_associated;
};

}
