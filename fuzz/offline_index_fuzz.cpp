// Offline index files as a disk might hold them. Whatever the bytes, the store starts with entries
// that keep every rule of an index entry, or empty with the file put aside; and the entries it kept
// are written and read back unchanged.
#include "mini_offline/offline_index.h"
#include "mini_offline/store_layout.h"
#include "platform/files/linux_files.h"
#include "round_trip.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <set>

namespace {

using namespace kavrion;
using namespace kavrion::fuzz;
using records::offline::OfflineEntry;
using records::offline::StoredImage;

// Both loads take this fixed clock, so the put-aside name that unread_index_path builds from it is
// the same on every input.
constexpr std::uint64_t now_ms = 1'700'000'000'000;

// One store folder for the whole run, removed when it ends.
std::filesystem::path const& root()
{
    // A function-local static is built on the first call, and its destructor removes the folder
    // when the program exits; mkdtemp fills in the XXXXXX of pattern in place.
    static struct Folder {
        std::filesystem::path path;
        Folder()
        {
            std::string pattern = (std::filesystem::temp_directory_path() / "kavrion-fuzz-XXXXXX").string();
            path = ::mkdtemp(pattern.data());
        }
        ~Folder()
        {
            // The error_code overload keeps a failed removal at exit from throwing.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } const made;
    return made.path;
}

bool storable(StoredImage const& image)
{
    // The size must lie in 1..image_limit_bytes inclusive, so a zero-byte image fails, and the
    // type must appear exactly once in the allowed list.
    return image.bytes >= 1 && image.bytes <= records::offline::image_limit_bytes
        && std::ranges::count(records::offline::stored_image_types, image.mime) == 1;
}

void check_entry(OfflineEntry const& entry, std::string_view text)
{
    std::set<std::uint32_t> indexes;
    for (auto const& image : entry.images) {
        // insert's second is false for an index already seen, so a repeated index fails, as does
        // any index above 39.
        if (image.index > 39 || !indexes.insert(image.index).second || !storable(image))
            fault("a kept entry with a step image it may not have", text);
    }
    // Every kept entry needs a non-zero id and at least one step image or a preview.
    if (entry.id == 0 || entry.images.size() > 40 || (entry.preview && !storable(*entry.preview))
        || (entry.images.empty() && !entry.preview) || entry.bytes > records::offline::store_limit_bytes)
        fault("a kept entry that breaks a rule", text);
    // Only bytes that are not UTF-8 continuation bytes (10xxxxxx) are counted, so "é" as C3 A9
    // counts once.
    auto const scalars = std::ranges::count_if(entry.title, [](char c) { return (c & 0xC0) != 0x80; });
    if (scalars > 500)
        fault("a kept title beyond 500 characters", text);
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    // Clearing the folder first drops files left by the last input, so the exists checks below see
    // only this input's effects.
    std::filesystem::remove_all(root());
    std::filesystem::create_directories(root());
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the load.
    std::ofstream(mini_offline::index_path(root()), std::ios::binary).write(text.data(), std::streamsize(size));

    files::LinuxFiles files;
    auto const loaded = mini_offline::load_offline_index(files, root(), now_ms);
    if (!loaded.trusted) {
        if (!loaded.entries.empty() || std::filesystem::exists(mini_offline::index_path(root()))
            || !std::filesystem::exists(mini_offline::unread_index_path(root(), now_ms)))
            fault("an unusable index that was not put aside alone", text);
        return 0;
    }
    std::set<std::uint32_t> ids;
    for (auto const& entry : loaded.entries) {
        check_entry(entry, text);
        if (!ids.insert(entry.id).second)
            fault("two kept entries with one id", text);
    }
    // The text is taken before writing, so the reload can be compared with exactly what was
    // written.
    auto const written = mini_offline::offline_index_text(loaded.entries);
    if (!mini_offline::write_offline_index(files, root(), loaded.entries))
        fault("the kept entries could not be written", written);
    auto const again = mini_offline::load_offline_index(files, root(), now_ms);
    if (!again.trusted || !same_value(again.entries, loaded.entries)
        || mini_offline::offline_index_text(again.entries) != written)
        fault("the kept entries do not read back as themselves", written);
    return 0;
}
