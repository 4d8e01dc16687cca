#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Where the store keeps what inside its folder.
namespace kavrion::mini_offline {

inline constexpr std::string_view store_folder_name = "offline-lineups";
inline constexpr std::string_view index_file_name = "index.json";
inline constexpr std::string_view detail_file_name = "detail.json";
inline constexpr std::string_view preview_file_name = "preview.img";

// The store's folder inside the application's local data folder.
std::filesystem::path store_root(std::filesystem::path const& app_data_folder);
std::filesystem::path index_path(std::filesystem::path const& root);
// Where an unreadable index is put aside: never read or deleted by the store.
std::filesystem::path unread_index_path(std::filesystem::path const& root, std::uint64_t now_ms);

// The folder of one stored copy, named by the lineup id in decimal; the previous copy while a commit
// replaces it; and the copy being downloaded.
std::filesystem::path copy_folder(std::filesystem::path const& root, std::uint32_t lineup_id);
std::filesystem::path old_copy_folder(std::filesystem::path const& root, std::uint32_t lineup_id);
std::filesystem::path staging_folder(std::filesystem::path const& root, std::uint32_t lineup_id);

// The file of one step image in a copy's folder: its index in decimal followed by ".img".
std::string step_image_name(std::uint32_t index);

// A name the store makes for a copy's folders: 1 to 10 ASCII digits, alone or followed by ".",
// ".old" or ".partial". Base is the part before the first ".".
bool is_copy_folder_name(std::string_view name);
std::string_view name_base(std::string_view name);

}
