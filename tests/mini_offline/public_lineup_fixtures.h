#pragma once

// The public lineup replies that the page tests read too (tests/fixtures/public_lineups).

#include "records/json_value.h"
#include "support/file_text.h"

#include <filesystem>
#include <string>

namespace kavrion::testing {

inline std::string public_lineup_fixture_text(std::string const& name)
{
    return file_text(std::filesystem::path(KAVRION_PUBLIC_LINEUP_FIXTURES) / name);
}

inline records::JsonValue public_lineup_fixture(std::string const& name)
{
    return records::parse_json_value(public_lineup_fixture_text(name)).value();
}

}
