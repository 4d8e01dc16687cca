/*
 * Writes the peripheral scan reply as compact JSON, and turns single items into values for larger
 * replies.
 */
#include "records/peripheral_records.h"

#include "records/record_io.h"

namespace kavrion::records {

std::string peripheral_report_to_json(PeripheralReport const& report) { return write_record_compact(report); }

JsonValue serialize_peripheral_item(PeripheralItem const& item) { return to_json_value(item); }

}
