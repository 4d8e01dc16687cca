import {dom} from "./support/dom.js";

import assert from "node:assert/strict";
import {afterEach, describe, test} from "node:test";

import {setLocale} from "../../src-ui/i18n/i18n.js";
import {chartGeometry} from "../../src-ui/diagnostics/diagnostics-chart.js";
import {
    advance,
    BALANCED,
    flush,
    GIB,
    mountPage,
    POWER_SAVER,
    powerSaverReading,
    powerStatus,
    reading,
    until,
} from "./support/diagnostics-page.js";
import {clickAcross} from "./support/pointer.js";

const HOSTILE = `<img src=x onerror="window.injected=true">`;

let open = null;
async function mount(options) {
    open = await mountPage(options);
    return open;
}
afterEach(() => {
    open?.close();
    open = null;
    globalThis.fakeStudios = [];
    setLocale("zh-CN", { persist: false });
});

const stageOf = (page) => page.host.querySelector(".diagnostics-run").dataset.stage;

// A run through the start button that lets `ms` pass.
async function runFor(page, ms, action = "start") {
    await page.click(action);
    await advance(ms);
}

describe("entering the panel", () => {
    test("reads the preview, then the inventory, then the power status", async () => {
        const page = await mount();
        assert.deepEqual(
            page.commands(), ["diagnostics_desktop_preview", "diagnostics_inventory", "diagnostics_power_status"]);
        assert.equal(page.host.querySelector("[data-inventory-state]").dataset.inventoryState, "ready");
        assert.equal(page.text("[data-diagnostics-announcer]"), "硬件配置已读取");
        assert.equal(page.text("[data-adjust='power'] p"), "当前：平衡");
    });

    test("drops an inventory that arrives after the panel was left", async () => {
        const page = await mount({ hold: ["diagnostics_inventory"] });
        page.page.setVisible(false);
        await page.release("diagnostics_inventory");
        assert.equal(page.host.querySelector("[data-inventory-state]").dataset.inventoryState, "idle");
        assert.equal(page.named("diagnostics_power_status").length, 0);
    });

    test("a failed inventory read keeps its native text, escaped", async () => {
        const page = await mount({ answers: { diagnostics_inventory: () => { throw HOSTILE; } } });
        assert.equal(page.text(".device-overview-notice"), HOSTILE);
        assert.equal(page.host.querySelector(".device-overview-notice img"), null);
        assert.equal(page.text("[data-diagnostics-announcer]"), "硬件配置暂时无法读取，可以重试");
    });

    test("power status replies of any shape show only what they hold", async () => {
        const cases = [
            {
                name: "hostile name",
                reply: { activeSchemeId: 7, activeSchemeName: HOSTILE, canRestore: "yes" },
                line: `当前：${HOSTILE}`,
                restore: false
            },
            { name: "no object", reply: "节能", line: "本机暂未提供电源计划", restore: false },
            { name: "restore pending", reply: powerStatus({ canRestore: true }), line: "当前：节能", restore: true },
        ];
        for (const { name, reply, line, restore } of cases) {
            const page = await mount({ answers: { diagnostics_power_status: () => reply } });
            assert.equal(page.text("[data-adjust='power'] p"), line, name);
            assert.equal(page.host.querySelector("[data-adjust='power'] img"), null, name);
            assert.equal(page.button("restore") !== null, restore, name);
            page.close();
        }
    });

    test("a preview image that does not display becomes unavailable", async () => {
        const dataUrl = "data:image/png;base64,AAAA";
        const page = await mount({
            answers: {
                diagnostics_desktop_preview: () => ({ wallpaper: { status: "ready", width: 4, height: 4, dataUrl } })
            },
        });
        page.host.querySelector(".desktop-card-image").dispatchEvent(new dom.window.Event("error"));
        assert.equal(page.host.querySelector("[data-desktop-preview]").dataset.previewState, "unavailable");
        assert.match(page.text(".desktop-card-placeholder"), /预览图片暂时无法显示/);
    });

    test("in a plain browser only the notice and the inert adjustments are drawn, and nothing is called", async () => {
        const page = await mount({ native: false });
        await page.click("settings-startup");
        await page.click("motion");
        assert.deepEqual(page.calls, []);
        assert.match(page.text(".diagnostics-browser-note"), /在 Windows 客户端中分析设备/);
        assert.equal(page.host.querySelector(".device-overview, .diagnostics-run"), null);
        assert.ok([...page.host.querySelectorAll(".diagnostics-adjust button")].every((button) => button.disabled));
        assert.deepEqual([...page.host.querySelectorAll("[data-panel]")].map((button) => button.dataset.panel),
            ["diagnostics", "equipment", "sensitivity"]);
    });
});

describe("a run", () => {
    test("60 s with one sample a second ends in results with findings", async () => {
        const page = await mount({ answers: { diagnostics_sample: () => reading({ cpuPercent: 97 }) } });
        await runFor(page, 60000);
        assert.equal(stageOf(page), "results");
        assert.equal(page.text(".diagnostics-report h2"), "发现 1 项值得检查的线索");
        assert.ok(page.host.querySelector('[data-finding="cpu"]'));
        const polls = page.named("diagnostics_sample");
        assert.deepEqual(polls.slice(0, 2).map((call) => call.args), [{ reset: true }, { reset: false }]);
        assert.equal(polls.length, 60);
        assert.equal(page.text("[data-metric-card='cpuPercent'] .diagnostics-metric-value"), "97.0%");
        assert.equal(page.text("[data-metric-card='systemDrive'] .diagnostics-metric-detail"), "C: · 总容量 476.0 GB");
    });

    test("stopping at 40 s gives a partial report with the early-stop reason", async () => {
        const page = await mount();
        await runFor(page, 40000);
        await page.click("finish");
        assert.equal(stageOf(page), "partial");
        assert.equal(page.text(".diagnostics-report h2"), "采样尚不完整");
        assert.equal(
            page.text(".diagnostics-stop-reason"), "本轮提前停止，已有读数仅供参考。完成 60 秒采样后再判断持续负载。");
        const polls = page.named("diagnostics_sample").length;
        await advance(5000);
        assert.equal(page.named("diagnostics_sample").length, polls, "no poll after the stop");
    });

    test("a drive without a label of its own shows its size alone", async () => {
        const page = await mount({
            answers: {
                diagnostics_sample: () => reading({ systemDrive: { label: "", freeBytes: GIB, totalBytes: 2 * GIB } })
            }
        });
        await runFor(page, 1000);
        assert.equal(page.text("[data-metric-card='systemDrive'] .diagnostics-metric-detail"), "总容量 2.0 GB");
    });

    test("cancelling and leaving the panel give their own reasons", async () => {
        const cases = [
            {
                name: "cancel",
                act: (page) => page.click("cancel"),
                reason: "本轮已取消，采样已停止。已有读数仅供参考，重新分析会开始一轮新记录。"
            },
            {
                name: "panel left",
                act: (page) => page.page.setVisible(false),
                reason: "已离开设备诊断，采样自动停止。返回后可重新分析。"
            },
        ];
        for (const { name, act, reason } of cases) {
            const page = await mount();
            await runFor(page, 5000);
            await act(page);
            await flush();
            assert.equal(page.text(".diagnostics-stop-reason"), reason, name);
            page.close();
        }
    });

    test("hiding the window stops the run and no poll follows", async () => {
        const page = await mount();
        await runFor(page, 10000);
        const polls = page.named("diagnostics_sample").length;
        await page.hideWindow();
        await advance(5000);
        assert.equal(page.named("diagnostics_sample").length, polls);
        assert.equal(stageOf(page), "partial");
        assert.equal(page.text(".diagnostics-stop-reason"), "窗口已隐藏，采样自动停止。重新分析会开始一轮新记录。");
    });

    test("a rejected poll ends the run: error without samples, partial with some", async () => {
        const cases = [
            { name: "first poll", failFrom: 0, stage: "error" },
            { name: "fifth poll", failFrom: 4, stage: "partial" },
        ];
        for (const { name, failFrom, stage } of cases) {
            let polls = 0;
            const page = await mount({
                answers: {
                    diagnostics_sample: () => {
                        polls += 1;
                        if (polls > failFrom) {
                            throw new Error("CPU 计数器暂不可用");
                        }
                        return reading();
                    },
                },
            });
            await runFor(page, 8000);
            assert.equal(stageOf(page), stage, name);
            assert.equal(page.text(".diagnostics-stop-reason"),
                "读取过程中发生错误：CPU 计数器暂不可用。已有数据不构成完整分析。", name);
            assert.equal(page.text("[data-diagnostics-announcer]"), "采样中断，请查看错误说明");
            assert.equal(page.named("diagnostics_sample").length, failFrom + 1, name);
            page.close();
        }
    });

    test("a repeated or malformed sample is skipped and polling goes on", async () => {
        const replies = [reading(), "nonsense", { timestampMs: "soon" }, null];
        let index = 0;
        let first = null;
        const page = await mount({
            answers: {
                diagnostics_sample: () => {
                    const reply = index < replies.length ? replies[index] : {...first };
                    index += 1;
                    first ??= reply;
                    return reply;
                },
            },
        });
        await runFor(page, 7000);
        assert.ok(page.named("diagnostics_sample").length >= 7);
        await page.click("finish");
        assert.equal(page.text(".diagnostics-report-reach"), "7 秒 · 1 次采样");
    });

    test("marks: two within a second record one, the 61st is ignored", async () => {
        const page = await mount();
        await page.click("start");
        await advance(1000);
        await page.click("mark");
        await advance(500);
        await page.click("mark");
        assert.equal(page.host.querySelectorAll(".diagnostics-chart-marker").length, 1);
        assert.equal(page.text("[data-diagnostics-announcer]"), "已标记第 1 次卡顿，采样第 1 秒。");
    });

    test("the 61st mark is ignored", async () => {
        const page = await mount();
        await page.click("start");
        for (let i = 0; i < 61; i += 1) {
            page.skew(1000);
            await page.click("mark");
        }
        assert.equal(page.host.querySelectorAll(".diagnostics-chart-marker").length, 60);
        assert.equal(page.text("[data-diagnostics-announcer]"), "已标记第 60 次卡顿，采样第 60 秒。");
    });

    test("the baseline survives retests; a normal start drops it", async () => {
        let cpu = 30;
        const page = await mount({ answers: { diagnostics_sample: () => reading({ cpuPercent: cpu }) } });
        await runFor(page, 60000);
        assert.equal(page.button("retest").disabled, true, "the retest needs the conditions box");
        await page.check("conditions");
        for (const next of [50, 70]) {
            cpu = next;
            await runFor(page, 60000, "retest");
            assert.equal(page.text(".diagnostics-report .diagnostics-eyebrow"), "复测报告");
            assert.equal(page.text(".diagnostics-comparison tbody tr td"), "30.0", `baseline after ${next}`);
        }
        await runFor(page, 60000, "start");
        assert.equal(page.host.querySelector(".diagnostics-comparison"), null);
    });

    test("a language change analyses the report again", async () => {
        const page = await mount();
        await runFor(page, 20000);
        await page.click("finish");
        setLocale("en", { persist: false });
        assert.equal(page.text(".diagnostics-report h2"), "Incomplete sample run");
        for (const part of [".diagnostics-run", ".diagnostics-closing"]) {
            assert.doesNotMatch(page.text(part), /[\u3400-\u9fff]/, part);
        }
    });
});

// A complete run that ends on the Power saver plan, with the status of `status`.
async function powerSaverRun({ onAc = true, status = {}, answers = {}, ...options } = {}) {
    const page = await mount({
        answers: {
            diagnostics_sample: () => powerSaverReading(onAc),
            diagnostics_power_status: () => powerStatus(status),
            ...answers,
        },
        ...options,
    });
    await runFor(page, 60000);
    return page;
}

const dialogText = (page) => [page.text("[data-diagnostics-dialog] h2"), page.text(".diagnostics-dialog-text")];

describe("power adjustments", () => {
    test("the balanced action is offered only for Power saver on mains", async () => {
        for (const onAc of [true, false]) {
            const page = await powerSaverRun({ onAc });
            const actions = page.host.querySelectorAll('[data-diagnostics-action="balanced"]');
            assert.equal(page.host.querySelector('[data-finding="power"] [data-diagnostics-action]') !== null, onAc);
            assert.equal(actions.length, onAc ? 2 : 0, `on mains: ${onAc}`);
            page.close();
        }
    });

    test("only a confirmed dialog switches; the reply's message is logged and notified", async () => {
        const message = "已切换为平衡电源计划，原设置已保存，可随时恢复";
        const page = await powerSaverRun({
            answers: {
                diagnostics_set_balanced: () => powerStatus({
                    activeSchemeId: BALANCED,
                    activeSchemeName: "平衡",
                    canRestore: true,
                    previousSchemeName: "节能",
                    message
                }),
            },
        });
        await page.click("balanced");
        assert.deepEqual(dialogText(page), [
            "尝试 Windows 平衡计划",
            "将 Windows 节能计划改为平衡计划，并保存原设置。可能增加耗电、发热和风扇噪音，不保证改善卡顿。调整后请以相同操作复测。"
        ]);
        await page.click("dialog-cancel");
        assert.equal(page.host.querySelector("[data-diagnostics-dialog]"), null);
        assert.equal(page.named("diagnostics_set_balanced").length, 0);
        await page.click("balanced");
        await page.click("dialog-confirm");
        assert.equal(page.named("diagnostics_set_balanced").length, 1);
        assert.equal(page.text("[data-adjust='power'] p"), "当前：平衡");
        assert.equal(page.text(".diagnostics-journal li span"), message);
        assert.deepEqual(page.notices, [message]);
        await page.click("restore");
        assert.deepEqual(dialogText(page),
            ["恢复之前的电源计划", "恢复为“节能”。如果你已在其他地方改变计划，本次恢复会停止，避免覆盖你的新设置。"]);
    });

    test("a restore without a saved name names the saved plan", async () => {
        const page = await mount({ answers: { diagnostics_power_status: () => powerStatus({ canRestore: true }) } });
        await page.click("restore");
        assert.equal(dialogText(page)[1],
            "恢复为之前保存的电源计划。如果你已在其他地方改变计划，本次恢复会停止，避免覆盖你的新设置。");
    });

    test("a failed switch shows the status read again, never the one before", async () => {
        const failure = "Windows 未能应用电源计划，可能受到权限或设备策略限制；恢复记录已保留";
        const cases = [
            {
                name: "read again",
                reread: () => powerStatus({ activeSchemeName: "节能（已核对）" }),
                line: "当前：节能（已核对）"
            },
            {
                name: "read fails too",
                reread: () => { throw "Windows 暂时无法读取电源计划"; },
                line: "当前状态未确认：调整结果未确认，暂时也无法重新读取。请重试读取；原设置恢复记录由客户端保留。",
            },
        ];
        for (const { name, reread, line } of cases) {
            const page = await powerSaverRun({ answers: { diagnostics_set_balanced: () => { throw failure; } } });
            page.script.diagnostics_power_status = reread;
            await page.click("balanced");
            await page.click("dialog-confirm");
            assert.equal(page.text("[data-adjust='power'] p"), line, name);
            assert.equal(page.text(".diagnostics-journal li span"), `调整未确认：${failure}`, name);
            assert.deepEqual(page.notices, [failure], name);
            page.close();
        }
    });
});

describe("the recommendation batch", () => {
    const switched = () => powerStatus({ activeSchemeId: BALANCED, activeSchemeName: "平衡", canRestore: true });
    const cases = [
        {
            name: "both done",
            setBalanced: switched,
            setMotion: null,
            state: "success",
            message: "已确认完成 2 项调整。设置已应用，是否改善卡顿还需要用相同操作复测。",
            motion: false,
        },
        {
            name: "power fails",
            setBalanced: () => { throw "交流电源已断开或状态未知，本次调整已取消"; },
            setMotion: null,
            state: "stopped",
            message: "已确认完成 0 项。电源调整结果未确认，已停止余下操作；请查看当前电源状态与调整记录。",
            motion: true,
        },
        {
            name: "motion fails",
            setBalanced: switched,
            setMotion: () => { throw new Error("本机存储已满"); },
            state: "partial",
            message: "已确认完成 1 项；Kavrion动效未能保存：本机存储已满。已完成的电源调整仍可在下方恢复。",
            motion: true,
        },
    ];
    for (const { name, setBalanced, setMotion, state, message, motion } of cases) {
        test(name, async () => {
            const page = await powerSaverRun(
                { answers: { diagnostics_set_balanced: setBalanced }, ...(setMotion ? { setMotion } : {}) });
            await page.check("recommendMotion");
            assert.equal(page.text('[data-diagnostics-action="apply"]'), "应用建议 (2)");
            await page.click("apply");
            assert.deepEqual(dialogText(page), [
                "应用 2 项已选建议",
                "1. 将 Windows 节能计划改为平衡计划，并保存原计划 2. 减少Kavrion自身的动效，并保留恢复入口 " +
                    "电源调整可能增加耗电、发热和风扇噪音，不保证改善卡顿。 动效调整仅影响Kavrion，不代表其他应用会提速。 "
                    +
                    "确认后依次执行；遇到无法确认的结果时停止。完成后请按相同操作复测。"
            ]);
            await page.click("dialog-confirm");
            assert.equal(page.host.querySelector(".diagnostics-batch").dataset.batchState, state);
            assert.equal(page.text(".diagnostics-batch"), message);
            assert.equal(page.prefs.motion, motion);
        });
    }

    test("the motion box is offered only while motion is on, and nothing selected disables the apply button",
        async () => {
            const page = await powerSaverRun({ motion: false });
            assert.equal(page.host.querySelector('[data-diagnostics-field="recommendMotion"]'), null);
            await page.check("recommendPower", false);
            assert.equal(page.button("apply").disabled, true);
            assert.equal(page.text('[data-diagnostics-action="apply"]'), "应用建议");
        });
});

describe("the client's motion", () => {
    test("is reduced and given back through setMotion; a throw changes nothing", async () => {
        const page = await mount();
        await page.click("motion");
        assert.equal(page.prefs.motion, false);
        assert.equal(page.text('[data-diagnostics-action="motion"]'), "恢复原设置");
        assert.equal(page.text("[data-diagnostics-announcer]"), "Kavrion动效设置已更新");
        await page.click("motion");
        assert.equal(page.prefs.motion, true);
        assert.deepEqual(
            [...page.host.querySelectorAll(".diagnostics-journal li span")].map((item) => item.textContent),
            ["已恢复Kavrion原来的动效设置。", "已减少Kavrion自身的动效，仅影响客户端界面。"]);
        page.close();

        const failing = await mount({ setMotion: () => { throw new Error("偏好未能保存"); } });
        await failing.click("motion");
        assert.deepEqual(failing.notices, ["偏好未能保存"]);
        assert.equal(failing.text('[data-diagnostics-action="motion"]'), "减少动效");
        assert.equal(failing.host.querySelector(".diagnostics-journal"), null);
    });
});

describe("idle-only actions", () => {
    const FORCED = ["settings-power", "settings-startup", "settings-storage", "refresh", "restore", "share"];

    test("while sampling they are disabled and ignored; only polls and the preview reach invoke", async () => {
        const page = await mount({ answers: { diagnostics_power_status: () => powerStatus({ canRestore: true }) } });
        await page.click("start");
        const before = page.calls.length;
        for (const action of FORCED) {
            const button = page.button(action);
            assert.equal(button?.disabled, true, action);
            button.disabled = false;
            await page.click(action);
        }
        await advance(3000);
        assert.deepEqual([...new Set(page.commands().slice(before))], ["diagnostics_sample"]);
        assert.equal(page.host.querySelector("[data-diagnostics-dialog]"), null);
    });

    test("a call while another is in flight gets the busy text without calling", async () => {
        const page = await mount({ hold: ["diagnostics_power_status"] });
        assert.equal(page.button("settings-storage").disabled, true);
        page.button("settings-storage").disabled = false;
        await page.click("settings-storage");
        assert.equal(page.named("diagnostics_open_settings").length, 0);
        assert.deepEqual(page.notices, ["上一项操作仍在完成，请稍后重试"]);
        await page.release("diagnostics_power_status");
        assert.equal(page.button("settings-storage").disabled, false);
    });

    test("settings open by their section; a hostile native failure is shown as text", async () => {
        const page = await mount({
            answers: {
                diagnostics_open_settings: ({ section }) => {
                    if (section === "startup")
                        throw HOSTILE;
                }
            },
        });
        await page.click("settings-power");
        await page.click("settings-startup");
        assert.deepEqual(page.named("diagnostics_open_settings").map((call) => call.args),
            [{ section: "power" }, { section: "startup" }]);
        assert.deepEqual(page.notices, ["已打开 Windows 设置，请自行选择需要调整的项目", HOSTILE]);
    });
});

describe("the equipment card entry", () => {
    test("reads the training settings, then opens the studio with what the page knows", async () => {
        const training = { dpi: 800, sensitivity: 0.35 };
        const page = await mount({ answers: { diagnostics_training_preferences: () => training } });
        await page.click("share");
        await until(() => globalThis.fakeStudios?.[0]?.calls.length > 0);
        const [studio] = globalThis.fakeStudios;
        const [[name, options]] = studio.calls;
        assert.equal(name, "open");
        assert.equal(options.trainingPreferences, training);
        assert.equal(options.inventory.cpu.name, "Test CPU");
        assert.equal(options.desktopPreview.deviceName, "TEST-PC");
        assert.equal(options.user.id, 7);
        assert.equal(options.trigger, page.button("share"));
        page.page.setVisible(false);
        assert.deepEqual(studio.calls.at(-1), ["close"]);
    });

    test("a failed read gives no settings; a panel left meanwhile opens nothing", async () => {
        const page = await mount({ hold: ["diagnostics_training_preferences"] });
        await page.click("share");
        page.page.setVisible(false);
        await page.release("diagnostics_training_preferences", { reject: "读取失败" });
        assert.equal(globalThis.fakeStudios?.length ?? 0, 0);
        page.page.setVisible(true);
        await flush();
        await page.click("share");
        await page.release("diagnostics_training_preferences", { reject: "读取失败" });
        await until(() => globalThis.fakeStudios?.[0]?.calls.length > 0);
        assert.equal(globalThis.fakeStudios[0].calls[0][1].trainingPreferences, null);
    });
});

describe("the chart", () => {
    test("a press on a metric switch and its release around a redraw still switch the chart", async () => {
        const cases = [
            {
                name: "a sample's reply redraws the chart",
                start: true,
                redraw: (page) => page.release("diagnostics_sample"),
                heading: "内存占用率",
            },
            {
                name: "a language change redraws the panel",
                start: false,
                redraw: () => setLocale("en", { persist: false }),
                heading: "Memory usage",
            },
        ];
        for (const { name, start, redraw, heading } of cases) {
            const page = await mount({ hold: ["diagnostics_sample"] });
            if (start) {
                await page.click("start");
            }
            const switcher = '[data-diagnostics-action="metric"][data-metric="memoryPercent"]';
            const find = () => page.host.querySelector(switcher);
            const pressed = find();
            const clicked = await clickAcross(find, async () => {
                await redraw(page);
                await flush();
            }, () => advance(250));
            assert.equal(clicked, true, name);
            assert.notEqual(find(), pressed, `${name}: redrawn once released`);
            assert.equal(find().getAttribute("aria-pressed"), "true", name);
            assert.equal(page.text(".diagnostics-chart h3"), heading, name);
            open.close();
            open = null;
            setLocale("zh-CN", { persist: false });
        }
    });

    const at = (seconds, values) => (
        { timestampMs: 1741934520000 + seconds * 1000, cpuPercent: null, diskLatencyMs: null, ...values });
    const cases = [
        {
            name: "percentages on a fixed scale, clamped at the top",
            samples: [at(0, { cpuPercent: 0 }), at(1, { cpuPercent: 50 }), at(2, { cpuPercent: 120 })],
            metric: "cpuPercent",
            pieces: [[[0, 150], [13.3, 84], [26.7, 18]]],
        },
        {
            name: "a missing value and a gap over 3.5 s break the line",
            samples: [
                at(0, { cpuPercent: 10 }), at(1, { cpuPercent: 20 }), at(2, {}), at(3, { cpuPercent: 30 }),
                at(6.5, { cpuPercent: 40 }), at(10.1, { cpuPercent: 50 })
            ],
            metric: "cpuPercent",
            pieces: [[[0, 136.8], [13.3, 123.6]], [[40, 110.4], [86.7, 97.2]], [[134.7, 84]]],
        },
        {
            name: "latency scales to its highest value, at least 50 ms",
            samples: [at(0, { diskLatencyMs: 25 }), at(1, { diskLatencyMs: 10 })],
            metric: "diskLatencyMs",
            pieces: [[[0, 84], [13.3, 123.6]]],
        },
        {
            name: "latency above 50 ms",
            samples: [at(0, { diskLatencyMs: 200 }), at(1, { diskLatencyMs: 100 })],
            metric: "diskLatencyMs",
            pieces: [[[0, 18], [13.3, 84]]],
        },
    ];
    for (const { name, samples, metric, pieces } of cases) {
        test(name, () => {
            // Marks stand where they were made, the one past the end at the right edge.
            const geometry = chartGeometry(samples, [1500, 90000], metric);
            assert.deepEqual(geometry.pieces, pieces);
            assert.deepEqual(geometry.markers, [20, 800]);
            assert.deepEqual(geometry.last, pieces.at(-1).at(-1));
        });
    }
});
