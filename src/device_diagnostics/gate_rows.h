#pragma once

// How each diagnostics command passes the command gate, as data: how it checks the login, how long it
// keeps the request lock, what keeps it to one call at a time, its deadline and its texts. The
// command's name is in its row of its module's command table.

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

inline constexpr std::string_view session_gone_power_text = "登录状态已变化或过期，请重新登录后检查电源计划";
inline constexpr std::string_view power_busy_text = "电源设置正在处理中，请稍后重试";

inline constexpr GateRow sample_gate { LoginCheck::Require, RequestLockHeld::UntilAnswer, OneAtATime::SamplerLock,
    std::chrono::seconds(8), "采样仍在进行或状态不可用，请稍后重试", "系统采样响应较慢，请稍后重试",
    "系统采样任务未完成", {} };

inline constexpr GateRow inventory_gate { LoginCheck::Verify, RequestLockHeld::UntilAnswer, OneAtATime::InventoryLock,
    std::chrono::seconds(8), "设备配置仍在读取或状态不可用，请稍后重试", "读取设备配置响应较慢，请稍后重试",
    "设备配置读取任务未完成",
    { Recheck::ByGate, "登录状态已变化，请重新登录后读取设备配置", "登录状态已变化，设备配置结果未返回" } };

inline constexpr GateRow open_settings_gate { LoginCheck::Verify, RequestLockHeld::UntilAnswer, OneAtATime::None,
    std::nullopt, {}, {}, "系统设置未能打开", { Recheck::ByGate, session_gone_power_text, {} } };

inline constexpr GateRow peripherals_gate { LoginCheck::Verify, RequestLockHeld::DuringCheck,
    OneAtATime::PeripheralsBusy, std::chrono::seconds(7), "外设型号仍在读取，请稍后重试",
    "外设响应较慢，可先手动填写型号", "外设型号读取未完成",
    { Recheck::ByGate, "登录状态已变化，请重新登录后读取外设", "登录状态已变化，外设型号结果未返回" } };

inline constexpr GateRow power_status_gate { LoginCheck::Require, RequestLockHeld::UntilAnswer, OneAtATime::PowerLock,
    std::nullopt, power_busy_text, {}, "电源信息读取任务未完成", {} };

inline constexpr GateRow set_balanced_gate { LoginCheck::Verify, RequestLockHeld::UntilAnswer, OneAtATime::PowerLock,
    std::nullopt, power_busy_text, {}, "电源设置任务未完成，请重新检查当前计划",
    { Recheck::ByWork, session_gone_power_text, session_gone_power_text } };

inline constexpr GateRow restore_power_gate { LoginCheck::Verify, RequestLockHeld::UntilAnswer, OneAtATime::PowerLock,
    std::nullopt, power_busy_text, {}, "电源恢复任务未完成，请重新检查当前计划",
    { Recheck::ByWork, session_gone_power_text, session_gone_power_text } };

inline constexpr GateRow desktop_preview_gate { LoginCheck::Verify, RequestLockHeld::DuringCheck,
    OneAtATime::DesktopPreviewBusy, std::chrono::seconds(8), "桌面预览仍在读取，请稍后重试",
    "读取桌面预览响应较慢，请稍后重试", "桌面预览读取任务未完成",
    { Recheck::ByGate, "登录状态已变化，请重新登录后读取桌面预览", "登录状态已变化，桌面预览结果未返回" } };

// The read-back resolves with an unavailable result where others reject, and re-checks with
// texts of its own.
inline constexpr GateRow training_preferences_gate { LoginCheck::Verify, RequestLockHeld::DuringCheck,
    OneAtATime::TrainingReadBusy, std::chrono::seconds(3), "训练参数仍在读取，请稍后重试", {}, {},
    { Recheck::ByWork, {}, {} } };

// Its work re-checks before the dialog and around the write.
inline constexpr GateRow save_equipment_card_gate { LoginCheck::Verify, RequestLockHeld::DuringCheck,
    OneAtATime::CardDialogBusy, std::nullopt, "图片保存窗口已经打开，请先完成或取消保存", {},
    "图片保存任务未完成，请重试", { Recheck::ByWork, "请重新登录后保存图片", "登录状态已变化，图片未保存" } };

}
