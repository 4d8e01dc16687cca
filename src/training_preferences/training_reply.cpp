/*
 * Turns the query script's JSON reply into TrainingPreferences and writes them out again as JSON.
 * The reply is size-capped, parsed as a QueryResult, and its state mapped to a reason. Saved
 * values are range-checked again with the script's inclusive bounds, and a value out of range is
 * dropped instead of failing the whole reply.
 */
#include "training_preferences/training_reply.h"

#include "records/number_text.h"
#include "records/query_result.h"
#include "records/record_io.h"

#include <cmath>

namespace kavrion::training_preferences {

namespace {

    struct Range {
        double low;
        double high;
    };
    constexpr Range dpi_range { 100, 3200 };
    constexpr Range sensitivity_range { 0.001, 10 };

    // NaN and infinities fail isfinite. The bounds are inclusive, so dpi 100 and 3200 are kept
    // while 3200.5 is dropped.
    std::optional<double> within(std::optional<double> value, Range range)
    {
        if (!value || !std::isfinite(*value) || *value < range.low || *value > range.high)
            return std::nullopt;
        return value;
    }

    constexpr std::string_view state_saved = "saved";
    constexpr std::string_view state_missing = "missing";
    constexpr std::string_view state_blocked = "blocked";

    std::string number_or_null(std::optional<double> value) { return value ? records::format_f64(*value) : "null"; }

    std::string text_or_null(std::optional<std::string> const& text)
    {
        return text ? records::write_record_compact(*text) : "null";
    }

}

TrainingPreferences unavailable_preferences(std::string_view reason)
{
    return { .source = std::string(source_unavailable), .reason = std::string(reason) };
}

TrainingPreferences parse_training_query_reply(std::string_view text)
{
    // Checked before parsing: a reply longer than 1024 bytes is unusable and is not read.
    if (text.size() > max_query_reply_bytes)
        return unavailable_preferences(training_reason::unusable);
    auto const result = records::read_record_text<records::QueryResult>(text);
    if (!result)
        return unavailable_preferences(training_reason::unusable);
    if (result->state == state_blocked)
        return unavailable_preferences(training_reason::changed);
    if (result->state == state_missing)
        return unavailable_preferences(training_reason::never_saved);
    // Any other state, including the script's "invalid", is unusable.
    if (result->state != state_saved)
        return unavailable_preferences(training_reason::unusable);
    TrainingPreferences saved { .dpi = within(result->dpi, dpi_range),
        .sensitivity = within(result->sensitivity, sensitivity_range),
        .source = std::string(source_saved) };
    // A saved reply whose values are both absent or out of range, for example dpi 50 with no
    // sensitivity, is unusable.
    if (!saved.dpi && !saved.sensitivity)
        return unavailable_preferences(training_reason::unusable);
    return saved;
}

std::string serialize_training_preferences(TrainingPreferences const& preferences)
{
    // Built by concatenation, with absent values written as null. An unavailable result gives
    // {"dpi":null,"sensitivity":null,"source":"unavailable","reason":...}, with source and reason
    // written as JSON strings.
    return R"({"dpi":)" + number_or_null(preferences.dpi) + R"(,"sensitivity":)"
        + number_or_null(preferences.sensitivity) + R"(,"source":)" + records::write_record_compact(preferences.source)
        + R"(,"reason":)" + text_or_null(preferences.reason) + "}";
}

}
