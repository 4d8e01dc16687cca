#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::mini_offline {

// The download addresses of one lineup image, tried in order: the media host, then both sites.
using ImageCandidates = std::array<std::string, 3>;

// An image address of a lineup detail, accepted only on the service's own hosts and only for a
// plain key under "lineups/image/", rewritten to its three download addresses; nothing otherwise.
// Originals are asked for as 1280-wide WebP thumbnails.
std::optional<ImageCandidates> normalize_media_url(std::string_view text);

}
