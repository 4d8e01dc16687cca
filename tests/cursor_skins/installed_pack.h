/*
 * Renders one embedded pack from its atlas and writes its pointer files into a folder under the
 * given data folder, for tests that need a pack on disk. Only the folder step is checked. A
 * failure there is recorded and yields an empty path, so the test keeps running.
 */
#pragma once

#include "assets/embedded_asset_table.h"
#include "cursor_skins/cursor_render.h"
#include "cursor_skins/pointer_folders.h"
#include "support/real_files.h"

#include <gtest/gtest.h>

namespace kavrion::testing {

// An embedded pack rendered from its atlas and installed in the data folder, with its folder.
struct InstalledPack {
    cursor_skins::PackDef pack;
    std::filesystem::path folder;
};

inline InstalledPack install_embedded_pack(std::filesystem::path const& data, std::string_view id)
{
    auto const manifest = cursor_skins::cursor_manifest_load().value();
    auto const& pack = *std::ranges::find(manifest->packs, id, &cursor_skins::PackDef::id);
    auto const atlas = cursor_skins::cursor_atlas_load(assets::embedded_asset_table(), pack).value();
    auto const files = cursor_skins::cursor_pack_render(*manifest, pack, atlas).value();
    auto folder = cursor_skins::cursor_pointer_folder(kavrion::testing::real_files(), data, pack.id, files);
    EXPECT_TRUE(folder.ok());
    return { pack, folder.ok() ? *folder : std::filesystem::path() };
}

}
