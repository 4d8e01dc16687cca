#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::config {

// A version "MAJOR.MINOR.PATCH[-PRERELEASE][+BUILD]" in the Semantic Versioning 2.0.0 form.
struct SemanticVersion {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::string pre_release; // dot-separated identifiers; empty when there is none
    std::string build; // empty when there is none

    // Precedence: the numbers, then a release above its pre-releases, then the pre-release
    // identifiers one by one. Build metadata plays no part, so versions that differ only in it
    // compare equal.
    std::strong_ordering operator<=>(SemanticVersion const& other) const;
    bool operator==(SemanticVersion const& other) const { return (*this <=> other) == 0; }
};

std::optional<SemanticVersion> parse_semantic_version(std::string_view text);

}
