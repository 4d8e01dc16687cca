#pragma once

#include "platform/files/files.h"
#include "records/offline_records.h"

#include <filesystem>

namespace kavrion::mini_offline {

// Whether the copy of entry in root is whole, by the sizes of its files: "detail.json" (its size
// checked when the entry recorded it), every step image and the preview. Contents are not read. A
// link where the copy's folder or one of its files belongs makes the copy not intact.
bool offline_copy_intact(
    files::Files& files, std::filesystem::path const& root, records::offline::OfflineEntry const& entry);

}
