/*
 * Runs the pointer commands against the registry and the desktop theme, and does no work when the
 * registry is missing. Apply checks the administrator policy, renders the pack, installs its
 * folder and writes the scheme with a reload bound to the theme. It then prunes unused pack
 * folders, keeping the new one, and reports the status. Restore undoes the scheme and prunes every
 * pack folder. The start-up restore does the same silently once the settings lock is free.
 */
#include "cursor_skins/pointer_work.h"

#include "cursor_skins/cursor_registry.h"
#include "cursor_skins/cursor_render.h"
#include "cursor_skins/cursor_settings_lock.h"
#include "cursor_skins/pointer_folders.h"
#include "cursor_skins/pointer_prune.h"
#include "cursor_skins/pointer_reload.h"
#include "cursor_skins/scheme_restore.h"
#include "cursor_skins/scheme_status.h"

namespace kavrion::cursor_skins {

namespace {

    constexpr std::string_view policy_key = "Software\\Policies\\Microsoft\\Windows\\Personalization";
    constexpr std::string_view policy_name = "NoChangingMousePointers";
    constexpr std::uint32_t type_dword = 4;
    constexpr std::vector<std::uint8_t>::size_type dword_bytes = 4;
    constexpr std::string_view policy_text = "这台电脑的管理策略不允许更改鼠标指针";
    constexpr std::string_view not_refreshed_text = "指针已设置，但 Windows 没有立即刷新，重新登录电脑后生效";

    bool forbids(registry::Registry& registry, registry::Hive hive)
    {
        // Only a four-byte REG_DWORD holding 1 in little-endian order forbids; any other number,
        // type, size or failed read does not.
        auto const read = registry.query_value(hive, policy_key, policy_name);
        if (read.status != registry::Status::Ok || read.value.type != type_dword
            || read.value.data.size() != dword_bytes)
            return false;
        auto const& data = read.value.data;
        return data[0] == 1 && data[1] == 0 && data[2] == 0 && data[3] == 0;
    }

}

bool cursor_change_forbidden(registry::Registry& registry)
{
    // The user's policy is checked first; either hive alone is enough to forbid.
    return forbids(registry, registry::Hive::CurrentUser) || forbids(registry, registry::Hive::LocalMachine);
}

Result<records::cursor_skins::CursorSkinStatus> cursor_status_work(PointerDesktop desktop)
{
    if (!desktop.registry)
        return Error(value_unreadable_text);
    return cursor_skin_status_compute(*desktop.registry);
}

Result<records::cursor_skins::CursorSkinStatus> cursor_apply_work(PointerDesktop desktop, files::Files& files,
    Manifest const& manifest, PackDef const& pack, Bytes const& atlas, std::filesystem::path const& data_dir)
{
    if (!desktop.registry)
        return Error(value_unreadable_text);
    auto& registry = *desktop.registry;
    if (cursor_change_forbidden(registry))
        return Error(policy_text);
    auto const rendered = cursor_pack_render(manifest, pack, atlas);
    if (!rendered)
        return rendered.error();
    auto const folder = cursor_pointer_folder(files, data_dir, pack.id, *rendered);
    if (!folder)
        return folder.error();
    auto const refreshed
        = cursor_scheme_apply(registry, pack, *folder, cursor_reload_with(files, registry, desktop.theme));
    if (!refreshed)
        return refreshed.error();
    // Pruning runs before the refresh check, since the values stay written even when the desktop
    // did not take them up.
    cursor_dirs_prune_unused(files, registry, data_dir, *folder);
    if (!*refreshed)
        return Error(not_refreshed_text);
    return cursor_skin_status_compute(registry);
}

Result<records::cursor_skins::CursorSkinStatus> cursor_restore_work(
    PointerDesktop desktop, files::Files& files, std::filesystem::path const& data_dir)
{
    if (!desktop.registry)
        return Error(value_unreadable_text);
    auto& registry = *desktop.registry;
    auto const restored = cursor_scheme_restore(registry, cursor_reload_with(files, registry, desktop.theme));
    if (!restored)
        return restored.error();
    // An empty keep set lets every pack folder the registry no longer uses be removed; a restore
    // error returns above without pruning.
    cursor_dirs_prune_unused(files, registry, data_dir, std::nullopt);
    if (*restored == RestoreOutcome::NotRefreshed)
        return Error(not_refreshed_text);
    return cursor_skin_status_compute(registry);
}

void cursor_startup_restore(
    PointerDesktop desktop, files::Files& files, std::optional<std::filesystem::path> const& data_dir)
{
    // The wait happens before the registry check, and its result is kept to the end of the
    // function, covering both the restore and the prune.
    auto const hold = cursor_settings_wait(files, data_dir);
    if (!desktop.registry)
        return;
    (void)cursor_scheme_restore(*desktop.registry, cursor_reload_with(files, *desktop.registry, desktop.theme));
    if (data_dir)
        cursor_dirs_prune_unused(files, *desktop.registry, *data_dir, std::nullopt);
}

}
