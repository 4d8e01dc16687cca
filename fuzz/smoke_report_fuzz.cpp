// The smoke self-check's report as the process reads it back to choose its exit code: whatever the
// file holds, the code is 0 or 1, and 0 only for a JSON object whose "passed" is the boolean true.
#include "main/smoke_report.h"
#include "records/json_value.h"
#include "round_trip.h"

#include <cstddef>
#include <cstdint>

using namespace kavrion;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const report(reinterpret_cast<char const*>(data), size);
    int const code = smoke_exit_code_of_text(report);
    if (code != 0 && code != 1)
        fuzz::fault("an exit code other than 0 or 1", report);
    if (code == 0) {
        auto const parsed = records::parse_json_value(report);
        auto const passed
            = parsed && parsed->is_object() ? parsed->find("passed") : records::JsonValue::const_iterator();
        if (!parsed || !parsed->is_object() || passed == parsed->end() || *passed != true)
            fuzz::fault("passed without \"passed\": true", report);
    }
    return 0;
}
