#pragma once

#include "reference.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kavrion::packer {

// One start tag of a page, with its raw text content for script and style elements.
struct HtmlTag {
    std::string name; // lower case
    std::vector<std::pair<std::string, std::string>> attributes;
    std::size_t name_end = 0; // where the tag name ends in the page
    std::string_view content;

    std::optional<std::string_view> attribute(std::string_view wanted) const;
};

std::vector<HtmlTag> html_tags(std::string_view html);

// What a page loads: script and image sources, link targets (style sheets, icons), media, and the
// url() values of its inline style elements.
References html_references(std::string_view html);

// The text of each script element without a src attribute.
std::vector<std::string_view> inline_scripts(std::string_view html);

// The page with a nonce attribute holding the style-nonce placeholder on every style element that
// has none, so the served page can use inline style sheets under a nonce-based policy.
std::string with_style_nonces(std::string_view html);

}
