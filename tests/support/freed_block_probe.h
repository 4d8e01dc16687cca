#pragma once

// Linking freed_block_probe.cpp into a test program replaces its global allocation functions:
// while a probe is armed, every block given back is searched for the probe's bytes before it goes.
// One probe at a time; blocks freed by other threads meanwhile are searched too.

#include <cstddef>
#include <string_view>

namespace kavrion::testing {

class FreedBlockProbe {
public:
    explicit FreedBlockProbe(std::string_view needle); // at most 64 bytes
    FreedBlockProbe(FreedBlockProbe const&) = delete;
    FreedBlockProbe& operator=(FreedBlockProbe const&) = delete;
    ~FreedBlockProbe();

    std::size_t blocks_freed() const; // shows that the probe saw anything at all
    std::size_t blocks_holding_needle() const;
};

}
