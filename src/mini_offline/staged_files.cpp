/*
 * Writes the files of a copy being staged. A running byte total is kept so that the file which
 * would take the copy past the store's size limit is refused before it is written.
 */
#include "mini_offline/staged_files.h"

#include "mini_offline/store_limits.h"
#include "platform/files/whole_file.h"
#include "records/offline_records.h"

namespace kavrion::mini_offline {

Result<void> write_offline_file(files::Files& files, std::filesystem::path const& path, std::string_view data)
{
    // A true result from the flushed write means failure, which is reported with the disk-space
    // text.
    if (files::write_file_flushed(files, path, data))
        return Error(file_write_failed_text);
    return {};
}

Result<void> write_staged_file(files::Files& files, std::filesystem::path const& folder, std::string_view name,
    std::string_view data, std::uint64_t& running_count)
{
    running_count += data.size();
    // The limit is strict: a copy that totals exactly store_limit_bytes is still written.
    if (running_count > records::offline::store_limit_bytes)
        return Error(store_full_text);
    return write_offline_file(files, folder / name, data);
}

}
