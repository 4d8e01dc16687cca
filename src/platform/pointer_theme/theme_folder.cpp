/*
 * Writes one pointer theme into a staging folder under ~/.icons, names it by a hash of every byte
 * written, and renames it into place; also reads back a theme's earlier-theme record and sweeps
 * the program's folders away. write_theme_folder sets the order: make and resolve ~/.icons, clear
 * stale staging, write cursors, links, index.theme and the record, each flushed, then check the
 * hashed name and rename. Every read, reuse and removal first checks through is_users_own_folder
 * that the folder is this user's own.
 */
#include "platform/pointer_theme/theme_folder.h"

#include "common/fnv1a.h"
#include "platform/files/folder_sweep.h"
#include "platform/files/stale_temporaries.h"
#include "platform/files/whole_file.h"
#include "platform/pointer_theme/cursor_names.h"

#include <X11/Xcursor/Xcursor.h>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace kavrion::pointer_theme {

namespace {

    constexpr std::string_view cursors_folder = "cursors";
    constexpr std::string_view index_file = "index.theme";
    constexpr std::string_view theme_title = "Kavrion";
    constexpr mode_t file_mode = 0644;
    // An X cursor file of 6 sizes up to 256 px and a few dozen frames stays far below this.
    constexpr std::size_t max_cursor_file_bytes = 64 * 1024 * 1024;
    constexpr std::size_t max_record_bytes = 4096;

    // Where an apply makes its theme before one rename names it.
    files::TemporaryPattern const staging_folders { ".kavrion-staging-", "", files::TemporaryKind::Folder };

    struct ImagesDestroy {
        void operator()(XcursorImages* images) const { XcursorImagesDestroy(images); }
    };
    using ImagesPtr = std::unique_ptr<XcursorImages, ImagesDestroy>;

    struct FileClose {
        void operator()(FILE* file) const { std::fclose(file); }
    };
    using FilePtr = std::unique_ptr<FILE, FileClose>;

    ImagesPtr xcursor_images(std::vector<CursorImage> const& images)
    {
        // XcursorImagesCreate reserves room for every image, but nimage counts only those made, so
        // an early return destroys just the images created so far.
        ImagesPtr out(XcursorImagesCreate(static_cast<int>(images.size())));
        if (!out)
            return nullptr;
        for (auto const& image : images) {
            // Computed in size_t, so width times height cannot wrap in 32 bits before the pixel
            // count is compared.
            if (image.argb.size() != std::size_t { image.width } * image.height)
                return nullptr;
            XcursorImage* made = XcursorImageCreate(static_cast<int>(image.width), static_cast<int>(image.height));
            if (!made)
                return nullptr;
            out->images[out->nimage++] = made;
            made->size = image.nominal_size;
            // A hotspot outside the picture is pulled onto its last column or row: a hotspot_x of
            // 40 on a 32-wide image becomes 31.
            made->xhot = std::min(image.hotspot_x, image.width - 1);
            made->yhot = std::min(image.hotspot_y, image.height - 1);
            made->delay = image.delay_ms;
            std::copy(image.argb.begin(), image.argb.end(), made->pixels);
        }
        return out;
    }

    // Through libXcursor's own writer into a new file of the staging folder, flushed.
    bool write_cursor(files::Files& files, std::filesystem::path const& path, std::vector<CursorImage> const& images)
    {
        auto const pictures = xcursor_images(images);
        if (!pictures)
            return false;
        auto opened = files.create_new(path, file_mode);
        if (opened.error)
            return false;
        // fdopen takes the descriptor only when it succeeds, so ownership moves to file only after
        // that check; on failure, opened still closes it.
        FilePtr file(::fdopen(opened.file.get(), "wb"));
        if (!file)
            return false;
        opened.file.release();
        bool const written = XcursorFileSaveImages(file.get(), pictures.get()) && std::fflush(file.get()) == 0
            && ::fsync(::fileno(file.get())) == 0;
        return written && std::fclose(file.release()) == 0;
    }

    std::string index_text(EarlierTheme const& earlier)
    {
        std::string text = "[Icon Theme]\nName=" + std::string(theme_title) + "\n";
        // Without an inherited theme no Inherits line is written; with one named T, the text ends
        // in "Inherits=T".
        if (auto const inherited = inherited_theme(earlier))
            text += "Inherits=" + *inherited + "\n";
        return text;
    }

    // Each role's file and its links, flushed; the theme's name hashed over every name and byte.
    bool write_cursors(
        files::Files& files, std::filesystem::path const& folder, std::vector<RoleImages> const& roles, Fnv1a& hash)
    {
        // Walks the table of X names rather than the roles, so a role with no entry there is never
        // written; the first name gets the file and each other name is linked to it.
        for (auto const& entry : role_cursor_names()) {
            auto const role = std::ranges::find(roles, entry.role, &RoleImages::role);
            if (role == roles.end() || role->images.empty())
                continue;
            auto const file = folder / entry.names.front();
            if (!write_cursor(files, file, role->images))
                return false;
            // The file is read back with links refused so that the hash covers exactly the bytes
            // libXcursor wrote, together with the role's name.
            auto const read = files.read(file, max_cursor_file_bytes, files::FileLinks::Refuse);
            if (!read.ok())
                return false;
            hash.add(entry.role);
            hash.add(read.bytes);
            for (auto const alias : entry.names.subspan(1)) {
                if (files.link(file, folder / alias))
                    return false;
            }
        }
        // Folder calls answer an error that tests true when they fail, so success is its negation.
        return !files.flush_folder(folder);
    }

    // ~/.icons is the user's: only this user's own folders at a stopped apply's staging names go.
    void remove_stale_staging(files::Files& files, std::filesystem::path const& icons)
    {
        files::remove_stale_temporaries(files, icons, staging_folders, files::FolderOwner::User);
    }

    bool is_users_own_folder(files::EntryStatus const& status)
    {
        return status.kind == files::EntryKind::Folder && status.owned_by_user;
    }

    // A theme the program made: a folder of this user's under one of its names.
    bool is_our_theme_entry(std::string_view name, files::EntryStatus const& status)
    {
        return is_our_theme(name) && is_users_own_folder(status);
    }

    bool write_staging(files::Files& files, std::filesystem::path const& staging, std::vector<RoleImages> const& roles,
        EarlierTheme const& earlier, Fnv1a& hash)
    {
        auto const cursors = staging / cursors_folder;
        if (files.make_folders(cursors) || !write_cursors(files, cursors, roles, hash))
            return false;
        auto const index = index_text(earlier);
        auto const record = earlier_theme_text(earlier);
        // Index and record join the hash, so the same pointers over a different earlier theme get
        // a different name.
        hash.add(index);
        hash.add(record);
        return !files::write_file_flushed(files, staging / index_file, index, file_mode)
            && !files::write_file_flushed(files, staging / earlier_theme_file, record, file_mode)
            && !files.flush_folder(staging);
    }

}

std::optional<std::string> write_theme_folder(files::Files& files, std::filesystem::path const& icons_path,
    std::vector<RoleImages> const& roles, EarlierTheme const& earlier)
{
    if (files.make_folders(icons_path))
        return std::nullopt;
    auto const resolved = files.resolved_folder(icons_path);
    if (!resolved)
        return std::nullopt;
    auto const& icons = *resolved;
    remove_stale_staging(files, icons);
    auto const staging_name = files::own_temporary_name(staging_folders);
    if (!staging_name)
        return std::nullopt;
    auto const staging = icons / *staging_name;
    Fnv1a hash;
    // A failed write leaves nothing behind: the half-made staging tree is removed.
    if (!write_staging(files, staging, roles, earlier, hash)) {
        (void)files.remove_tree(staging);
        return std::nullopt;
    }
    auto const name = std::string(our_theme_prefix) + hash.hex();
    auto const folder = icons / name;
    auto const there = files.status(folder);
    // The same name means the same hashed content: a folder of this user's there is reused and the
    // staging copy dropped, while anything else at that name, such as a link or another user's
    // folder, fails the write.
    if (there.kind != files::EntryKind::Missing) {
        (void)files.remove_tree(staging);
        return is_users_own_folder(there) ? std::optional(name) : std::nullopt;
    }
    // The rename makes the theme appear whole at its final name; the flush of ~/.icons afterwards
    // is best effort, and its failure is ignored.
    if (files.rename(staging, folder)) {
        (void)files.remove_tree(staging);
        return std::nullopt;
    }
    (void)files.flush_folder(icons);
    return name;
}

bool is_our_theme_folder(files::Files& files, std::filesystem::path const& icons, std::string_view theme)
{
    return is_our_theme(theme) && is_users_own_folder(files.status(icons / theme));
}

std::optional<EarlierTheme> read_earlier_theme(
    files::Files& files, std::filesystem::path const& icons, std::string_view theme)
{
    if (!is_our_theme_folder(files, icons, theme))
        return std::nullopt;
    // The record is capped at max_record_bytes and read without following links;
    // parse_earlier_theme turns damaged text into none.
    auto const read = files.read(icons / theme / earlier_theme_file, max_record_bytes, files::FileLinks::Refuse);
    if (!read.ok())
        return std::nullopt;
    return parse_earlier_theme(read.bytes);
}

void remove_our_themes(files::Files& files, std::filesystem::path const& icons, std::optional<std::string> const& keep)
{
    auto const resolved = files.resolved_folder(icons);
    if (!resolved)
        return;
    files::sweep_folder(files, *resolved, [&](std::string const& name, files::EntryStatus const& status) {
        // Comparing a name with an empty keep is always unequal, so without keep every theme
        // folder of the program's goes.
        return is_our_theme_entry(name, status) && name != keep;
    });
    remove_stale_staging(files, *resolved);
}

}
