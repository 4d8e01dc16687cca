#pragma once

// How diagnostics_save_equipment_card passes the diagnostics command gate, with its texts.

#include "device_diagnostics/gate_row.h"

#include <chrono>
#include <optional>

namespace kavrion::equipment_card {

// Its work re-checks before the dialog and around the write.
inline constexpr device_diagnostics::GateRow save_equipment_card_gate { device_diagnostics::LoginCheck::Verify,
    device_diagnostics::RequestLockHeld::DuringCheck, device_diagnostics::OneAtATime::CardDialogBusy, std::nullopt,
    "图片保存窗口已经打开，请先完成或取消保存", {}, "图片保存任务未完成，请重试",
    { device_diagnostics::Recheck::ByWork, "请重新登录后保存图片", "登录状态已变化，图片未保存" } };

}
