#pragma once

#include <string_view>

// Why a launch failed, for the log only: the page sees one code for all of them. A failing system
// call gives its own error text instead.
namespace kavrion::update_launcher::launch_failure {

inline constexpr std::string_view not_an_installer = "only Linux executable installers are supported";
inline constexpr std::string_view folder_missing = "installation directory missing";
inline constexpr std::string_view folder_invalid = "invalid installation directory";
inline constexpr std::string_view temporary_relative = "temporary directory is not absolute";
inline constexpr std::string_view random_unavailable = "random source unavailable";
inline constexpr std::string_view no_free_name = "no free update folder name";
inline constexpr std::string_view size_changed = "installer size changed";
inline constexpr std::string_view bytes_changed = "installer bytes changed";

}
