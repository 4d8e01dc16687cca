#pragma once

// The blocking work of the pointer commands and of the start-up restore, each run while its
// caller holds the pointer settings lock.

#include "common/result.h"
#include "cursor_skins/cursor_manifest.h"
#include "cursor_skins/pointer_files.h"
#include "platform/files/files.h"
#include "platform/pointer_theme/pointer_theme.h"
#include "platform/registry/registry.h"
#include "records/cursor_records.h"

#include <filesystem>
#include <optional>

namespace kavrion::cursor_skins {

// Where the pointer work finds the desktop: no registry reads as a failed read, no theme as a
// desktop that does not refresh.
struct PointerDesktop {
    registry::Registry* registry = nullptr;
    pointer_theme::PointerTheme* theme = nullptr;
};

// The administrator's policy value forbids pointer changes: a 4-byte REG_DWORD 1 under the user's
// or the machine's policies.
bool cursor_change_forbidden(registry::Registry& registry);

// Policy, render, install, scheme, prune keeping the installed folder; the status afterwards, or the
// not-refreshed text when the desktop did not take the pointers up (the scheme stays). Pointers the
// desktop's theme cannot be written with fail the apply, and the scheme is put back.
Result<records::cursor_skins::CursorSkinStatus> cursor_apply_work(PointerDesktop desktop, files::Files& files,
    Manifest const& manifest, PackDef const& pack, Bytes const& atlas, std::filesystem::path const& data_dir);

// The restore, then the prune keeping none and the status; an error of the restore prunes nothing.
Result<records::cursor_skins::CursorSkinStatus> cursor_restore_work(
    PointerDesktop desktop, files::Files& files, std::filesystem::path const& data_dir);

Result<records::cursor_skins::CursorSkinStatus> cursor_status_work(PointerDesktop desktop);

// The start-up restore: waits for the lock, restores whatever the outcome and prunes the pack
// folders when there is a data folder. Silent.
void cursor_startup_restore(
    PointerDesktop desktop, files::Files& files, std::optional<std::filesystem::path> const& data_dir);

}
