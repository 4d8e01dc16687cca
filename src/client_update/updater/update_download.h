#pragma once

// The updater's download: the offered package, fetched over the offer's settings and kept only when
// its signature holds.

#include "client_update/updater/update_offer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace kavrion::client_update::updater {

// Far above any installer; a server that declares or sends more is cut off.
inline constexpr std::uint64_t package_limit_bytes = 512ull * 1024 * 1024;

enum class DownloadFailure : std::uint8_t {
    Transfer, // the request, its redirects, its status or its body failed
    Signature, // the bytes arrived but the signature or the key is malformed or does not match
};

// Each piece of the body as it arrives: its length and the declared length, when there is one.
using ChunkCallback = std::function<void(std::size_t length, std::optional<std::uint64_t> total)>;

using DownloadResult = std::variant<std::vector<std::uint8_t>, DownloadFailure>;

// Blocks the calling task for at most the offer's download limit.
DownloadResult download_update(
    UpdateOffer const& offer, ChunkCallback const& on_chunk, std::uint64_t limit = package_limit_bytes);

}
