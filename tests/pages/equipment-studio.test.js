// The card studio in jsdom with a recording canvas, images that load on cue and a scripted bridge:
// what it reads and shows, what blocks saving, the save outcomes, and its picture rules.
import {dom} from "./support/dom.js";
import {clickAcross} from "./support/pointer.js";
import {contexts, deferred, drawnFrom, imageSources, pickedFile, settle} from "./support/studio-harness.js";
import assert from "node:assert/strict";
import {afterEach, describe, test} from "node:test";
import {createEquipmentShare, sanitizeEquipmentImage} from "../../src-ui/equipment/equipment-share.js";
import {accountAvatarAddress} from "../../src-ui/equipment/equipment-media.js";
import {readImageHeader} from "../../src-ui/equipment/image-header.js";

const { document } = dom.window;
const BUSY = "外设型号仍在读取，请稍后重试";
const HINTS = {
    ready: "已读取系统提供的型号，可以直接修改。",
    ambiguous: "已读取品牌型号，设备类别需自行选择确认。",
    unavailable: "暂未识别具体型号，请填写，或隐藏这件设备。",
};
const DETECTED = {
    mice: [{ name: "DeathAdder V3", manufacturer: "Razer", identified: true, identification: "model" }],
    keyboards: [{ name: "Apex Pro", manufacturer: "SteelSeries", identified: true, identification: "model" }],
    headphones: [{ name: "Cloud II", manufacturer: "HyperX", identified: true, identification: "model" }],
    issues: ["耳机型号未能读取"],
};

// A bridge whose commands answer as the test scripts them; each call is kept.
function scriptedBridge(answers = {}) {
    const calls = [];
    const invoke = (command, args) => {
        calls.push({ command, args });
        const answer = answers[command];
        return typeof answer === "function" ? answer(args) : Promise.resolve(answer ?? null);
    };
    return { calls, invoke };
}

let studio = null;
const trigger = document.createElement("button");
document.body.append(trigger);

// Opens a studio with the page's data and lets its first reads finish.
async function openStudio({ answers = { diagnostics_peripherals: DETECTED }, options = {}, rounds = 6 } = {}) {
    const bridge = scriptedBridge(answers);
    const toasts = [];
    studio = createEquipmentShare({ invoke: bridge.invoke, notify: (text) => toasts.push(text), locale: "zh-CN" });
    document.querySelector("link[data-equipment-share]").dispatchEvent(new dom.window.Event("load"));
    const opened = studio.open({
        inventory: { displays: [{ name: "ZOWIE XL2566K", isPrimary: true }] },
        user: { nickname: "小明" },
        trainingPreferences: { dpi: 800, sensitivity: 0.35 },
        trigger,
        ...options,
    });
    await opened;
    await settle(rounds);
    return { bridge, toasts, dialog: document.querySelector("dialog.equipment-studio") };
}

afterEach(() => {
    studio?.destroy();
    studio = null;
});

const $ = (dialog, selector) => dialog.querySelector(selector);
const status = (dialog) => $(dialog, "[data-status]").textContent;
const nameOf = (dialog, field) => $(dialog, `[data-field="${field}"]`).value;

function type(dialog, field, value) {
    const input = $(dialog, `[data-field="${field}"]`);
    input.value = value;
    input.dispatchEvent(new dom.window.Event("input", { bubbles: true }));
}

function press(target, key, init = {}) {
    const event = new dom.window.KeyboardEvent("keydown", { key, bubbles: true, cancelable: true, ...init });
    target.dispatchEvent(event);
    return event;
}

describe("opening and reading the peripherals", () => {
    test("a modal dialog with the close button focused; page names win over detection", async () => {
        const { dialog, bridge } = await openStudio({ options: { equipment: { mouse: "Logitech G Pro" } } });
        assert.ok(dialog.hasAttribute("open"));
        assert.equal(document.activeElement, $(dialog, "[data-action='close']"));
        assert.deepEqual(bridge.calls.map((call) => call.command), ["diagnostics_peripherals"]);
        assert.equal(nameOf(dialog, "mouseName"), "Logitech G Pro");
        assert.equal(nameOf(dialog, "keyboardName"), "SteelSeries Apex Pro");
        assert.equal(nameOf(dialog, "displayName"), "ZOWIE XL2566K");
        assert.equal($(dialog, "[data-detection-hint]").textContent, HINTS.ready);
        assert.deepEqual([...dialog.querySelectorAll(".equipment-issues li")].map((item) => item.textContent),
            ["耳机型号未能读取"]);
        assert.equal($(dialog, "[data-edpi]").textContent, "280");
        studio.close();
        assert.equal(document.querySelector("dialog.equipment-studio"), null);
        assert.equal(document.activeElement, trigger);
    });

    const states = [
        { name: "a confirmed device", reply: DETECTED, hint: HINTS.ready },
        {
            name: "only an ambiguous device",
            reply: { mice: [{ name: "USB Receiver", identification: "ambiguous" }] },
            hint: HINTS.ambiguous,
        },
        { name: "nothing identified", reply: { mice: [{ name: "HID mouse" }] }, hint: HINTS.unavailable },
        { name: "the busy text of the page's own scan", reply: null, hint: HINTS.unavailable },
    ];
    for (const { name, reply, hint } of states) {
        test(`read state: ${name}`, async () => {
            const answers = { diagnostics_peripherals: reply ? reply : () => Promise.reject(BUSY) };
            const { dialog } = await openStudio({ answers, options: { equipment: { keyboard: "Wooting 60HE" } } });
            assert.equal($(dialog, "[data-detection-hint]").textContent, hint);
            assert.equal(nameOf(dialog, "keyboardName"), "Wooting 60HE", "the page's name stays");
            assert.ok(!dialog.textContent.includes(BUSY));
        });
    }

    test("an ambiguous mouse gets a chooser; choosing it sets its name", async () => {
        const reply = {
            mice: [
                { name: "USB Receiver", identification: "ambiguous" },
                { name: "<b>Hub</b>", identified: false },
            ],
        };
        const { dialog } = await openStudio({ answers: { diagnostics_peripherals: reply } });
        const chooser = $(dialog, "[data-chooser='mouse']");
        assert.deepEqual([...chooser.options].map((option) => option.textContent),
            ["选择鼠标型号", "USB Receiver · 需确认设备类型", "<b>Hub</b> · 未识别型号"]);
        assert.equal($(dialog, "[data-chooser='keyboard']"), null);
        assert.equal($(dialog, "[data-chooser='display']"), null, "one monitor needs no chooser");
        chooser.value = "0";
        chooser.dispatchEvent(new dom.window.Event("change", { bubbles: true }));
        assert.equal(nameOf(dialog, "mouseName"), "USB Receiver");
    });

    test("one pending read is shared by later openings", async () => {
        const pending = deferred();
        const { bridge } = await openStudio({ answers: { diagnostics_peripherals: () => pending.promise } });
        studio.close();
        await studio.open({});
        await settle();
        assert.equal(bridge.calls.length, 1);
        pending.resolve(DETECTED);
        await settle();
        assert.equal(nameOf(document.querySelector("dialog.equipment-studio"), "mouseName"), "Razer DeathAdder V3");
    });

    test("a hostile name is shown as text", async () => {
        const hostile = '"><img src=x onerror="window.hacked=1">';
        const { dialog } = await openStudio({ options: { equipment: { mouse: hostile }, user: { nickname: hostile } } });
        assert.equal(nameOf(dialog, "mouseName"), hostile);
        assert.equal(nameOf(dialog, "nickname"), hostile.slice(0, 32));
        assert.equal(dialog.querySelector("img[src='x']"), null);
    });
});

describe("validation and saving", () => {
    test("what blocks saving", async () => {
        const { dialog } = await openStudio({ answers: { diagnostics_peripherals: () => Promise.reject(BUSY) } });
        for (const id of ["keyboard", "headphones"]) {
            $(dialog, `[data-toggle][data-key="toggle-${id}"]`).click();
        }
        assert.equal(status(dialog), "填写型号，或隐藏未识别的设备", "a shown mouse without a name");
        assert.ok($(dialog, "[data-action='save']").disabled);
        for (const id of ["mouse", "display"]) {
            $(dialog, `[data-toggle][data-key="toggle-${id}"]`).click();
        }
        assert.equal(status(dialog), "至少选择一件想展示的设备");
        assert.ok($(dialog, "[data-action='save']").disabled);
        $(dialog, "[data-key='toggle-display']").click();
        assert.equal(status(dialog), "名片仅在本机生成");
        assert.equal($(dialog, "[data-action='save']").disabled, false);
    });

    test("a shown mouse that the scan confirmed without a name blocks saving until it is hidden", async () => {
        const nameless = { name: "", manufacturer: "", identified: true, identification: "model" };
        const { dialog } = await openStudio({ answers: { diagnostics_peripherals: { ...DETECTED, mice: [nameless] } } });
        assert.equal(nameOf(dialog, "mouseName"), "", "the input stays empty for 未识别型号");
        assert.equal(status(dialog), "填写型号，或隐藏未识别的设备");
        assert.ok($(dialog, "[data-action='save']").disabled);
        $(dialog, "[data-key='toggle-mouse']").click();
        assert.equal(status(dialog), "名片仅在本机生成");
    });

    const outcomes = [
        { name: "saved", answer: () => Promise.resolve({ saved: true, fileName: "a.png" }), text: "名片已保存，可以发送给朋友。", toasts: ["装备名片已保存"] },
        { name: "cancelled", answer: () => Promise.resolve({ saved: false, fileName: null }), text: "已取消保存", toasts: [] },
        { name: "rejected", answer: () => Promise.reject("图片格式或大小无效"), text: "图片暂时未能保存，请重试。", toasts: [] },
    ];
    for (const { name, answer, text, toasts: expected } of outcomes) {
        test(`save: ${name}`, async () => {
            const saving = deferred();
            const answers = { diagnostics_peripherals: DETECTED, diagnostics_save_equipment_card: () => saving.promise };
            const { dialog, bridge, toasts } = await openStudio({ answers });
            $(dialog, "[data-action='save']").click();
            assert.equal(status(dialog), "请选择图片保存位置");
            assert.ok([...dialog.querySelectorAll("input, select")].every((control) => control.disabled));
            assert.equal($(dialog, "[data-action='save']").textContent, "正在保存");
            const call = bridge.calls.find((entry) => entry.command === "diagnostics_save_equipment_card");
            assert.match(call.args.dataUrl, /^data:image\/png;base64,/);
            assert.equal(drawnFrom(call.args.dataUrl), "empty", "no picture was ready to draw");
            press($(dialog, "[data-field='nickname']"), "Escape");
            studio.close();
            assert.ok(dialog.isConnected && dialog.hasAttribute("open"), "Escape and close wait for the save");
            answer().then(saving.resolve, saving.reject);
            await settle();
            assert.equal(status(dialog), text);
            assert.deepEqual(toasts, expected);
            assert.equal($(dialog, "[data-action='save']").disabled, false);
            press(dialog, "Escape");
            assert.equal(dialog.isConnected, false);
        });
    }

    test("the saved card is drawn at full size, the preview at half size", async () => {
        const { dialog, bridge } = await openStudio({ answers: { diagnostics_peripherals: DETECTED,
            diagnostics_save_equipment_card: { saved: true } } });
        const preview = $(dialog, "[data-preview]");
        assert.deepEqual([preview.width, preview.height], [540, 720]);
        assert.deepEqual(contexts.get(preview).calls.find((call) => call.name === "scale").args, [0.5, 0.5]);
        $(dialog, "[data-action='save']").click();
        await settle();
        assert.ok(bridge.calls.some((call) => call.command === "diagnostics_save_equipment_card"));
    });
});

describe("the editor", () => {
    test("a language switch translates the editor and keeps focus and status; the card follows", async () => {
        const { dialog } = await openStudio();
        const nickname = $(dialog, "[data-field='nickname']");
        nickname.focus();
        studio.setLocale("en");
        await settle();
        assert.equal($(dialog, "h2").textContent, "Share your setup");
        assert.equal($(dialog, "[data-field='nickname']"), document.activeElement);
        assert.equal(status(dialog), "The card is made on this computer only");
        assert.equal($(dialog, "[data-field='mouseName']").placeholder, "Enter Mouse model");
        const drawn = contexts.get($(dialog, "[data-preview]")).texts().map((text) => text.text);
        assert.ok(drawn.includes("MOUSE") || drawn.includes("RAZER"));
        assert.ok(drawn.includes("Sensitivity"));
        const select = $(dialog, "[data-field='cardLocale']");
        select.value = "ja";
        select.dispatchEvent(new dom.window.Event("change", { bubbles: true }));
        studio.setLocale("ko");
        await settle();
        assert.ok(contexts.get($(dialog, "[data-preview]")).texts().some((text) => text.text === "感度"));
    });

    test("a press on a switch and its release around a rebuild still flip the switch", async () => {
        const cases = [
            { name: "the device read's reply", pending: true, rebuild: (read) => read.resolve(DETECTED) },
            { name: "a language change", rebuild: () => studio.setLocale("en") },
        ];
        for (const { name, pending, rebuild } of cases) {
            const read = deferred();
            const answers = { diagnostics_peripherals: pending ? () => read.promise : DETECTED };
            const { dialog } = await openStudio({ answers });
            const find = () => $(dialog, "[data-key='toggle-keyboard']");
            const pressed = find();
            const clicked = await clickAcross(find, async () => {
                rebuild(read);
                await settle();
            });
            assert.equal(clicked, true, name);
            assert.notEqual(find(), pressed, `${name}: rebuilt once released`);
            assert.equal(find().getAttribute("aria-checked"), "false", name);
            studio.setLocale("zh-CN");
            studio.destroy();
        }
        studio = null;
    });

    test("the page's theme and language are followed while open", async () => {
        const { dialog } = await openStudio();
        const root = document.documentElement;
        const background = () => contexts.get($(dialog, "[data-preview]")).calls
            .filter((call) => call.name === "fillRect" && call.args[2] === 1080 && call.args[3] === 1440).at(-1).state.fillStyle;
        assert.equal(background(), "#17191d");
        root.setAttribute("data-theme", "light");
        await settle();
        assert.equal(background(), "#ffffff");
        assert.equal($(dialog, "h2").textContent, "分享装备名片", "a theme change keeps the language");
        root.setAttribute("lang", "ja");
        await settle();
        assert.equal($(dialog, "h2").textContent, "セットアップカード");
        root.removeAttribute("data-theme");
        root.setAttribute("lang", "zh-CN");
    });

    test("computer details: the name field, the privacy note and a wallpaper that cannot be shown", async () => {
        const wallpaper = { status: "ready", dataUrl: "data:image/jpeg;base64,/9j/", width: 480, height: 270 };
        const { dialog } = await openStudio({ options: { desktopPreview: { deviceName: "DESKTOP-1", wallpaper } } });
        const privacy = () => $(dialog, ".equipment-privacy").textContent;
        const check = (field, checked) => {
            const box = $(dialog, `[data-check="${field}"]`);
            box.checked = checked;
            box.dispatchEvent(new dom.window.Event("change", { bubbles: true }));
        };
        assert.equal($(dialog, "[data-field='deviceName']"), null);
        assert.equal(privacy(), "电脑名称和个人壁纸默认不显示。");
        check("showDeviceName", true);
        assert.equal(nameOf(dialog, "deviceName"), "DESKTOP-1");
        assert.equal(privacy(), "保存的名片将包含你选中的电脑信息，请确认预览。");
        check("showWallpaper", true);
        assert.ok($(dialog, "[data-action='save']").disabled, "no saving while the wallpaper loads");
        await settle();
        assert.equal(status(dialog), "个人壁纸暂时无法显示，已使用默认封面。");
        assert.equal($(dialog, "[data-check='showWallpaper']").checked, false);
        assert.equal($(dialog, "[data-action='save']").disabled, false);
    });

    test("Tab wraps around the dialog's controls", async () => {
        const { dialog } = await openStudio();
        const close = $(dialog, "[data-action='close']");
        const save = $(dialog, "[data-action='save']");
        save.focus();
        assert.ok(press(save, "Tab").defaultPrevented);
        assert.equal(document.activeElement, close);
        press(close, "Tab", { shiftKey: true });
        assert.equal(document.activeElement, save);
    });

    test("a newer picture of the same kind wins over an older one", async () => {
        const { dialog } = await openStudio();
        const slow = deferred();
        imageSources.set("blob:picture-1", slow.promise);
        imageSources.set("blob:picture-2", { width: 800, height: 600 });
        const input = $(dialog, "[data-file='avatar']");
        for (const file of [pngFile(800, 600), pngFile(640, 480)]) {
            Object.defineProperty(input, "files", { configurable: true, value: [file] });
            input.dispatchEvent(new dom.window.Event("change", { bubbles: true }));
        }
        assert.equal(status(dialog), "正在处理图片");
        await settle();
        assert.equal(drawnFrom($(dialog, ".equipment-avatar img").getAttribute("src")), "blob:picture-2");
        assert.ok($(dialog, "[data-action='save']").disabled, "no saving while the older picture still loads");
        slow.resolve({ width: 800, height: 600 });
        await settle(8);
        assert.equal(drawnFrom($(dialog, ".equipment-avatar img").getAttribute("src")), "blob:picture-2");
        assert.equal(status(dialog), "图片已更新，仅用于本次名片");
        assert.equal($(dialog, "[data-action='save']").disabled, false);
        $(dialog, "[data-action='initial']").click();
        assert.equal($(dialog, ".equipment-avatar img"), null);
    });

    test("the account avatar comes only from the official media path", () => {
        const cases = [
            ["/api/media/u/1.png?size=64#x", "https://app.kavrion.example/api/media/u/1.png"],
            ["https://app.kavrion.example/api/media/a.webp", "https://app.kavrion.example/api/media/a.webp"],
            ["http://app.kavrion.example/api/media/a.png", null],
            ["https://evil.example/api/media/a.png", null],
            ["https://app.kavrion.example.evil.example/api/media/a.png", null],
            ["https://app.kavrion.example:8443/api/media/a.png", null],
            ["https://user:pw@app.kavrion.example/api/media/a.png", null],
            ["https://app.kavrion.example/api/other/a.png", null],
            ["/api/media/../account", null],
            ["//evil.example/api/media/a.png", null],
            ["javascript:alert(1)", null],
            ["", null],
            [42, null],
        ];
        for (const [value, expected] of cases) {
            assert.equal(accountAvatarAddress(value), expected, String(value));
        }
    });
});

function bytes(...parts) {
    return parts.flatMap((part) => (typeof part === "string" ? Array.from(part, (c) => c.charCodeAt(0)) : part));
}
const be32 = (value) => [value >>> 24, (value >>> 16) & 255, (value >>> 8) & 255, value & 255];
const le = (value, count) => Array.from({ length: count }, (_, index) => Math.floor(value / 256 ** index) % 256);
const PNG_SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

function pngBytes(width, height) {
    return bytes(PNG_SIGNATURE, be32(13), "IHDR", be32(width), be32(height), [8, 6, 0, 0, 0], [0, 0, 0, 0]);
}

function pngFile(width, height) {
    return pickedFile(pngBytes(width, height));
}

function jpegBytes(...segments) {
    return bytes([0xff, 0xd8], ...segments);
}
const segment = (marker, body) => [0xff, marker, ...le(body.length + 2, 2).reverse(), ...body];
const frame = (marker, width, height) => segment(marker, [8, height >> 8, height & 255, width >> 8, width & 255, 3]);
const riff = (chunk, body) => bytes("RIFF", le(4 + 8 + body.length, 4), "WEBP", chunk, le(body.length, 4), body);

describe("picture headers", () => {
    const cases = [
        { name: "PNG", data: pngBytes(1920, 1080), expected: { type: "png", width: 1920, height: 1080 } },
        { name: "truncated IHDR", data: pngBytes(1920, 1080).slice(0, 26), expected: null },
        { name: "PNG without IHDR first", data: bytes(PNG_SIGNATURE, be32(13), "IDAT", be32(1), be32(1), [8, 6, 0, 0, 0]), expected: null },
        {
            name: "JPEG with tables before its frame",
            data: jpegBytes(segment(0xe0, Array(14).fill(0)), segment(0xc4, [0, 0]), [0xff], frame(0xc2, 4000, 3000)),
            expected: { type: "jpeg", width: 4000, height: 3000 },
        },
        { name: "JPEG without start of frame", data: jpegBytes(segment(0xe0, [0, 0]), segment(0xda, [0, 0]), frame(0xc0, 8, 8)), expected: null },
        { name: "JPEG frame cut short", data: jpegBytes(segment(0xe0, [0, 0]), [0xff, 0xc0, 0, 17, 8, 1]), expected: null },
        { name: "JPEG segment running past the end", data: jpegBytes([0xff, 0xe1, 0xff, 0xff, 1, 2]), expected: null },
        { name: "VP8X", data: riff("VP8X", [0, 0, 0, 0, ...le(8999, 3), ...le(4999, 3)]), expected: { type: "webp", width: 9000, height: 5000 } },
        { name: "VP8L", data: riff("VP8L", [0x2f, ...le(639 | (479 << 14), 4), 0]), expected: { type: "webp", width: 640, height: 480 } },
        { name: "VP8", data: riff("VP8 ", [0, 0, 0, 0x9d, 0x01, 0x2a, ...le(320, 2), ...le(240, 2)]), expected: { type: "webp", width: 320, height: 240 } },
        { name: "VP8X cut short", data: riff("VP8X", [0, 0, 0, 0, 1, 2]), expected: null },
        { name: "GIF", data: bytes("GIF89a", [1, 0, 1, 0]), expected: null },
        { name: "empty", data: [], expected: null },
    ];
    for (const { name, data, expected } of cases) {
        test(name, () => {
            assert.deepEqual(readImageHeader(Uint8Array.from(data)), expected);
        });
    }

    test("sanitizeEquipmentImage refuses by size, type and dimensions before decoding", async () => {
        const refusals = [
            [pickedFile([]), "请选择 8 MB 以内的图片"],
            [pickedFile(pngBytes(10, 10), 9 * 1024 * 1024), "请选择 8 MB 以内的图片"],
            [pickedFile(bytes("GIF89a", [1, 0, 1, 0])), "请选择 PNG、JPEG 或 WebP 图片"],
            [pickedFile(riff("VP8X", [0, 0, 0, 0, ...le(8999, 3), ...le(99, 3)])), "图片尺寸过大，请选择 1600 万像素以内的图片"],
            [pngFile(5000, 4000), "图片尺寸过大，请选择 1600 万像素以内的图片"],
        ];
        for (const [file, message] of refusals) {
            await assert.rejects(sanitizeEquipmentImage(file, "cover"), { message });
        }
        imageSources.clear();
        await assert.rejects(sanitizeEquipmentImage(pngFile(100, 100), "avatar"), { message: "图片无法读取" });
    });
});
