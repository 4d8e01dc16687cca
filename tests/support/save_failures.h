#pragma once

// A stored file's owner, its save failing at each step through the file facility's fake: the
// owner's exact text for each step (for an owner that has texts), and the file as it was before.

#include "platform/files/fake/fake_files.h"
#include "support/file_text.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace kavrion::testing {

struct SaveFailure {
    char const* name;
    files::FileFault fault;
    char const* text = nullptr; // none for an owner that tells only that the save failed
};

// `save` writes the owner's record (or whatever the owner keeps at the path) through the fake files
// it is given and answers the owner's result.
template<typename Save>
void expect_save_failures(std::filesystem::path const& path, std::span<SaveFailure const> cases, Save const& save)
{
    auto const contents = [&]() -> std::optional<std::string> {
        if (!std::filesystem::exists(std::filesystem::symlink_status(path)))
            return std::nullopt;
        return file_text(path);
    };
    auto const before = contents();
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const files = std::make_shared<files::FakeFiles>();
        files->plan(c.fault);
        auto const saved = save(files);
        ASSERT_FALSE(saved);
        EXPECT_GE(files->calls(c.fault.call, c.fault.path), c.fault.nth) << "the save failed before the step";
        if constexpr (requires { saved.error().text(); })
            EXPECT_EQ(saved.error().text(), c.text);
        else
            EXPECT_EQ(c.text, nullptr) << "the owner has no text to compare";
        EXPECT_EQ(contents(), before);
    }
}

}
