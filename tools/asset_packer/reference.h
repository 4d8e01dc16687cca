#pragma once

#include <string>
#include <vector>

namespace kavrion::packer {

enum class ReferenceKind {
    Module, // an import specifier: must be a path, never a bare package name
    Url, // anything else a page loads by address
};

// A file that a page, script or style sheet refers to, as written.
struct Reference {
    std::string text;
    ReferenceKind kind = ReferenceKind::Url;
    bool operator==(Reference const&) const = default;
};

using References = std::vector<Reference>;

}
