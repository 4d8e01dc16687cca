#include "mini/smoke_data_dir.h"

#include <string>
#include <unistd.h>

namespace kavrion::mini {

std::filesystem::path mini_smoke_data_dir()
{
    return std::filesystem::temp_directory_path() / ("kavrion-client-mini-smoke-" + std::to_string(::getpid()));
}

}
