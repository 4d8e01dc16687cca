import {dom} from "./support/dom.js";

import assert from "node:assert/strict";
import {describe, test} from "node:test";

import {fieldsNamed} from "./support/fields.js";

import {setLocale} from "../../src-ui/i18n/i18n.js";
import {
    normalizeDesktopPreview,
    normalizeDeviceInventory,
    renderDesktopPreview,
    renderDeviceOverview,
} from "../../src-ui/diagnostics/device-overview.js";
import {
    desktopPreview,
    INVENTORY,
    PARTIAL_INVENTORY,
    SMALL_PNG_URL,
    unavailablePreview,
} from "./fixtures/device-replies.js";

const HOSTILE = `<img src=x onerror="window.injected=true">`;

function inventoryWith(change) {
    return normalizeDeviceInventory({...structuredClone(INVENTORY), ...change });
}

function parse(markup) {
    const host = dom.window.document.createElement("div");
    host.innerHTML = markup;
    return host;
}

function text(element) {
    return element?.textContent.replace(/\s+/g, " ").trim() ?? null;
}

function cardsOf(host) {
    return Object.fromEntries([...host.querySelectorAll("[data-device-card]")].map(
        (card) => [card.dataset.deviceCard,
            [text(card.querySelector(".device-card-value")), text(card.querySelector(".device-card-detail"))],
    ]));
}

function inLocale(locale, body) {
    setLocale(locale, { persist: false });
    try {
        return body();
    } finally {
        setLocale("zh-CN", { persist: false });
    }
}

describe("the inventory reply", () => {
    test("is refused whole when it is no object", () => {
        for (const raw of [null, undefined, "{}", 3, []]) {
            assert.throws(() => normalizeDeviceInventory(raw), { message: "没有收到有效的硬件配置信息，请重新读取" });
        }
    });

    test("keeps only what passes its checks", () => {
        const display = (i) => ({ name: `Display ${i}`, width: 1920, height: 1080, refreshHz: 60, isPrimary: false });
        const cases = [
            {
                name: "10 displays",
                change: { displays: Array.from({ length: 10 }, (_, i) => display(i)) },
                pick: (inventory) => inventory.displays.map((entry) => entry.name),
                expected: Array.from({ length: 8 }, (_, i) => `Display ${i}`),
            },
            {
                name: "a blank GPU name and one that is no text",
                change: { gpus: [{ name: "  " }, { name: 4070 }, "RTX", { name: " Arc A770 " }] },
                pick: (inventory) => inventory.gpus,
                expected: [{ name: "Arc A770" }],
            },
            {
                name: "free space above the drive's size",
                change: { systemDrive: { label: "C:", freeBytes: 2e12, totalBytes: 1e12 } },
                pick: (inventory) => inventory.systemDrive,
                expected: { label: "C:", totalBytes: 1e12, freeBytes: null },
            },
            {
                name: "free space without a size",
                change: { systemDrive: { label: "C:", freeBytes: 5, totalBytes: null } },
                pick: (inventory) => inventory.systemDrive,
                expected: { label: "C:", totalBytes: null, freeBytes: null },
            },
            {
                name: "a number where text belongs and text where a number belongs",
                change: {
                    cpu: { name: 7800, logicalProcessors: "16" },
                    os: { name: ["Windows"], version: "", architecture: "x64" }
                },
                pick: (inventory) => [inventory.cpu, inventory.os],
                expected: [{ name: null, logicalProcessors: null }, { name: null, version: null, architecture: "x64" }],
            },
            {
                name: "sizes that are zero, negative or not finite",
                change: {
                    memory: { totalBytes: 0 },
                    capturedAtMs: -5,
                    displays: [{ width: Infinity, height: -1, refreshHz: 59.94, isPrimary: "yes" }]
                },
                pick: (inventory) => [inventory.memory, inventory.capturedAtMs, inventory.displays],
                expected: [
                    { totalBytes: null },
                    null,
                    [{ name: null, width: null, height: null, refreshHz: 59.94, isPrimary: false }],
                ],
            },
            {
                name: "issues",
                change: { issues: ["a", 1, null, ..."bcdefghijklmn", "长".repeat(230)] },
                pick: (inventory) => inventory.issues,
                expected: [..."abcdefghijkl"],
            },
            {
                name: "overlong text",
                change: { cpu: { name: `  ${"x".repeat(230)}  `, logicalProcessors: 16 } },
                pick: (inventory) => inventory.cpu.name,
                expected: "x".repeat(220),
            },
        ];
        for (const { name, change, pick, expected } of cases) {
            assert.deepEqual(pick(inventoryWith(change)), expected, name);
        }
        assert.deepEqual(normalizeDeviceInventory({}).gpus, [], "an empty object is an inventory with nothing");
    });
});

describe("the desktop preview reply", () => {
    const png = SMALL_PNG_URL.slice("data:image/png;base64,".length);
    const cases = [
        { name: "a PNG thumbnail whose Base64 ends in ==", reply: desktopPreview(), ready: true },
        { name: "a JPEG thumbnail", reply: desktopPreview({ dataUrl: `data:image/jpeg;base64,${png}` }), ready: true },
        { name: "960 × 540", reply: desktopPreview({ width: 960, height: 540 }), ready: true },
        { name: "961 wide", reply: desktopPreview({ width: 961, height: 540 }), ready: false },
        { name: "541 high", reply: desktopPreview({ width: 960, height: 541 }), ready: false },
        { name: "a fractional width", reply: desktopPreview({ width: 4.5 }), ready: false },
        { name: "a WebP data URL", reply: desktopPreview({ dataUrl: `data:image/webp;base64,${png}` }), ready: false },
        { name: "a body not in groups of four", reply: desktopPreview({ dataUrl: `${SMALL_PNG_URL}A` }), ready: false },
        {
            name: "three padding letters",
            reply: desktopPreview({ dataUrl: `${SMALL_PNG_URL.slice(0, -4)}A===` }),
            ready: false
        },
        {
            name: "a letter after the padding",
            reply: desktopPreview({ dataUrl: `${SMALL_PNG_URL.slice(0, -4)}A=A=` }),
            ready: false
        },
        { name: "an empty body", reply: desktopPreview({ dataUrl: "data:image/png;base64," }), ready: false },
        {
            name: "markup in the body",
            reply: desktopPreview({ dataUrl: `data:image/png;base64,"><b>==` }),
            ready: false
        },
        {
            name: "a data URL over 2,097,152 characters",
            reply: desktopPreview({ dataUrl: `data:image/png;base64,${"A".repeat(2097152)}` }),
            ready: false,
        },
        {
            name: "status other than ready",
            reply: {...desktopPreview(), wallpaper: {...desktopPreview().wallpaper, status: "Ready" } },
            ready: false
        },
    ];
    test("is ready only for a bounded PNG or JPEG thumbnail", () => {
        for (const { name, reply, ready } of cases) {
            const { wallpaper } = normalizeDesktopPreview(reply);
            assert.deepEqual([wallpaper.status, wallpaper.dataUrl !== null, wallpaper.width !== null, wallpaper.reason],
                ready ? ["ready", true, true, null] : ["unavailable", false, false, null], name);
        }
    });

    test("never throws and keeps the names and reasons clean", () => {
        const rows = [
            { name: "nothing", reply: null, deviceName: null, source: "windows", reason: null },
            {
                name: "a device name with a line break",
                reply: desktopPreview({ deviceName: " GAMING-\r\nPC " }),
                deviceName: "GAMING-PC"
            },
            {
                name: "a device name of control characters only",
                reply: desktopPreview({ deviceName: "\u0001\u007f" }),
                deviceName: null
            },
            { name: "a device name that is a number", reply: desktopPreview({ deviceName: 42 }), deviceName: null },
            {
                name: "a Wallpaper Engine reason",
                reply: unavailablePreview("Wallpaper Engine 已退出，请刷新后重试", { source: "wallpaper-engine" }),
                source: "wallpaper-engine",
                reason: "Wallpaper Engine 已退出，请刷新后重试",
            },
            {
                name: "an unknown source",
                reply: unavailablePreview(" 暂时无法读取系统壁纸 ", { source: "other" }),
                source: "windows",
                reason: "暂时无法读取系统壁纸"
            },
            {
                name: "a wallpaper that is no object",
                reply: { deviceName: "PC", wallpaper: "ready" },
                deviceName: "PC",
                reason: null
            },
        ];
        for (const { name, reply, ...expected } of rows) {
            const preview = normalizeDesktopPreview(reply);
            const seen = {
                deviceName: preview.deviceName,
                source: preview.wallpaper.source,
                reason: preview.wallpaper.reason
            };
            assert.deepEqual(fieldsNamed(seen, expected), expected, name);
        }
    });
});

describe("the overview's markup", () => {
    const ready = { inventory: normalizeDeviceInventory(INVENTORY), state: "ready" };

    test("while loading: six named skeletons and the loading caption", () => {
        const host = parse(renderDeviceOverview({ state: "loading" }));
        const skeletons = host.querySelectorAll(".device-card[aria-busy='true'] .device-card-skeleton");
        assert.equal(skeletons.length, 6);
        assert.ok([...skeletons].every((skeleton) => skeleton.getAttribute("aria-label") === "正在读取"));
        assert.equal(text(host.querySelector(".device-overview-caption")), "正在读取 Windows 提供的本机信息");
        assert.equal(host.querySelector("details"), null);
    });

    test("six cards with their values and details", () => {
        const host = parse(renderDeviceOverview(ready));
        assert.deepEqual(cardsOf(host), {
            cpu: ["AMD Ryzen 7 7800X3D 8-Core Processor", "16 个逻辑处理器"],
            memory: ["32.0 GB", "系统识别的物理内存"],
            gpu: ["NVIDIA GeForce RTX 4070 SUPER", "AMD Radeon(TM) Graphics"],
            display: ["DELL S2721DGF", "2560 × 1440 · 165 Hz · 共 2 个显示器"],
            drive: ["C: 953.3 GB", "可用 212.4 GB"],
            os: ["Windows 11 Pro", "23H2 (22631.4460) · x64"],
        });
        assert.match(
            text(host.querySelector(".device-overview-caption")), /^\d{2}:\d{2} 读取 · 仅保留在本次会话$/);
        const refresh = host.querySelector("[data-diagnostics-action='refresh']");
        assert.deepEqual([text(refresh), refresh.getAttribute("aria-label")], ["刷新配置", "刷新硬件配置"]);
        assert.equal(host.querySelector(".device-overview-notice"), null);
        assert.equal(host.querySelector(".device-overview").classList.contains("is-compact"), false);
    });

    test("what is missing is said so, card by card", () => {
        const host
            = parse(renderDeviceOverview({ inventory: normalizeDeviceInventory(PARTIAL_INVENTORY), state: "ready" }));
        assert.deepEqual(cardsOf(host), {
            cpu: ["未提供", "8 个逻辑处理器"],
            memory: ["未提供", "容量未提供"],
            gpu: ["未提供", "Windows 暂未提供此项信息"],
            display: ["未提供", "1920 × 1080 · 刷新率未提供 · 主显示器"],
            drive: ["系统盘", "可用空间未提供"],
            os: ["Windows 10 Home", "x64"],
        });
    });

    test("the display shown, its refresh rate and the detail of graphics", () => {
        const cases = [
            {
                name: "59.94 Hz",
                displays: [{ name: "A", width: 1920, height: 1080, refreshHz: 59.94, isPrimary: true }],
                detail: "1920 × 1080 · 59.94 Hz · 主显示器"
            },
            {
                name: "143.856 Hz",
                displays: [{ name: "A", width: 1920, height: 1080, refreshHz: 143.856, isPrimary: false }],
                detail: "1920 × 1080 · 143.86 Hz"
            },
            {
                name: "the primary display comes first",
                displays: [
                    { name: "Side", width: 1080, height: 1920, refreshHz: 60, isPrimary: false },
                    { name: "Main", width: 3440, height: null, refreshHz: 60, isPrimary: true },
                ],
                value: "Main",
                detail: "分辨率未提供 · 60 Hz · 共 2 个显示器",
            },
            { name: "no display", displays: [], value: "未提供", detail: "Windows 暂未提供此项信息" },
        ];
        for (const { name, displays, value = "A", detail } of cases) {
            const host = parse(renderDeviceOverview({ inventory: inventoryWith({ displays }), state: "ready" }));
            assert.deepEqual(cardsOf(host).display, [value, detail], name);
        }
        const single = parse(
            renderDeviceOverview({ inventory: inventoryWith({ gpus: [{ name: "Arc A770" }] }), state: "ready" }));
        assert.deepEqual(cardsOf(single).gpu, ["Arc A770", "Windows 已识别的图形适配器"]);
    });

    test("after an error: the notice, the retry button and the error caption", () => {
        const cases = [
            { error: "读取设备配置响应较慢，请稍后重试", notice: "读取设备配置响应较慢，请稍后重试" },
            { error: "", notice: "无法读取硬件配置，请重试。" },
        ];
        for (const { error, notice } of cases) {
            const host = parse(renderDeviceOverview({ state: "error", error }));
            assert.equal(text(host.querySelector(".device-overview-notice[role='alert']")), notice);
            assert.equal(text(host.querySelector(".device-overview-caption")), "硬件信息暂未读取");
            const refresh = host.querySelector("[data-diagnostics-action='refresh']");
            assert.deepEqual([text(refresh), refresh.getAttribute("aria-label")], ["重新读取", "重新读取硬件配置"]);
        }
        const english = inLocale(
            "en", () => parse(renderDeviceOverview({ state: "error", error: "读取设备配置响应较慢，请稍后重试" })));
        assert.equal(text(english.querySelector(".device-overview-notice")),
            "Reading device information is taking too long. Try again later.");
        assert.equal(text(english.querySelector("[data-diagnostics-action='refresh']")), "Try again");
    });

    test("the notes on what could not be read stay collapsed and are shown through the catalogue", () => {
        const inventory = normalizeDeviceInventory(
            {...PARTIAL_INVENTORY, issues: ["系统盘空间信息暂不可用", "显卡适配器信息暂不可用"] });
        const host = inLocale("en", () => parse(renderDeviceOverview({ inventory, state: "ready" })));
        const notes = host.querySelector("details.device-overview-issues");
        assert.equal(notes.open, false);
        assert.equal(text(notes.querySelector("summary")), "Notes on information that could not be read");
        assert.deepEqual([...notes.querySelectorAll("li")].map(text), [
            "System drive space information unavailable",
            "System details: 显卡适配器信息暂不可用",
        ]);
        assert.equal(parse(renderDeviceOverview(ready)).querySelector("details"), null, "no notes without issues");
    });

    test("the compact form and the page's own markup", () => {
        const host = parse(renderDeviceOverview({
            ...ready,
            compact: true,
            actionsMarkup: '<button data-probe="share"></button>',
            liveMarkup: '<div data-probe="live"></div>',
        }));
        assert.ok(host.querySelector(".device-overview").classList.contains("is-compact"));
        assert.ok(host.querySelector(".device-overview-actions [data-probe='share']"));
        assert.ok(host.querySelector(".device-overview > [data-probe='live']"));
    });

    test("reply texts are shown as text, never as markup", () => {
        const inventory = inventoryWith({
            cpu: { name: HOSTILE, logicalProcessors: 4 },
            gpus: [{ name: HOSTILE }, { name: HOSTILE }],
            displays: [{ name: HOSTILE, width: 1, height: 1, refreshHz: 1, isPrimary: true }],
            systemDrive: { label: HOSTILE, freeBytes: 1, totalBytes: 2 },
            os: { name: HOSTILE, version: HOSTILE, architecture: "x64" },
            issues: [HOSTILE],
        });
        const preview
            = normalizeDesktopPreview({ deviceName: HOSTILE, wallpaper: { status: "unavailable", reason: HOSTILE } });
        const host = parse(renderDeviceOverview(
            { inventory, state: "error", error: HOSTILE, desktopPreview: preview, previewState: "unavailable" }));
        assert.equal(host.querySelectorAll("img").length, 0);
        assert.equal(cardsOf(host).cpu[0], HOSTILE);
        assert.equal(text(host.querySelector(".device-overview-notice")), HOSTILE);
        assert.equal(text(host.querySelector(".desktop-card-identity strong")), `${HOSTILE} 的电脑`);
        assert.equal(text(host.querySelector(".desktop-card-placeholder span")), HOSTILE);
        assert.equal(text(host.querySelector(".device-overview-issues li")), HOSTILE);
    });
});

describe("the desktop card", () => {
    const named = normalizeDesktopPreview(desktopPreview());
    const cases = [
        {
            name: "loading",
            preview: null,
            state: "loading",
            expected: {
                form: "loading",
                name: "我的电脑",
                line: "本机信息读取中",
                screen: "正在读取桌面壁纸 仅在此设备显示"
            },
        },
        { name: "idle", preview: named, state: "idle", expected: { form: "loading", name: "DESKTOP-7Q2KD3M 的电脑" } },
        {
            name: "ready, Windows wallpaper",
            preview: named,
            state: "ready",
            expected: {
                form: "ready",
                line: "Windows 桌面壁纸 · 仅本机可见",
                image: ["当前壁纸的静态预览", SMALL_PNG_URL, "4", "4"]
            },
        },
        {
            name: "ready, Wallpaper Engine",
            preview: normalizeDesktopPreview(
                {...desktopPreview(), wallpaper: {...desktopPreview().wallpaper, source: "wallpaper-engine" } }),
            state: "ready",
            expected: { form: "ready", line: "Wallpaper Engine 壁纸预览 · 仅本机可见" },
        },
        {
            name: "unavailable with a reason",
            preview: normalizeDesktopPreview(unavailablePreview("当前系统没有可预览的静态壁纸")),
            state: "unavailable",
            expected: {
                form: "unavailable",
                line: "本机设备",
                screen: "暂未获取桌面壁纸 当前系统没有可预览的静态壁纸",
                image: null
            },
        },
        {
            name: "unavailable without a reason",
            preview: normalizeDesktopPreview(null),
            state: "unavailable",
            expected: { form: "unavailable", name: "我的电脑", screen: "暂未获取桌面壁纸 仍可正常分析设备性能" },
        },
        {
            name: "a ready state with an unavailable wallpaper",
            preview: normalizeDesktopPreview(null),
            state: "ready",
            expected: { form: "unavailable" }
        },
    ];
    test("draws each state", () => {
        for (const { name, preview, state, expected } of cases) {
            const card = parse(renderDesktopPreview(preview, state)).querySelector("[data-desktop-preview]");
            const image = card.querySelector("img");
            const seen = {
                form: card.dataset.previewState,
                name: text(card.querySelector(".desktop-card-identity strong")),
                line: text(card.querySelector(".desktop-card-identity span")),
                screen: text(card.querySelector(".desktop-card-placeholder")),
                image: image && ["alt", "src", "width", "height"].map((attribute) => image.getAttribute(attribute)),
            };
            assert.deepEqual(fieldsNamed(seen, expected), expected, name);
            assert.ok(card.querySelector(".desktop-card-screen > .desktop-card-sweep"), `${name}: the sweep line`);
        }
    });

    test("speaks the page's language, but never translates the computer's name", () => {
        const card = inLocale("en",
            () => parse(
                renderDesktopPreview(normalizeDesktopPreview(desktopPreview({ deviceName: "内存" })), "ready")));
        const figure = card.querySelector("figure");
        assert.equal(text(figure.querySelector(".desktop-card-identity strong")), "内存's PC");
        assert.equal(text(figure.querySelector(".desktop-card-identity span")),
            "Windows desktop wallpaper · Visible on this PC only");
        assert.equal(figure.getAttribute("aria-label"), "内存's PC · desktop wallpaper preview");
        assert.equal(figure.querySelector("img").alt, "Still preview of the current wallpaper");
    });
});
