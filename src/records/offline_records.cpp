/*
 * Thin entry points for the offline store's records. The readers fill records from values that are
 * already parsed, using the generic record reader. The writers emit compact JSON with keys in
 * declared order. The detail reply is built as a value tree, so every object key in it is written
 * in sorted order, including the keys inside the stored lineup.
 */
#include "records/offline_records.h"

#include "records/record_io.h"

namespace kavrion::records::offline {

Result<OfflineEntry> read_offline_entry(JsonValue const& value) { return read_record_argument<OfflineEntry>(value); }

Result<StoredImage> read_stored_image(JsonValue const& value) { return read_record_argument<StoredImage>(value); }

Result<Origin> read_origin(JsonValue const& value) { return read_record_argument<Origin>(value); }

void write_offline_entry(JsonWriter& writer, OfflineEntry const& entry) { write_value(writer, entry); }

std::string write_offline_status(OfflineStatus const& status) { return write_record_compact(status); }

std::string write_offline_event(OfflineEvent const& event) { return write_record_compact(event); }

JsonValue offline_entry_to_value(OfflineEntry const& entry) { return to_json_value(entry); }

void write_value_tree(JsonWriter& writer, JsonValue const& value) { write_any(writer, value, MemberOrder::ByKey); }

std::string write_offline_detail(OfflineDetail const& detail)
{
    JsonValue reply = JsonValue::object();
    // The entry goes to compact text and back into a value, so that the whole reply, entry
    // included, is written with sorted keys.
    reply["entry"] = offline_entry_to_value(detail.entry);
    reply["lineup"] = detail.lineup;
    JsonWriter writer;
    write_value_tree(writer, reply);
    return writer.take();
}

}
