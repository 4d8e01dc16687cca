// The diagnostics panel's texts that its logic chooses between (announcements, stop reasons, dialog
// texts, log lines, notices) and its limits. Labels that only stand in the markup live in the markup.
import "../i18n/i18n-diagnostics-messages.js";

export const LIMITS = Object.freeze({
    tickMs: 250,
    pollGapMs: 1000,
    markers: 60,
    markerGapMs: 1000,
    journal: 12,
    journalText: 260,
    errorText: 240,
});

export const TEXTS = Object.freeze({
    fallbackError: "暂时无法完成，请稍后重试",
    busy: "上一项操作仍在完成，请稍后重试",
    inventoryRead: "硬件配置已读取",
    inventoryFailed: "硬件配置暂时无法读取，可以重试",
    previewBroken: "预览图片暂时无法显示",
    started: "开始 60 秒采样。请重复容易卡顿的操作。",
    sampleFailed: "读取过程中发生错误：{v0}。已有数据不构成完整分析。",
    sampleFailedAnnouncement: "采样中断，请查看错误说明",
    completedShort: "本次有效读数或连续性不足，暂不对持续负载下结论。可以重新采样。",
    stoppedEarly: "本轮提前停止，已有读数仅供参考。完成 60 秒采样后再判断持续负载。",
    cancelled: "本轮已取消，采样已停止。已有读数仅供参考，重新分析会开始一轮新记录。",
    windowHidden: "窗口已隐藏，采样自动停止。重新分析会开始一轮新记录。",
    panelLeft: "已离开设备诊断，采样自动停止。返回后可重新分析。",
    marked: "已标记第 {v0} 次卡顿，采样第 {v1} 秒。",
    switched: "已切换到平衡计划，原计划已保存。",
    restored: "已恢复之前的电源计划。",
    adjustFailed: "调整未确认：{v0}",
    rereadFailed: "调整结果未确认，暂时也无法重新读取。请重试读取；原设置恢复记录由客户端保留。",
    motionReduced: "已减少Kavrion自身的动效，仅影响客户端界面。",
    motionRestored: "已恢复Kavrion原来的动效设置。",
    motionUpdated: "Kavrion动效设置已更新",
    settingsOpened: "已打开 Windows 设置，请自行选择需要调整的项目",
    batchRunning: "正在自动执行 {v0} 项已选调整…",
    batchChanged: "当前状态已变化，请重新检查后再选择调整。",
    batchLeft: "已确认完成 {v0} 项；已离开设备诊断，余下项目未执行。",
    batchPowerFailed: "已确认完成 {v0} 项。电源调整结果未确认，已停止余下操作；请查看当前电源状态与调整记录。",
    batchMotionFailed: "已确认完成 {v0} 项；Kavrion动效未能保存：{v1}。已完成的电源调整仍可在下方恢复。",
    batchDone: "已确认完成 {v0} 项调整。设置已应用，是否改善卡顿还需要用相同操作复测。",
});

// The confirmation dialogs: title, description and the batch's parts.
export const DIALOGS = Object.freeze({
    balanced: {
        title: "尝试 Windows 平衡计划",
        description:
            "将 Windows 节能计划改为平衡计划，并保存原设置。可能增加耗电、发热和风扇噪音，不保证改善卡顿。调整后请以相同操作复测。",
    },
    restore: {
        title: "恢复之前的电源计划",
        description: "恢复为{v0}。如果你已在其他地方改变计划，本次恢复会停止，避免覆盖你的新设置。",
        quoted: "“{v0}”",
        unnamed: "之前保存的电源计划",
    },
    batch: {
        title: "应用 {v0} 项已选建议",
        description: "{v0}\n\n{v1}{v2}确认后依次执行；遇到无法确认的结果时停止。完成后请按相同操作复测。",
        items:
            {power: "将 Windows 节能计划改为平衡计划，并保存原计划", motion: "减少Kavrion自身的动效，并保留恢复入口"},
        warnings: {
            power: "电源调整可能增加耗电、发热和风扇噪音，不保证改善卡顿。\n",
            motion: "动效调整仅影响Kavrion，不代表其他应用会提速。\n"
        },
    },
    cancel: "暂不调整",
    confirm: "确认调整",
});
