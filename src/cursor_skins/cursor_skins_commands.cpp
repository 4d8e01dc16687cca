/*
 * Registers three asynchronous pointer commands, each gated by require_trusted_caller and bound to
 * the managed files state. Apply does its preparation before any locking: it loads the manifest,
 * finds the pack, loads its atlas and resolves the data folder. Bad input therefore fails without
 * waiting on the lock. Each command then passes its work to run_locked. That function moves to the
 * blocking pool, tries the settings lock and turns the work's status result into a JSON reply or
 * its error.
 */
#include "cursor_skins/cursor_skins_commands.h"

#include "assets/embedded_asset_table.h"
#include "commands/trusted_caller.h"
#include "cursor_skins/cursor_render.h"
#include "cursor_skins/cursor_settings_lock.h"
#include "cursor_skins/pointer_folders.h"
#include "cursor_skins/pointer_work.h"

#include <algorithm>

namespace kavrion::cursor_skins {

namespace {

    using namespace commands;
    using Status = Result<records::cursor_skins::CursorSkinStatus>;

    constexpr std::string_view busy_text = "指针设置正在处理中，请稍后重试";
    constexpr std::string_view lost_task_text = "指针设置任务未完成，请重新查看当前状态";
    constexpr std::string_view no_pack_text = "没有这套指针";

    CommandReply status_reply(Status const& status)
    {
        if (!status)
            return status.error();
        return records::cursor_skins::cursor_status_to_json(*status);
    }

    // On the blocking pool, holding the pointer settings lock (busy when it cannot be had). Work
    // that throws leaves the lock marked and answers the lost-task text.
    template<typename Work>
    CommandReply run_locked(CommandContext const& context, files::Files& files,
        std::optional<std::filesystem::path> const& data_dir, Work work)
    {
        // The desktop is built on the calling thread from the app's managed registry and pointer
        // theme. It is then passed by value into the work.
        PointerDesktop const desktop { context.app.state<registry::Registry>().get(),
            context.app.state<pointer_theme::PointerTheme>().get() };
        try {
            // The lock is tried inside the blocking task, so it is held only while the work runs
            // there. It is released when the task's lambda returns.
            return context.app.tasks().run_blocking([&]() -> CommandReply {
                auto const hold = cursor_settings_try_lock(files, data_dir);
                if (!hold)
                    return Error(busy_text);
                return status_reply(work(desktop));
            });
        } catch (...) {
            return Error(lost_task_text);
        }
    }

    CommandReply status(CommandContext const& context, files::Files& files)
    {
        auto const data_dir = cursor_data_dir();
        // Status still runs when the data folder cannot be found. The error is dropped, and the
        // lock then falls back to the process guard alone.
        return run_locked(context, files, data_dir ? std::optional(*data_dir) : std::nullopt,
            [](PointerDesktop desktop) { return cursor_status_work(desktop); });
    }

    CommandReply apply(CommandContext const& context, std::string const& pack_id, files::Files& files)
    {
        auto const manifest = cursor_manifest_load();
        if (!manifest)
            return manifest.error();
        auto const& packs = (*manifest)->packs;
        // Packs are matched by exact id. When ids repeat, the first match in manifest order wins.
        auto const pack = std::ranges::find(packs, pack_id, &PackDef::id);
        if (pack == packs.end())
            return Error(no_pack_text);
        // The atlas comes from the embedded asset table. A load failure is answered before the
        // blocking pool is used.
        auto const atlas = cursor_atlas_load(assets::embedded_asset_table(), *pack);
        if (!atlas)
            return atlas.error();
        auto const data_dir = cursor_data_dir();
        if (!data_dir)
            return data_dir.error();
        return run_locked(context, files, *data_dir, [&](PointerDesktop desktop) {
            return cursor_apply_work(desktop, files, **manifest, *pack, *atlas, *data_dir);
        });
    }

    CommandReply restore(CommandContext const& context, files::Files& files)
    {
        auto const data_dir = cursor_data_dir();
        if (!data_dir)
            return data_dir.error();
        return run_locked(context, files, *data_dir,
            [&](PointerDesktop desktop) { return cursor_restore_work(desktop, files, *data_dir); });
    }

    constexpr auto files_state = state<files::Files>("files");

    constexpr CommandEntry rows[] = {
        { "cursor_skin_status", Runs::Async, require_trusted_caller, bind<&status>(files_state) },
        { "cursor_skin_apply", Runs::Async, require_trusted_caller,
            bind<&apply>(arg<std::string>("pack"), files_state) },
        { "cursor_skin_restore", Runs::Async, require_trusted_caller, bind<&restore>(files_state) },
    };

}

std::span<commands::CommandEntry const> cursor_skins_commands() { return rows; }

}
