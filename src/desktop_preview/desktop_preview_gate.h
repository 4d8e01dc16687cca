/*
 * One constant, read by the diagnostics gate for the preview command.
 */
#pragma once

// How diagnostics_desktop_preview passes the diagnostics command gate, with its texts.

#include "device_diagnostics/gate_row.h"

#include <chrono>
#include <optional>

namespace kavrion::desktop_preview {

// Login is verified with the request lock held during the check, one preview runs at a time under
// DesktopPreviewBusy, the wait is eight seconds like PreviewClock's budget, and the gate rechecks
// the login afterwards.
inline constexpr device_diagnostics::GateRow desktop_preview_gate { device_diagnostics::LoginCheck::Verify,
    device_diagnostics::RequestLockHeld::DuringCheck, device_diagnostics::OneAtATime::DesktopPreviewBusy,
    std::chrono::seconds(8), "桌面预览仍在读取，请稍后重试", "读取桌面预览响应较慢，请稍后重试",
    "桌面预览读取任务未完成",
    { device_diagnostics::Recheck::ByGate, "登录状态已变化，请重新登录后读取桌面预览",
        "登录状态已变化，桌面预览结果未返回" } };

}
