#include "platform/files/unreplacing_move.h"

namespace kavrion::files {

namespace {

    constexpr mode_t placeholder_mode = 0600;

    // How a file system answers a rename flag it lacks.
    bool lacks_unreplacing_rename(std::error_code error)
    {
        return error == std::errc::invalid_argument || error == std::errc::function_not_supported
            || error == std::errc::operation_not_supported;
    }

    // How a file system answers a second name when it has no hard links.
    bool lacks_links(std::error_code error)
    {
        return error == std::errc::operation_not_permitted || error == std::errc::function_not_supported
            || error == std::errc::operation_not_supported;
    }

    // Only the empty file of the user's that the move made goes; anything else at the name stays.
    void remove_placeholder(Files& files, std::filesystem::path const& path)
    {
        auto const status = files.status(path);
        if (status.kind == EntryKind::File && status.owned_by_user && status.size == 0)
            (void)files.remove_file(path);
    }

    // The exclusive create reserves the name; the rename replaces only that empty file. A program
    // that removed it and put a file of its own at the name between the two calls would lose that
    // file to the rename: only one that removes files it did not make can meet this.
    std::error_code move_over_placeholder(
        Files& files, std::filesystem::path const& from, std::filesystem::path const& to)
    {
        if (auto const placeholder = files.create_new(to, placeholder_mode); placeholder.error)
            return placeholder.error;
        auto const renamed = files.rename(from, to);
        if (!renamed)
            return {};
        remove_placeholder(files, to);
        // A file system that refuses to rename over a file answers that the name is taken; the name
        // was free, and another would fare no better.
        if (renamed == std::errc::file_exists)
            return std::make_error_code(std::errc::operation_not_supported);
        return renamed;
    }

}

std::error_code move_unreplacing(Files& files, std::filesystem::path const& from, std::filesystem::path const& to)
{
    auto const renamed = files.rename_unreplacing(from, to);
    if (!lacks_unreplacing_rename(renamed))
        return renamed;
    auto const linked = files.link(from, to);
    if (!linked) {
        // Both names are the same file now: the first is only a leftover.
        (void)files.remove_file(from);
        return {};
    }
    if (!lacks_links(linked))
        return linked;
    return move_over_placeholder(files, from, to);
}

}
