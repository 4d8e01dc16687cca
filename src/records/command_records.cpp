#include "records/api_records.h"
#include "records/desktop_preferences.h"
#include "records/record_io.h"
#include "records/workspace_records.h"

namespace kavrion::records {

Result<Bounds> bounds_from_arg(std::string_view command, std::string_view key, JsonValue const& arguments)
{
    return read_command_argument<Bounds>(command, key, arguments);
}

Result<std::optional<EntryMode>> entry_mode_from_arg(
    std::string_view command, std::string_view key, JsonValue const& arguments)
{
    return read_command_argument<std::optional<EntryMode>>(command, key, arguments);
}

std::string workspace_location_to_json(WorkspaceLocation const& location) { return write_record_compact(location); }

JsonValue serialize_workspace_summary(WorkspaceSummary const& summary) { return to_json_value(summary); }

Result<ApiRequest> api_request_from_arg(std::string_view command, std::string_view key, JsonValue const& arguments)
{
    return read_command_argument<ApiRequest>(command, key, arguments);
}

std::string api_response_to_json(ApiResponse const& response) { return write_record_compact(response); }

Result<DesktopPreferences> desktop_preferences_from_arg(
    std::string_view command, std::string_view key, JsonValue const& arguments)
{
    return read_command_argument<DesktopPreferences>(command, key, arguments);
}

Result<DesktopPreferences> desktop_preferences_from_text(std::string_view text)
{
    return read_record_text<DesktopPreferences>(text);
}

}
