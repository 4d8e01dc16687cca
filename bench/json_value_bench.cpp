// Parsing JSON into a generic value (the path of every command's arguments) with parse_json_value,
// against nlohmann::json::parse: on the lineup document, and on one object with very many members,
// which must not cost more than linear time. Goal: ours is not slower on either.

#include "lineup_document.h"
#include "quick_run.h"
#include "records/record_io.h"
#include "timing.h"

#include <cstdio>
#include <nlohmann/json.hpp>

using namespace kavrion;

namespace {

std::string wide_object(std::size_t size)
{
    std::string text = "{";
    for (std::size_t i = 0; text.size() < size; ++i)
        text += (i > 0 ? ",\"member " : "\"member ") + std::to_string(i) + "\":" + std::to_string(i * 7);
    text += '}';
    return text;
}

bool compare(std::string_view title, std::string const& text)
{
    std::size_t ours = 0;
    std::size_t theirs = 0;
    bool const met = bench::compare_throughput(
        title, text.size(), "parse_json_value", [&] { ours = records::parse_json_value(text)->size(); },
        "nlohmann::json::parse", [&] { theirs = nlohmann::json::parse(text).size(); });
    if (ours != theirs) {
        std::fprintf(stderr, "json_value_bench: the parsers disagree on the size of the value\n");
        return false;
    }
    return met;
}

}

int main()
{
    constexpr std::size_t size = 4 * 1024 * 1024;
    bool const lineups = compare("json_value_bench: lineup document", bench::lineup_document(size));
    bool const wide = compare("json_value_bench: one object with many members", wide_object(size));
    return bench::exit_code_for(lineups && wide);
}
