/*
 * One constant gate row: the login is verified, the request lock is held during the check, one
 * peripherals read runs at a time, a seven-second span applies, and the gate rechecks the login,
 * each with its own user-facing texts.
 */
#pragma once

// How diagnostics_peripherals passes the diagnostics command gate, with its texts.

#include "device_diagnostics/gate_row.h"

#include <chrono>
#include <optional>

namespace kavrion::equipment_detection {

inline constexpr device_diagnostics::GateRow peripherals_gate { device_diagnostics::LoginCheck::Verify,
    device_diagnostics::RequestLockHeld::DuringCheck, device_diagnostics::OneAtATime::PeripheralsBusy,
    std::chrono::seconds(7), "外设型号仍在读取，请稍后重试", "外设响应较慢，可先手动填写型号", "外设型号读取未完成",
    { device_diagnostics::Recheck::ByGate, "登录状态已变化，请重新登录后读取外设",
        "登录状态已变化，外设型号结果未返回" } };

}
