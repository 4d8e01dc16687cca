#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kavrion::packer {

// A file as it goes into the table: scripts with line-feed line ends and their hash, pages with
// nonce placeholders on their style elements and the hashes of their own inline scripts.
struct PreparedAsset {
    std::string path;
    std::string bytes;
    std::string script_hash; // scripts only
    std::vector<std::string> inline_script_hashes; // pages only
};

// Every carriage-return and line-feed pair replaced by a line feed.
std::string with_lf_line_ends(std::string_view text);

// "'sha256-" + Base64 of the SHA-256 digest + "'", the form a Content-Security-Policy lists.
std::string script_hash(std::string_view text);

PreparedAsset prepare_asset(std::string path, std::string bytes);

}
