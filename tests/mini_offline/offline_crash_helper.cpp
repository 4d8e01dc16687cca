// Commits the crash scenario's new copy into the store under the given application folder, and
// stops itself with SIGKILL just before the Nth change it makes to the files:
//     offline_crash_helper <application folder> <N>
// Exits 0 when the commit succeeded and 2 when it failed.

#include "mini_offline/crash_scenario.h"
#include "mini_offline/offline_commit.h"
#include "mini_offline/offline_loading.h"
#include "platform/files/fake/fake_files.h"

#include <csignal>
#include <cstdlib>

using namespace kavrion;
using namespace kavrion::testing;

int main(int argc, char** argv)
{
    if (argc != 3)
        return 64;
    auto files = std::make_shared<files::FakeFiles>();
    long const stop_at = std::atol(argv[2]);
    long changes = 0;
    files->before_change([&](auto, auto const&) {
        if (++changes == stop_at)
            std::raise(SIGKILL);
    });
    auto const offline = mini_offline::open_offline_store({ std::filesystem::path(argv[1]), { .files = files } });
    auto const root = *offline->root;
    auto const committed
        = mini_offline::commit_offline_copy(*offline, root, mini_offline::staging_folder(root, crash_scenario::lineup),
            crash_scenario::new_copy(), false, offline->cancel.watch(), std::nullopt);
    return committed.ok() ? 0 : 2;
}
