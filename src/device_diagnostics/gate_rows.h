/*
 * Fixes, as constant GateRow values, how each of the diagnostics module's own commands passes the
 * command gate. Each row sets the login check, how long the request lock is held, the lock that
 * keeps the command to one call at a time, the deadline, the texts and who re-checks the session.
 * The power status, set-balanced and restore rows share the power lock, so only one of the three
 * runs at a time. The settings row takes no lock and has no deadline.
 */
#pragma once

// The gate rows of the diagnostics module's own commands, with the texts they share.

#include "device_diagnostics/gate_row.h"

#include <chrono>
#include <optional>
#include <string_view>

namespace kavrion::device_diagnostics {

inline constexpr std::string_view session_gone_power_text = "登录状态已变化或过期，请重新登录后检查电源计划";
inline constexpr std::string_view power_busy_text = "电源设置正在处理中，请稍后重试";

// Requires a login and never re-checks the session; an 8 s deadline gives the slow text.
inline constexpr GateRow sample_gate { LoginCheck::Require, RequestLockHeld::UntilAnswer, OneAtATime::SamplerLock,
    std::chrono::seconds(8), "采样仍在进行或状态不可用，请稍后重试", "系统采样响应较慢，请稍后重试",
    "系统采样任务未完成", {} };

// The gate re-checks the session before reading and again after; if the session is gone by then,
// the snapshot is discarded.
inline constexpr GateRow inventory_gate { LoginCheck::Verify, RequestLockHeld::UntilAnswer, OneAtATime::InventoryLock,
    std::chrono::seconds(8), "设备配置仍在读取或状态不可用，请稍后重试", "读取设备配置响应较慢，请稍后重试",
    "设备配置读取任务未完成",
    { Recheck::ByGate, "登录状态已变化，请重新登录后读取设备配置", "登录状态已变化，设备配置结果未返回" } };

// Reuses the power text for a session that is gone before the work; with no after text, the result
// is not discarded.
inline constexpr GateRow open_settings_gate { LoginCheck::Verify, RequestLockHeld::UntilAnswer, OneAtATime::None,
    std::nullopt, {}, {}, "系统设置未能打开", { Recheck::ByGate, session_gone_power_text, {} } };

inline constexpr GateRow power_status_gate { LoginCheck::Require, RequestLockHeld::UntilAnswer, OneAtATime::PowerLock,
    std::nullopt, power_busy_text, {}, "电源信息读取任务未完成", {} };

// The work re-checks the session at its own steps and uses the same text whether the session is
// gone before or after it.
inline constexpr GateRow set_balanced_gate { LoginCheck::Verify, RequestLockHeld::UntilAnswer, OneAtATime::PowerLock,
    std::nullopt, power_busy_text, {}, "电源设置任务未完成，请重新检查当前计划",
    { Recheck::ByWork, session_gone_power_text, session_gone_power_text } };

inline constexpr GateRow restore_power_gate { LoginCheck::Verify, RequestLockHeld::UntilAnswer, OneAtATime::PowerLock,
    std::nullopt, power_busy_text, {}, "电源恢复任务未完成，请重新检查当前计划",
    { Recheck::ByWork, session_gone_power_text, session_gone_power_text } };

// The read-back resolves with an unavailable result where others reject, and re-checks with
// texts of its own.
inline constexpr GateRow training_preferences_gate { LoginCheck::Verify, RequestLockHeld::DuringCheck,
    OneAtATime::TrainingReadBusy, std::chrono::seconds(3), "训练参数仍在读取，请稍后重试", {}, {},
    { Recheck::ByWork, {}, {} } };

}
