#pragma once

// Turning a pack's atlas into its pointer files, in memory: the same atlas gives the same bytes
// every time, since the installed pack folder is named after them.

#include "assets/asset_table.h"
#include "common/result.h"
#include "cursor_skins/cursor_manifest.h"
#include "cursor_skins/pointer_files.h"
#include "images/png_decoder.h"

#include <span>
#include <string>
#include <vector>

namespace kavrion::cursor_skins {

struct PointerFile {
    std::string name; // the role's file name ("arrow.ani")
    Bytes bytes;
};

// What the atlas decoder allows: its picture may take up to 512 MiB.
extern images::DecodeLimits const atlas_decode_limits;

// The pack's atlas from the table: a PNG file, or "这套指针的图集缺失，请更新客户端".
Result<Bytes> cursor_atlas_load(assets::AssetTable const& table, PackDef const& pack);

// One file per role of the pack, in its order: a static pointer for a one-frame role, an animated
// one otherwise, each frame holding an image of every size of the manifest. The manifest is one that
// passed cursor_manifest_validate.
Result<std::vector<PointerFile>> cursor_pack_render(
    Manifest const& manifest, PackDef const& pack, std::span<std::uint8_t const> atlas);

}
