#pragma once

#include "common/result.h"
#include "records/json_value.h"
#include "records/json_writer.h"
#include "records/origin.h"
#include "records/record_form.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The records of the offline lineup store: its entries, its status, its event and its replies. They
// are read from parsed values, so keys a record does not define are passed over and a key repeated in
// one object keeps its last value; each may also be given as an array of its values in key order.
namespace kavrion::records::offline {

// The store's size limit: the sum of the copies' bytes never goes above it.
inline constexpr std::uint64_t store_limit_bytes = 536'870'912;
// The largest stored image file.
inline constexpr std::uint64_t image_limit_bytes = 12'582'912;

// The image types a stored image may have, found from its leading bytes.
inline constexpr std::array<std::string_view, 5> stored_image_types { "image/png", "image/gif", "image/webp",
    "image/jpeg", "image/avif" };

// One stored image file of a copy.
struct StoredImage {
    std::uint32_t index = 0; // the step's position in the detail's images; 0 for the preview
    std::uint64_t bytes = 0; // the file's exact size
    std::string mime;
    bool operator==(StoredImage const&) const = default;
};

// One stored copy of a lineup.
struct OfflineEntry {
    std::uint32_t id = 0;
    Origin origin = Origin::Card;
    std::string title;
    std::string map_id;
    std::string agent_id;
    std::string ability_id;
    std::string side;
    std::optional<std::string> site;
    std::string content_type;
    std::string updated_at_iso;
    std::vector<StoredImage> images;
    std::optional<StoredImage> preview;
    std::uint64_t bytes = 0; // the whole copy as counted when it was saved
    std::uint64_t detail_bytes = 0; // the size of "detail.json"; 0 when not recorded
    std::uint64_t saved_at = 0; // Unix milliseconds
    std::uint64_t opened_at = 0; // Unix milliseconds; card copies are evicted oldest first
    bool operator==(OfflineEntry const&) const = default;
};

// The running download and the progress its worker last reported.
struct ActiveDownload {
    std::uint32_t lineup_id = 0;
    std::uint32_t done = 0;
    std::uint32_t total = 0;
    bool operator==(ActiveDownload const&) const = default;
};

// The reply of the status and of the commands that change the store.
struct OfflineStatus {
    bool available = false; // the store has its folder
    std::vector<OfflineEntry> entries;
    std::vector<std::uint32_t> queue; // waiting lineup ids, front first
    std::optional<ActiveDownload> active;
    std::uint64_t total_bytes = 0;
    std::uint64_t limit_bytes = store_limit_bytes;
};

enum class OfflineEventState : std::uint8_t { Queued, Downloading, Ready, Removed, Failed, Cancelled, Reset };

// The payload of "mini:offline". The optional keys are left out when they do not apply.
struct OfflineEvent {
    std::uint32_t lineup_id = 0; // 0 in "reset"
    OfflineEventState state = OfflineEventState::Queued;
    std::optional<std::uint32_t> done; // "downloading"
    std::optional<std::uint32_t> total; // "downloading"
    std::optional<std::string> error; // "failed"
    std::optional<OfflineEntry> entry; // "ready"
    std::uint64_t count = 0;
    std::uint64_t queued = 0;
    std::uint64_t total_bytes = 0;
};

// The reply of reading a stored detail back: the entry and the stored lineup JSON.
struct OfflineDetail {
    OfflineEntry entry;
    JsonValue lineup;
};

// One published lineup, as the pages list them for reconciling.
struct Published {
    std::uint32_t id = 0;
    std::string updated_at_iso;
    bool operator==(Published const&) const = default;
};

Result<OfflineEntry> read_offline_entry(JsonValue const& value);
Result<StoredImage> read_stored_image(JsonValue const& value);
Result<Origin> read_origin(JsonValue const& value);

// The compact writers of replies and payloads: keys in declared order.
void write_offline_entry(JsonWriter& writer, OfflineEntry const& entry);
std::string write_offline_status(OfflineStatus const& status);
std::string write_offline_event(OfflineEvent const& event);

// The entry as a value tree. Value trees are written with the keys of every object in ascending byte
// order: the index file and the detail reply.
JsonValue offline_entry_to_value(OfflineEntry const& entry);
void write_value_tree(JsonWriter& writer, JsonValue const& value);
std::string write_offline_detail(OfflineDetail const& detail);

// The entries of an index file that the store keeps, in the file's order: unreadable and invalid
// entries are dropped one by one, and of two entries with one id the first stays.
std::vector<OfflineEntry> accept_index_entries(JsonValue const& entries);

}

namespace kavrion::records {

template<>
struct RecordForm<offline::StoredImage> {
    static constexpr std::string_view name = "StoredImage";
    static constexpr UnknownKeys unknown_keys = UnknownKeys::Skip;
    static constexpr auto fields = std::tuple {
        field("index", &offline::StoredImage::index),
        field("bytes", &offline::StoredImage::bytes),
        field("mime", &offline::StoredImage::mime),
    };
};

template<>
struct RecordForm<offline::OfflineEntry> {
    using E = offline::OfflineEntry;
    static constexpr std::string_view name = "OfflineEntry";
    static constexpr UnknownKeys unknown_keys = UnknownKeys::Skip;
    static constexpr auto fields = std::tuple {
        field("id", &E::id),
        field("origin", &E::origin),
        field("title", &E::title),
        field("mapId", &E::map_id),
        field("agentId", &E::agent_id),
        field("abilityId", &E::ability_id),
        field("side", &E::side),
        field("site", &E::site, Presence::OmittedWhenEmpty),
        field("contentType", &E::content_type),
        field("updatedAtIso", &E::updated_at_iso),
        field("images", &E::images),
        field("preview", &E::preview, Presence::OmittedWhenEmpty),
        field("bytes", &E::bytes),
        field("detailBytes", &E::detail_bytes, Presence::Defaulted),
        field("savedAt", &E::saved_at),
        field("openedAt", &E::opened_at),
    };
};

template<>
struct RecordForm<offline::ActiveDownload> {
    static constexpr std::string_view name = "ActiveDownload";
    static constexpr UnknownKeys unknown_keys = UnknownKeys::Skip;
    static constexpr auto fields = std::tuple {
        field("lineupId", &offline::ActiveDownload::lineup_id),
        field("done", &offline::ActiveDownload::done),
        field("total", &offline::ActiveDownload::total),
    };
};

template<>
struct RecordForm<offline::OfflineStatus> {
    using S = offline::OfflineStatus;
    static constexpr std::string_view name = "OfflineStatus";
    static constexpr UnknownKeys unknown_keys = UnknownKeys::Skip;
    static constexpr auto fields = std::tuple {
        field("available", &S::available),
        field("entries", &S::entries),
        field("queue", &S::queue),
        field("active", &S::active),
        field("totalBytes", &S::total_bytes),
        field("limitBytes", &S::limit_bytes),
    };
};

template<>
struct EnumForm<offline::OfflineEventState> {
    static constexpr std::array<std::string_view, 7> texts { "queued", "downloading", "ready", "removed", "failed",
        "cancelled", "reset" };
};

template<>
struct RecordForm<offline::OfflineEvent> {
    using V = offline::OfflineEvent;
    static constexpr std::string_view name = "OfflineEvent";
    static constexpr UnknownKeys unknown_keys = UnknownKeys::Skip;
    static constexpr auto fields = std::tuple {
        field("lineupId", &V::lineup_id),
        field("state", &V::state),
        field("done", &V::done, Presence::OmittedWhenEmpty),
        field("total", &V::total, Presence::OmittedWhenEmpty),
        field("error", &V::error, Presence::OmittedWhenEmpty),
        field("entry", &V::entry, Presence::OmittedWhenEmpty),
        field("count", &V::count),
        field("queued", &V::queued),
        field("totalBytes", &V::total_bytes),
    };
};

// Any key besides these two fails an item, and with it the whole list.
template<>
struct RecordForm<offline::Published> {
    static constexpr std::string_view name = "Published";
    static constexpr auto fields = std::tuple {
        field("id", &offline::Published::id),
        field("updatedAtIso", &offline::Published::updated_at_iso, Presence::Defaulted),
    };
};

}
