// The real client after a sign-in typed into its gate: the password is nowhere in its process's
// memory but in the web engine's own records: of the message as the page posted it, and of the
// password field's text, which the engine hands from the page to the window with every change of
// the field for the input method. The sanitizer's allocator keeps freed blocks as they were, so a
// copy that was given back unwiped is still found.

#include "gui/signed_in_client.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace kavrion::testing;
using namespace kavrion::testing::signed_in;

namespace {

// The sanitizer's shadow of x86-64 Linux: its own bookkeeping, terabytes of address space.
constexpr std::uintptr_t shadow_begin = 0x7fff8000;
constexpr std::uintptr_t shadow_end = 0x10007fff8000;
constexpr std::size_t chunk_bytes = 1 << 20;

// The page's bridge posts its frame key, 32 hexadecimal digits, and then the call.
constexpr std::string_view call_start = R"({"cmd":"api_request")";
constexpr std::size_t frame_key_length = 32;
constexpr std::size_t longest_call_before_password = 1024;
constexpr std::size_t shown_before_copy = 160;

struct Range {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
};

// The process's readable mappings, outside the shadow.
std::vector<Range> readable_ranges(pid_t pid)
{
    std::vector<Range> ranges;
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);) {
        std::istringstream fields(line);
        std::string addresses;
        std::string permissions;
        fields >> addresses >> permissions;
        auto const dash = addresses.find('-');
        Range const range { std::stoull(addresses.substr(0, dash), nullptr, 16),
            std::stoull(addresses.substr(dash + 1), nullptr, 16) };
        bool const shadow = range.end > shadow_begin && range.end <= shadow_end;
        if (permissions.starts_with('r') && !shadow)
            ranges.push_back(range);
    }
    return ranges;
}

class ProcessMemory {
public:
    explicit ProcessMemory(pid_t pid)
        : m_pid(pid)
        , m_memory(::open(("/proc/" + std::to_string(pid) + "/mem").c_str(), O_RDONLY | O_CLOEXEC))
        , m_pagemap(::open(("/proc/" + std::to_string(pid) + "/pagemap").c_str(), O_RDONLY | O_CLOEXEC))
    {
    }
    ProcessMemory(ProcessMemory const&) = delete;
    ProcessMemory& operator=(ProcessMemory const&) = delete;
    ~ProcessMemory()
    {
        for (int const file : { m_memory, m_pagemap }) {
            if (file >= 0)
                ::close(file);
        }
    }

    bool is_open() const { return m_memory >= 0 && m_pagemap >= 0; }

    std::string read(std::uintptr_t at, std::size_t size) const
    {
        std::string bytes(size, '\0');
        auto const got = ::pread(m_memory, bytes.data(), size, static_cast<off_t>(at));
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return bytes;
    }

    // Where the needle begins, anywhere in the readable memory.
    std::vector<std::uintptr_t> find(std::string_view needle) const
    {
        std::vector<std::uintptr_t> found;
        for (auto const& range : readable_ranges(m_pid)) {
            for (auto const& run : present_runs(range)) {
                for (std::uintptr_t at = run.begin; at < run.end; at += chunk_bytes) {
                    auto const bytes
                        = read(at, std::min<std::uintptr_t>(chunk_bytes + needle.size() - 1, run.end - at));
                    for (auto hit = bytes.find(needle); hit != std::string::npos && hit < chunk_bytes;
                         hit = bytes.find(needle, hit + 1))
                        found.push_back(at + hit);
                }
            }
        }
        return found;
    }

    // Whether the bytes at `at` belong to the message as the page posted it: the engine keeps its
    // own record of that (the script value, its copy for the C API, the buffer it was received in),
    // which the client can neither reach nor wipe.
    bool inside_posted_message(std::uintptr_t at) const
    {
        auto const from = at - std::min(at, std::uintptr_t { longest_call_before_password });
        auto const before = read(from, at - from);
        auto const call = before.rfind(call_start);
        if (call == std::string::npos || call < frame_key_length)
            return false;
        auto const key = std::string_view(before).substr(call - frame_key_length, frame_key_length);
        return std::ranges::all_of(key, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    }

    // Whether the bytes at `at`, as long as the password, are the engine's copy of the field's text,
    // which it writes in one of three forms, each behind its own header: in the message that carries
    // the field's state (a 32-bit length and a flag for 8-bit text), in a string of the engine (a
    // pointer to the text and 32 bits of hash and flags; the length before them is overwritten once
    // the string is freed) and in the UTF-8 copy handed to the input method (a 64-bit length behind a
    // count of holders). A C++ string of the client's own also stands behind its 64-bit length, but
    // behind a pointer to its text too.
    bool inside_field_state(std::uintptr_t at, std::size_t length) const
    {
        constexpr std::size_t header_bytes = 16;
        if (at < header_bytes)
            return false;
        auto const header = read(at - header_bytes, header_bytes);
        if (header.size() != header_bytes)
            return false;
        // The value that begins `back` bytes before the text.
        auto const before = [&]<typename Value>(std::size_t back, Value) {
            Value value {};
            std::memcpy(&value, header.data() + header_bytes - back, sizeof value);
            return static_cast<std::uint64_t>(value);
        };
        bool const in_message = before(5, std::uint32_t {}) == length && before(1, std::uint8_t {}) == 1;
        bool const engine_string = before(12, std::uint64_t {}) == at;
        bool const input_method_copy
            = before(8, std::uint64_t {}) == length && before(16, std::uint64_t {}) != at;
        return in_message || engine_string || input_method_copy;
    }

    // The bytes before `at`, those outside printable ASCII as dots: whose copy it is.
    std::string printable_before(std::uintptr_t at) const
    {
        auto const from = at - std::min(at, std::uintptr_t { shown_before_copy });
        auto text = read(from, at - from);
        std::ranges::replace_if(text, [](char c) { return c < ' ' || c > '~'; }, '.');
        return text;
    }

private:
    // The parts of the range whose pages are in memory or swapped out: reading the rest would only
    // fill in zeros, gigabytes of them in the engine's reservations.
    std::vector<Range> present_runs(Range const& range) const
    {
        constexpr std::uint64_t present = std::uint64_t { 1 } << 63;
        constexpr std::uint64_t swapped = std::uint64_t { 1 } << 62;
        auto const page_bytes = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        std::size_t const pages = (range.end - range.begin) / page_bytes;
        std::vector<std::uint64_t> entries(pages);
        auto const offset = static_cast<off_t>(range.begin / page_bytes * sizeof(std::uint64_t));
        auto const got = ::pread(m_pagemap, entries.data(), pages * sizeof(std::uint64_t), offset);
        entries.resize(got > 0 ? static_cast<std::size_t>(got) / sizeof(std::uint64_t) : 0);
        std::vector<Range> runs;
        for (std::size_t page = 0; page < entries.size(); ++page) {
            if (!(entries[page] & (present | swapped)))
                continue;
            std::uintptr_t const at = range.begin + page * page_bytes;
            if (!runs.empty() && runs.back().end == at)
                runs.back().end += page_bytes;
            else
                runs.push_back({ at, at + page_bytes });
        }
        return runs;
    }

    pid_t m_pid;
    int m_memory;
    int m_pagemap;
};

using ClientMemory = SignedInClient;

}

TEST_F(ClientMemory, NoCopyOfThePasswordIsLeftAfterASignIn)
{
    std::unique_ptr<ChildProcess> client;
    ASSERT_TRUE(start_signed_in(client));

    ProcessMemory const memory(client->pid());
    ASSERT_TRUE(memory.is_open());
    ASSERT_FALSE(memory.find(title).empty()) << "the scan does not see the client's memory";
    auto const password = sample_account_field("password");
    // The command's task may still be ending.
    std::vector<std::uintptr_t> copies;
    EXPECT_TRUE(eventually([&] {
        copies.clear();
        for (auto const at : memory.find(password)) {
            if (!memory.inside_posted_message(at) && !memory.inside_field_state(at, password.size()))
                copies.push_back(at);
        }
        return copies.empty();
    })) << copies.size()
        << " copies left, the first at 0x" << std::hex << copies.front() << " after \""
        << memory.printable_before(copies.front()) << '"';
}
