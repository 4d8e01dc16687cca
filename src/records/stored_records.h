#pragma once

#include "common/result.h"
#include "records/record_form.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::records {

// The login session of the service, kept across restarts. The token is a secret: its owner
// zeroes every copy when done with it.
struct Session {
    std::string token;
    std::int64_t expires_at = 0; // Unix seconds
};

// A power-plan switch that can be undone, written before the plan is switched.
struct PowerJournal {
    std::uint8_t version = 0;
    std::string previous_scheme_id;
    std::string previous_scheme_name;
    std::string target_scheme_id;
    std::uint64_t created_at_ms = 0; // Unix milliseconds
    bool operator==(PowerJournal const&) const = default;
};

template<>
struct RecordForm<Session> {
    static constexpr std::string_view name = "Session";
    static constexpr auto fields = std::tuple {
        field("token", &Session::token), field("expires_at", &Session::expires_at), // the one stored key in snake_case
    };
};

template<>
struct RecordForm<PowerJournal> {
    static constexpr std::string_view name = "PowerJournal";
    static constexpr auto fields = std::tuple {
        field("version", &PowerJournal::version),
        field("previousSchemeId", &PowerJournal::previous_scheme_id),
        field("previousSchemeName", &PowerJournal::previous_scheme_name),
        field("targetSchemeId", &PowerJournal::target_scheme_id),
        field("createdAtMs", &PowerJournal::created_at_ms),
    };
};

// JSON null is a stored "no session".
Result<std::optional<Session>> session_from_text(std::string_view text);
std::string session_to_json(Session const& session);

Result<PowerJournal> power_journal_from_text(std::string_view text);
std::string power_journal_to_json(PowerJournal const& journal);

}
