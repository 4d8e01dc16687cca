#pragma once

// The public lineup data shared with the assistant's page tests (tests/fixtures/public_lineups).

#include "records/json_value.h"

#include <fstream>
#include <sstream>
#include <string>

namespace kavrion::testing {

inline std::string public_lineup_fixture_text(std::string const& name)
{
    std::ifstream file(std::string(KAVRION_PUBLIC_LINEUP_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline records::JsonValue public_lineup_fixture(std::string const& name)
{
    return records::parse_json_value(public_lineup_fixture_text(name)).value();
}

}
