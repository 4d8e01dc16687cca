// Mount tables as the kernel writes them, and paths through the drives they give: the root is
// always C:, letters follow in order up to Z:, and a path converted to Windows and back converts
// to the same Windows path again. The whole input is also tried as a Windows path.
#include "platform/drives/drive_map.h"
#include "round_trip.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace kavrion;
    std::string_view const input(reinterpret_cast<char const*>(data), size);
    auto const mounts = drives::parse_mountinfo(input);
    auto const map = drives::assign_drive_letters(mounts, [](std::string const&) { return true; });
    if (map.empty() || map.front().letter != 'C' || map.front().folder != "/")
        fuzz::fault("the root is not C:", input);
    for (std::size_t index = 1; index < map.size(); ++index) {
        if (map[index].letter != map[index - 1].letter + 1 || map[index].letter > 'Z')
            fuzz::fault("letters out of order", input);
    }
    for (auto const& drive : map) {
        auto const windows = drives::windows_path_on(map, drive.folder);
        auto const local = windows ? drives::local_path_on(map, *windows) : std::nullopt;
        if (local && drives::windows_path_on(map, *local) != windows)
            fuzz::fault("a path that does not convert back", drive.folder);
    }
    if (auto const local = drives::local_path_on(map, input); local && !local->starts_with('/'))
        fuzz::fault("a local path that is not absolute", *local);
    return 0;
}
