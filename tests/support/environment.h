/*
 * Each set or unset first records the variable's current value, or that it was absent, and the
 * destructor replays those records backwards.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kavrion::testing {

// Sets and unsets environment variables for one test and puts the old values back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(ScopedEnvironment const&) = delete;
    ScopedEnvironment& operator=(ScopedEnvironment const&) = delete;
    ~ScopedEnvironment()
    {
        // Reverse order matters when a name changes twice: with [A: original, A: first value]
        // saved, the original is applied last and wins.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

    void set(std::string const& name, std::string const& value)
    {
        save(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }

    void unset(std::string const& name)
    {
        save(name);
        ::unsetenv(name.c_str());
    }

private:
    void save(std::string const& name)
    {
        char const* value = std::getenv(name.c_str());
        // A missing variable is saved as an empty optional, so it is unset again rather than set
        // to an empty value.
        m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

}
