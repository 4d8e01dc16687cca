#pragma once

// How a command passes the command gate, as data: how it checks the login, how long it keeps the
// request lock, what keeps it to one call at a time, its deadline and its texts. Each module that
// brings a command to the gate holds the command's row beside it; the command's name is in its row of
// its module's command table.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kavrion::device_diagnostics {

enum class LoginCheck : std::uint8_t {
    Verify, // keeps the session's generation for the work's re-checks
    Require,
};

enum class RequestLockHeld : std::uint8_t {
    UntilAnswer,
    DuringCheck,
};

enum class OneAtATime : std::uint8_t {
    None,
    // Locks of DiagnosticsState, try-locked by the work.
    SamplerLock,
    InventoryLock,
    PowerLock,
    // Busy flags, taken after the login check.
    CardDialogBusy,
    DesktopPreviewBusy,
    TrainingReadBusy,
    PeripheralsBusy,
};

// Who calls session_still_current with the generation of the login check.
enum class Recheck : std::uint8_t {
    None,
    ByGate, // before the work, and after it when there is a text for that
    ByWork, // at steps of the work's own, with the row's texts
};

struct SessionRecheck {
    Recheck by = Recheck::None;
    std::string_view gone_before; // empty: not checked
    std::string_view gone_after; // the result is discarded; empty: not checked
};

struct GateRow {
    LoginCheck login;
    RequestLockHeld request_lock;
    OneAtATime one_at_a_time;
    std::optional<std::chrono::seconds> deadline; // from the spawn; none: as long as the work takes
    // Empty where the command has no such text.
    std::string_view busy_text;
    std::string_view slow_text;
    std::string_view unfinished_text;
    SessionRecheck recheck;
};

}
