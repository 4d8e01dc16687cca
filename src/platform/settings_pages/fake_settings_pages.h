#pragma once

// For tests: records the addresses asked for and opens them unless told to refuse.

#include "platform/settings_pages/settings_pages.h"

#include <mutex>
#include <vector>

namespace kavrion::settings_pages {

class FakeSettingsPages final : public SettingsPages {
public:
    bool open(std::string const& address) override
    {
        std::lock_guard lock(m_mutex);
        m_opened.push_back(address);
        return m_opens;
    }

    void refuse()
    {
        std::lock_guard lock(m_mutex);
        m_opens = false;
    }

    std::vector<std::string> opened() const
    {
        std::lock_guard lock(m_mutex);
        return m_opened;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_opened;
    bool m_opens = true;
};

}
