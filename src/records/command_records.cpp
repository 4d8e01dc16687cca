/*
 * Thin entry points that turn workspace, API and preference records into compact JSON text or a
 * JSON value, or read desktop preferences from text, all through the generic record readers and
 * writers.
 */
#include "records/api_records.h"
#include "records/desktop_preferences.h"
#include "records/record_io.h"
#include "records/workspace_records.h"

namespace kavrion::records {

std::string workspace_location_to_json(WorkspaceLocation const& location) { return write_record_compact(location); }

JsonValue serialize_workspace_summary(WorkspaceSummary const& summary) { return to_json_value(summary); }

std::string api_response_to_json(ApiResponse const& response) { return write_record_compact(response); }

Result<DesktopPreferences> desktop_preferences_from_text(std::string_view text)
{
    return read_record_text<DesktopPreferences>(text);
}

}
