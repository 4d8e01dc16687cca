/*
 * Keeps one folder per pack under the pointer root, named after the pack id and the FNV-1a hash of
 * its files. cursor_pointer_folder checks the folder's state and takes one of three paths. A
 * missing folder is built under a staging name and renamed in. A matching folder is reused. A
 * folder with other bytes is repaired file by file. The build and repair paths both end by reading
 * every file back through cursor_bytes_identical. The Files calls here are treated as failing when
 * they return a true value.
 */
#include "cursor_skins/pointer_folders.h"

#include "common/fnv1a.h"
#include "platform/files/whole_file.h"
#include "platform/folders/folders.h"
#include "site/app_identity.h"

#include <algorithm>
#include <unistd.h>

namespace kavrion::cursor_skins {

namespace {

    constexpr std::string_view staging_prefix = ".staging-";

    constexpr std::string_view no_data_dir_text = "无法找到Kavrion数据目录";
    constexpr std::string_view folder_not_created_text = "无法创建指针文件夹，未改动系统设置";

    Fnv1a pack_fnv(std::span<PointerFile const> pointer_files)
    {
        Fnv1a hash;
        for (auto const& file : pointer_files) {
            hash.add(file.name);
            hash.add(file.bytes);
        }
        return hash;
    }

    std::string_view as_text(Bytes const& bytes)
    {
        return { reinterpret_cast<char const*>(bytes.data()), bytes.size() };
    }

    bool file_identical(files::Files& files, std::filesystem::path const& path, Bytes const& expected)
    {
        // Reading one byte past the expected length makes a longer file compare unequal instead of
        // matching as a prefix. Links are refused, so a link counts as different.
        auto const read = files.read(path, expected.size() + 1, files::FileLinks::Refuse);
        return read.ok() && read.bytes == as_text(expected);
    }

    Result<std::filesystem::path> checked(
        files::Files& files, std::filesystem::path const& folder, std::span<PointerFile const> pointer_files)
    {
        if (!cursor_bytes_identical(files, folder, pointer_files))
            return Error(pointer_files_not_written_text);
        return folder;
    }

    // Each file that differs is replaced whole through its temporary sibling.
    Result<std::filesystem::path> repair(
        files::Files& files, std::filesystem::path const& folder, std::span<PointerFile const> pointer_files)
    {
        for (auto const& file : pointer_files) {
            auto const path = folder / file.name;
            // Only files that differ are rewritten. The first replacement that fails ends the
            // repair with an error.
            if (!file_identical(files, path, file.bytes) && files::replace_file(files, path, as_text(file.bytes)))
                return Error(pointer_files_not_written_text);
        }
        // After the repairs, the whole list is read back once more.
        return checked(files, folder, pointer_files);
    }

    // The folder is written whole under a staging name and flushed before one rename gives it its
    // name, so a crash never leaves a partly written folder under it.
    Result<std::filesystem::path> create(files::Files& files, std::filesystem::path const& root,
        std::filesystem::path const& folder, std::string_view pack_id, std::span<PointerFile const> pointer_files)
    {
        if (files.make_folders(root))
            return Error(folder_not_created_text);
        auto const staging
            = root / (std::string(staging_prefix) + std::string(pack_id) + "-" + std::to_string(::getpid()));
        // What a stopped install of this process id left goes first; a pointer root that is a link
        // is not cleared, and nothing is written through it.
        if (files.remove_tree(staging) || files.make_folders(staging))
            return Error(folder_not_created_text);
        // all_of stops at the first file that fails to write.
        bool const written = std::ranges::all_of(pointer_files, [&](PointerFile const& file) {
            return !files::write_file_flushed(files, staging / file.name, as_text(file.bytes));
        });
        // On any failure the staging folder is removed and the result is an error. A failure of
        // that removal is ignored.
        if (!written || files.flush_folder(staging) || files.rename(staging, folder)) {
            (void)files.remove_tree(staging);
            return Error(pointer_files_not_written_text);
        }
        (void)files.flush_folder(root);
        // Even a freshly renamed folder is read back before it is returned.
        return checked(files, folder, pointer_files);
    }

}

Result<std::filesystem::path> cursor_data_dir()
{
    // The folder is looked up by the site identifier. When there is none, the fixed error text is
    // returned.
    auto folder = folders::local_app_folder(site::identifier);
    if (!folder)
        return Error(no_data_dir_text);
    return std::move(*folder);
}

std::filesystem::path cursor_pointer_root(std::filesystem::path const& data_dir)
{
    return data_dir / pointer_root_name;
}

std::uint64_t cursor_pack_hash(std::span<PointerFile const> pointer_files) { return pack_fnv(pointer_files).value(); }

bool cursor_bytes_identical(
    files::Files& files, std::filesystem::path const& folder, std::span<PointerFile const> pointer_files)
{
    return std::ranges::all_of(
        pointer_files, [&](PointerFile const& file) { return file_identical(files, folder / file.name, file.bytes); });
}

Result<std::filesystem::path> cursor_pointer_folder(files::Files& files, std::filesystem::path const& data_dir,
    std::string_view pack_id, std::span<PointerFile const> pointer_files)
{
    auto const root = cursor_pointer_root(data_dir);
    // The name is built from the pack id and the hash, so any change in a file's name or bytes
    // leads to a different folder unless the hash collides.
    auto const folder = root / (std::string(pack_id) + "-" + pack_fnv(pointer_files).hex());
    // Any entry that is not a folder, a missing one included, takes the create path.
    if (files.status(folder).kind != files::EntryKind::Folder)
        return create(files, root, folder, pack_id, pointer_files);
    if (cursor_bytes_identical(files, folder, pointer_files))
        return folder;
    return repair(files, folder, pointer_files);
}

}
