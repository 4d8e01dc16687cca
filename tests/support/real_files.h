#pragma once

#include "platform/files/linux_files.h"

namespace kavrion::testing {

// The machine's own files, for tests that need nothing planned to fail.
inline files::Files& real_files()
{
    static files::LinuxFiles files;
    return files;
}

}
