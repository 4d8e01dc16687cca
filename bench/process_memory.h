#pragma once

// The memory of a process and of every process it started, read from /proc (root reads them all).

#include <sys/types.h>
#include <vector>

namespace kavrion::bench {

struct ProcessMemory {
    pid_t pid = 0;
    unsigned long long started = 0; // clock ticks after boot, from /proc/<pid>/stat
    bool web_process = false; // a web engine's page process
    double rss_mb = 0;
    double pss_mb = 0;
};

// The process and its descendants, in the order they were started.
std::vector<ProcessMemory> process_tree_memory(pid_t root);

struct MemoryTotal {
    double rss_mb = 0;
    double pss_mb = 0;
};

// Summed over the tree, leaving out the web processes started after the first `web_processes` of them.
MemoryTotal total_memory(std::vector<ProcessMemory> const& tree, std::size_t web_processes);

}
