/*
 * Maps a smoke-test JSON report, read from a file or given as text, to a process exit code.
 */
#include "main/smoke_report.h"

#include "platform/files/regular_file.h"
#include "records/json_value.h"

namespace kavrion {

namespace {
    constexpr std::size_t max_report_bytes = 16 * 1024 * 1024;
}

int smoke_exit_code(std::filesystem::path const& report)
{
    auto const read = files::read_file_bounded(report, max_report_bytes);
    if (!read.ok())
        return 1;
    return smoke_exit_code_of_text(read.bytes);
}

int smoke_exit_code_of_text(std::string_view report)
{
    auto const parsed = records::parse_json_value(report);
    if (!parsed || !parsed->is_object())
        return 1;
    auto const passed = parsed->find("passed");
    // Only a real boolean true counts. A value of "true" as a string or 1 gives exit code 1, as
    // does a missing key or a top-level array.
    bool const success = passed != parsed->end() && passed->is_boolean() && passed->get<bool>();
    return success ? 0 : 1;
}

}
