#pragma once

// A store in a temporary folder: entries, the copies they describe on disk, the index, and a store
// opened on the fake files with a fixed clock and recorded retry pauses.

#include "mini_offline/offline_index.h"
#include "mini_offline/offline_loading.h"
#include "mini_offline/store_layout.h"
#include "mini_offline/store_samples.h"
#include "native_transport/poisoned_lock.h"
#include "platform/files/fake/fake_files.h"
#include "support/file_text.h"
#include "support/real_files.h"
#include "support/temporary_folder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kavrion::testing {

inline constexpr std::uint64_t fixture_now_ms = 1'700'000'000'123;

class StoreFixture : public ::testing::Test {
protected:
    TemporaryFolder home;
    std::filesystem::path app_folder = home / "local";
    std::filesystem::path root = mini_offline::store_root(app_folder);
    std::shared_ptr<files::FakeFiles> files = std::make_shared<files::FakeFiles>();
    std::vector<std::chrono::milliseconds> pauses;

    StoreFixture() { std::filesystem::create_directories(root); }

    mini_offline::StoreSystem system()
    {
        return { files, [] { return fixture_now_ms; },
            [this](std::chrono::milliseconds pause) { pauses.push_back(pause); } };
    }

    std::shared_ptr<mini_offline::Offline> open() { return mini_offline::open_offline_store({ app_folder, system() }); }

    void store(std::vector<OfflineEntry> const& entries)
    {
        for (auto const& entry : entries)
            write_copy_files(mini_offline::copy_folder(root, entry.id), entry);
        write_index(entries);
    }

    void write_index(std::vector<OfflineEntry> const& entries)
    {
        write_file_text(mini_offline::index_path(root), mini_offline::offline_index_text(entries));
    }

    std::vector<OfflineEntry> indexed() const
    {
        return mini_offline::load_offline_index(kavrion::testing::real_files(), root, 0).entries;
    }

    // Index writes since the calls were last forgotten: each ends in a rename onto the index.
    int index_writes() const { return files->calls(files::FileCall::Rename, mini_offline::index_path(root)); }

    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (auto const& item : std::filesystem::directory_iterator(root))
            found.push_back(item.path().filename().string());
        std::ranges::sort(found);
        return found;
    }

    static std::vector<OfflineEntry> entries_of(mini_offline::Offline& offline)
    {
        return (*offline.lists.lock())->entries;
    }
};

}
