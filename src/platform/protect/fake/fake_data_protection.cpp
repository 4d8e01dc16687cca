/*
 * Stands in for data protection by putting seal_mark in front of the bytes, and records each
 * associated text under one mutex.
 */
#include "platform/protect/fake/fake_data_protection.h"

namespace kavrion::protect {

std::optional<std::string> FakeDataProtection::protect(std::string_view plain, std::string_view associated)
{
    std::lock_guard const guard(m_mutex);
    // The text is recorded before the availability check, so failing calls are recorded too.
    m_associated.emplace_back(associated);
    if (!m_available)
        return std::nullopt;
    // Example: "abc" seals to "fake-sealed:abc", and unprotect strips the mark again.
    return std::string(seal_mark) + std::string(plain);
}

std::optional<std::string> FakeDataProtection::unprotect(std::string_view sealed, std::string_view associated)
{
    std::lock_guard const guard(m_mutex);
    m_associated.emplace_back(associated);
    if (!m_available || !sealed.starts_with(seal_mark))
        return std::nullopt;
    return std::string(sealed.substr(seal_mark.size()));
}

void FakeDataProtection::set_available(bool available)
{
    std::lock_guard const guard(m_mutex);
    m_available = available;
}

std::vector<std::string> FakeDataProtection::associated_texts() const
{
    std::lock_guard const guard(m_mutex);
    return m_associated;
}

}
