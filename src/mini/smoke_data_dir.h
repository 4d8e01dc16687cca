#pragma once

#include <filesystem>

namespace kavrion::mini {

// The web-view data folder of a smoke-test run: its own, so a smoke run never touches the user's.
std::filesystem::path mini_smoke_data_dir();

}
