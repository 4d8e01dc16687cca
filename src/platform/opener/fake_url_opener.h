/*
 * Test double for UrlOpener: records every URL passed to open, under a mutex so calls from any
 * thread are kept, and answers true until refuse is called.
 */
#pragma once

// For tests: records what would have been opened.

#include "platform/opener/url_opener.h"

#include <mutex>
#include <vector>

namespace kavrion::opener {

class FakeUrlOpener final : public UrlOpener {
public:
    bool open(std::string const& url) override
    {
        std::lock_guard lock(m_mutex);
        m_opened.push_back(url);
        // Recorded even after refuse.
        return m_accepts;
    }

    void refuse()
    {
        std::lock_guard lock(m_mutex);
        m_accepts = false;
    }

    std::vector<std::string> opened() const
    {
        std::lock_guard lock(m_mutex);
        return m_opened;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_opened;
    bool m_accepts = true;
};

}
