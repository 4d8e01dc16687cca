/*
 * Serialises DesktopStatus compactly through its record form.
 */
#include "desktop/desktop_status.h"

#include "records/record_io.h"

namespace kavrion {

std::string desktop_status_json(DesktopStatus const& status) { return records::write_record_compact(status); }

}
