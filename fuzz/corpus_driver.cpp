// Replays a fuzz target's committed inputs, as libFuzzer would on start-up, in a build without
// libFuzzer: the target's corpus becomes a regression test that runs under the sanitizers on every
// test run. A broken promise aborts, which fails the test.
//     <target> <folder>...
#include "support/file_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size);

int main(int argc, char** argv)
{
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        for (auto const& entry : std::filesystem::directory_iterator(argv[i])) {
            if (entry.is_regular_file())
                inputs.push_back(entry.path());
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs in the folders given\n");
        return 1;
    }
    std::ranges::sort(inputs);
    LLVMFuzzerTestOneInput(nullptr, 0); // libFuzzer always tries the empty input first
    for (auto const& input : inputs) {
        std::string const bytes = kavrion::testing::file_text(input);
        std::printf("%s\n", input.filename().c_str());
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(reinterpret_cast<std::uint8_t const*>(bytes.data()), bytes.size());
    }
    std::printf("%zu inputs passed\n", inputs.size());
    return 0;
}
