/*
 * Measures the memory of a process and all of its descendants from /proc. process_tree_memory
 * reads the stat of every numeric /proc entry, gathers the root and then its descendants
 * generation by generation, orders them by start time, and reads each one's Rss and Pss from
 * smaps_rollup. total_memory then sums that list, keeping only the first given number of web
 * processes. A process whose stat cannot be read is left out, and one whose rollup cannot be read
 * counts as zero.
 */
#include "process_memory.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <tuple>

namespace kavrion::bench {

namespace {

    struct Stat {
        pid_t pid = 0;
        pid_t parent = 0;
        // The process start time, in clock ticks since boot, as the kernel gives it.
        unsigned long long started = 0;
        std::string name;
    };

    // The command name sits in parentheses and may hold spaces: the fields after it are counted
    // from the last ')'.
    bool read_stat(std::filesystem::path const& folder, Stat& stat)
    {
        std::ifstream file(folder / "stat");
        std::string line;
        if (!std::getline(file, line))
            return false;
        auto const open = line.find('(');
        auto const close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open)
            return false;
        // atoi stops at the space before "(", so it reads just the leading pid.
        stat.pid = std::atoi(line.c_str());
        stat.name = line.substr(open + 1, close - open - 1);
        // Adding 2 skips the ')' and the space after it, so the first word left is the state
        // field.
        std::istringstream rest(line.substr(close + 2));
        std::string field;
        // state ppid ... starttime is the 20th field after the name
        for (int index = 1; index <= 20 && rest >> field; ++index) {
            if (index == 2)
                stat.parent = std::atoi(field.c_str());
            else if (index == 20)
                stat.started = std::strtoull(field.c_str(), nullptr, 10);
        }
        return true;
    }

    // After its first line, which names the address range, each line is "<Key>: <size> kB".
    void read_rollup(pid_t pid, ProcessMemory& memory)
    {
        std::ifstream file("/proc/" + std::to_string(pid) + "/smaps_rollup");
        std::string line;
        while (std::getline(file, line)) {
            std::istringstream words(line);
            std::string key;
            double kilobytes = 0;
            // The first line's second word is not a number, so it fails here and is skipped. Lines
            // with other keys are read but ignored.
            if (!(words >> key >> kilobytes))
                continue;
            if (key == "Rss:")
                memory.rss_mb = kilobytes / 1024;
            else if (key == "Pss:")
                memory.pss_mb = kilobytes / 1024;
        }
    }

}

std::vector<ProcessMemory> process_tree_memory(pid_t root)
{
    std::vector<Stat> all;
    for (auto const& entry : std::filesystem::directory_iterator("/proc")) {
        auto const name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        Stat stat;
        if (read_stat(entry.path(), stat))
            all.push_back(stat);
    }
    std::vector<Stat> tree;
    for (auto const& stat : all) {
        if (stat.pid == root)
            tree.push_back(stat);
    }
    // Indexing rather than iterating, because push_back may reallocate tree while it grows. Each
    // child found is appended, and its own children are found when the index reaches it. If the
    // root is missing, tree stays empty.
    for (std::size_t index = 0; index < tree.size(); ++index) {
        for (auto const& stat : all) {
            if (stat.parent == tree[index].pid)
                tree.push_back(stat);
        }
    }
    // Started in the same clock tick: the lower process id came first.
    std::sort(tree.begin(), tree.end(),
        [](Stat const& a, Stat const& b) { return std::tie(a.started, a.pid) < std::tie(b.started, b.pid); });
    std::vector<ProcessMemory> memory;
    for (auto const& stat : tree) {
        // The kernel cuts the command name to 15 characters, which is why the comparison is with
        // "WebKitWebProces".
        ProcessMemory entry { .pid = stat.pid, .started = stat.started, .web_process = stat.name == "WebKitWebProces" };
        read_rollup(stat.pid, entry);
        memory.push_back(entry);
    }
    return memory;
}

MemoryTotal total_memory(std::vector<ProcessMemory> const& tree, std::size_t web_processes)
{
    MemoryTotal total;
    std::size_t seen = 0;
    for (auto const& process : tree) {
        // Because of the &&, seen counts only web processes. Every other process is summed, but
        // only the first web_processes web processes in start order are. With 1, the first web
        // process counts and any later one is dropped.
        if (process.web_process && seen++ >= web_processes)
            continue;
        total.rss_mb += process.rss_mb;
        total.pss_mb += process.pss_mb;
    }
    return total;
}

}
