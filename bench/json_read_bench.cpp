// Reading a large JSON document into records with our strict reader, against nlohmann::json::parse
// on the same text. Goal: ours is not slower.

#include "lineup_document.h"
#include "quick_run.h"
#include "records/record_io.h"
#include "timing.h"

#include <cstdio>
#include <nlohmann/json.hpp>

using namespace kavrion;
using kavrion::bench::Lineup;

int main()
{
    // A fixed-seed document of at least 4 MiB, so every run times the same text.
    std::string const document = bench::lineup_document(4 * 1024 * 1024);
    auto const check = records::read_record_text<std::vector<Lineup>>(document);
    // Reading and then writing compactly must reproduce the text byte for byte, which shows every
    // field was read before any timing starts.
    if (!check || records::write_record_compact(*check) != document) {
        std::fprintf(stderr, "json_read_bench: the document does not read back as itself\n");
        return 1;
    }

    std::size_t read_count = 0;
    std::size_t parsed_count = 0;
    // Each timed lambda keeps its count outside itself, so the counts can be checked against the
    // verified read once timing is done.
    bool const met = bench::compare_throughput(
        "json_read_bench: " + std::to_string(check->size()) + " lineups", document.size(),
        "read_record_text into records",
        [&] { read_count = records::read_record_text<std::vector<Lineup>>(document)->size(); }, "nlohmann::json::parse",
        [&] { parsed_count = nlohmann::json::parse(document).size(); });
    // For a top-level array, nlohmann's size() is its element count, so all three counts must
    // agree.
    if (read_count != check->size() || parsed_count != check->size()) {
        std::fprintf(stderr, "json_read_bench: the readers disagree on the number of records\n");
        return 1;
    }
    return bench::exit_code_for(met);
}
