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

// The reply: whether the file was written, and then its final component.
struct EquipmentCardSaved {
    bool saved = false; // false when the user cancelled
    std::optional<std::string> file_name; // ill-formed UTF-8 replaced
};

EquipmentCardSaved card_saved_at(std::filesystem::path const& target);
// {"saved","fileName"} in this order, null for no name.
std::string equipment_card_saved_json(EquipmentCardSaved const& reply);

// The temporary file's name in the target's folder: unique to the process and the moment.
std::string card_temporary_name(std::int64_t pid, std::int64_t nanoseconds_since_epoch);

// Writes the card beside the target and moves it over the target in one step, checking the path
// and the login again before the move. An existing target is never opened: a failure leaves it as
// it was and no temporary file behind. The temporaries of saves stopped midway (older than any save
// takes) go first. The reply's JSON text, or the failure's text.
Result<std::string> equipment_card_write(
    CardWriteContext const& context, std::filesystem::path const& target, std::span<std::uint8_t const> png);

// Moves the written temporary over the target and flushes the folder; a failure removes the temporary.
Result<void> equipment_card_replace(
    files::Files& files, std::filesystem::path const& temporary, std::filesystem::path const& target);

}
