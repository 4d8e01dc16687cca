#pragma once

#include "common/result.h"
#include "platform/files/files.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace kavrion::equipment_card {

struct CardWriteContext {
    files::Files& files;
    std::function<bool()> session_current; // the login the command checked still holds
    std::string_view session_gone_text;
};

// The reply {"saved","fileName"}: the written file's final component (ill-formed UTF-8 replaced),
// or false and null when nothing was saved.
std::string card_saved_json(std::optional<std::filesystem::path> const& target);

// The temporary file's name in the target's folder: unique to the process and the moment.
std::string card_temporary_name(std::int64_t pid, std::int64_t nanoseconds_since_epoch);

// Writes the card beside the target and moves it over the target in one step, checking the path
// and the login again before the move. An existing target is never opened: a failure leaves it as
// it was and no temporary file behind. The reply's JSON text, or the failure's text.
Result<std::string> equipment_card_write(
    CardWriteContext const& context, std::filesystem::path const& target, std::span<std::uint8_t const> png);

// Moves the written temporary over the target and flushes the folder.
Result<void> equipment_card_replace(
    files::Files& files, std::filesystem::path const& temporary, std::filesystem::path const& target);

}
