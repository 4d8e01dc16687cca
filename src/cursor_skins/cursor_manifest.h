#pragma once

// The manifest of the pointer packs built into the program: read and checked once per process.

#include "common/result.h"
#include "records/cursor_records.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

namespace kavrion::cursor_skins {

using records::cursor_skins::Manifest;
using records::cursor_skins::PackDef;
using records::cursor_skins::RoleDef;

using ManifestOutcome = Result<std::shared_ptr<Manifest const>>;

// The embedded manifest, read and checked by the first call; every later call, a failed one
// included, returns that first outcome.
ManifestOutcome cursor_manifest_load();

// Success, or "指针包清单无效：" followed by the word naming the first rule broken.
Result<void> cursor_manifest_validate(Manifest const& manifest);

// The outcome of one manifest text, made once however many threads ask at the same time.
struct StoredManifest {
    std::once_flag once;
    std::optional<ManifestOutcome> outcome;
};

ManifestOutcome load_manifest_once(StoredManifest& stored, std::string_view (*text)());

}
