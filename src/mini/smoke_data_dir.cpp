#include "mini/smoke_data_dir.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <unistd.h>

namespace kavrion::mini {

namespace {

    Result<std::filesystem::path> make_private_folder()
    {
        std::error_code failure;
        auto const temporary = std::filesystem::temp_directory_path(failure);
        if (failure)
            return Error("the temporary folder cannot be found: " + failure.message());
        std::string pattern
            = (temporary / ("kavrion-client-mini-smoke-" + std::to_string(::getpid()) + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            return Error("the smoke-test web-view folder cannot be made: " + std::generic_category().message(errno));
        return std::filesystem::path(pattern);
    }

}

Result<std::filesystem::path> mini_smoke_data_dir()
{
    static Result<std::filesystem::path> const folder = make_private_folder();
    return folder;
}

}
