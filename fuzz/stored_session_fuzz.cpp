// Session files as a disk might hold them: the first byte says whether the marker lies beside the
// file, the rest is the file, opened by a fake protection that unseals what carries its mark.
// Whatever the bytes, a start restores a live session with a well-formed token, or nothing; a
// marker restores nothing quietly; and the only warning is the one of an unusable file.
#include "native_api/session_cookie.h"
#include "native_api/session_loading.h"
#include "native_api/session_storage.h"
#include "platform/files/linux_files.h"
#include "platform/protect/fake/fake_data_protection.h"
#include "round_trip.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace {

using namespace kavrion;
using namespace kavrion::fuzz;

constexpr std::int64_t now = 1'700'000'000;

// One folder for the whole run, removed when it ends.
std::filesystem::path const& folder()
{
    static struct Folder {
        std::filesystem::path path;
        Folder()
        {
            std::string pattern = (std::filesystem::temp_directory_path() / "kavrion-fuzz-XXXXXX").string();
            path = ::mkdtemp(pattern.data());
        }
        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } const made;
    return made.path;
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::string_view const file(reinterpret_cast<char const*>(data) + 1, size - 1);
    bool const marker = (data[0] & 1) != 0;
    auto const session_path = folder() / native_api::session_file_name;
    std::ofstream(session_path, std::ios::binary | std::ios::trunc).write(file.data(), std::streamsize(file.size()));
    std::filesystem::remove(native_api::session_marker_path(session_path));
    if (marker)
        std::ofstream(native_api::session_marker_path(session_path)) << native_api::marker_content;

    auto const record = native_api::restore_session_record(
        { folder(), std::make_shared<files::LinuxFiles>(), std::make_unique<protect::FakeDataProtection>() }, now);
    if (record.session) {
        if (!native_api::is_session_token(record.session->token))
            fault("a restored token that is not 64 hexadecimal digits", file);
        if (record.session->expires_at <= now)
            fault("a restored session that has run out", file);
    }
    if (record.pending_warning && *record.pending_warning != native_api::unrecoverable_session_text)
        fault("an unknown warning", *record.pending_warning);
    if (record.session && record.pending_warning)
        fault("a restored session with a warning", file);
    if (marker && (record.session || record.pending_warning))
        fault("a marked file that counted", file);
    if (file.size() > native_api::session_file_limit && !record.pending_warning)
        fault("a file beyond the cap that was read", file);
    return 0;
}
