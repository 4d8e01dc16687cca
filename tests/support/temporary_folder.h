/*
 * Creates a uniquely named folder with mkdtemp on construction and removes it with its contents on
 * destruction; copying is disabled, so only one object removes it.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kavrion::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        // mkdtemp replaces the six X characters in place, which is why the pattern is a writable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "kavrion-test-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    TemporaryFolder(TemporaryFolder const&) = delete;
    TemporaryFolder& operator=(TemporaryFolder const&) = delete;
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    std::filesystem::path const& path() const { return m_path; }
    std::filesystem::path operator/(std::string const& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

}
