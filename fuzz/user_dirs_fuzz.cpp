// user-dirs.dirs texts as a user's configuration may hold them: whatever the text, a folder found is
// absolute and holds no NUL, and without a home folder none is taken from "$HOME".
#include "platform/folders/user_dirs.h"
#include "round_trip.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace kavrion;
    std::string_view const input(reinterpret_cast<char const*>(data), size);
    std::filesystem::path const home = "/home/user";
    for (auto const& given_home : { std::optional(home), std::optional<std::filesystem::path>() }) {
        auto const folder = folders::user_dir_entry(input, "DOWNLOAD", given_home);
        if (!folder)
            continue;
        auto const text = folder->string();
        if (!folder->is_absolute())
            fuzz::fault("a folder that is not absolute", text);
        if (text.find('\0') != std::string::npos)
            fuzz::fault("a folder with a NUL", text);
        if (!given_home && !text.starts_with('/'))
            fuzz::fault("a folder below a home that is not known", text);
    }
    return 0;
}
