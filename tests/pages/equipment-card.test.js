// The equipment card's model rules and its drawing, against a recording 2-D context.
import "./support/dom.js";
import assert from "node:assert/strict";
import {describe, test} from "node:test";
import {PRIMARY_HOST} from "../../src-ui/deployment.js";
import {
    createEquipmentCardModel,
    deviceDisplayName,
    equipmentCardLabel,
    normalizeEquipmentCardModel,
    normalizeEquipmentLocale,
    normalizePeripherals,
    renderEquipmentCard,
} from "../../src-ui/equipment/equipment-share.js";
import {EQUIPMENT_LABELS} from "../../src-ui/equipment/equipment-labels.js";
import {fontSize, recordingCanvas} from "./support/recording-canvas.js";

const READY_WALLPAPER = { status: "ready", dataUrl: "data:image/png;base64,AAAA", width: 480, height: 270 };
const IMAGE = { naturalWidth: 1600, naturalHeight: 900 };

function draw(input, options = {}) {
    const canvas = recordingCanvas();
    const result = renderEquipmentCard(canvas, input, options);
    return { canvas, result, context: canvas.context, texts: canvas.context.texts() };
}

function textAt(texts, x, y) {
    return texts.filter((text) => text.x === x && text.y === y).map((text) => text.text);
}

describe("normalising", () => {
    test("locales", () => {
        const cases = [["zh-Hant-HK", "zh-TW"], ["zh-hk", "zh-TW"], ["zh-SG", "zh-CN"], ["EN-gb", "en"], ["ja-JP", "ja"],
            ["ko", "ko"], ["fr", "zh-CN"], [null, "zh-CN"]];
        assert.deepEqual(cases.map(([tag]) => normalizeEquipmentLocale(tag)), cases.map(([, locale]) => locale));
    });

    test("labels: the key in zh-CN, the column elsewhere, variables filled or emptied", () => {
        assert.equal(equipmentCardLabel("鼠标"), "鼠标");
        assert.equal(equipmentCardLabel("鼠标", "ko"), "마우스");
        assert.equal(equipmentCardLabel("填写{device}型号", "en", { device: "Mouse" }), "Enter Mouse model");
        assert.equal(equipmentCardLabel("填写{device}型号", "ja"), "のモデルを入力");
        assert.equal(equipmentCardLabel("没有这一行", "en"), "没有这一行");
        const rows = Object.values(EQUIPMENT_LABELS);
        assert.equal(rows.length, 72, "8 card labels and 65 studio texts, one of them shared");
        assert.ok(rows.every((row) => row.length === 4 && row.every((text) => typeof text === "string" && text.trim() !== "")));
    });

    test("texts, fallbacks and limits", () => {
        const model = normalizeEquipmentCardModel({
            nickname: `  ${"名".repeat(40)}`,
            mouseName: "\u0000\u001F Viper \u007F",
            keyboardName: 42,
            displayName: "   ",
            headphoneName: "x".repeat(120),
            deviceName: "d".repeat(100),
        });
        assert.equal(model.nickname, "名".repeat(32));
        assert.equal(model.mouseName, "Viper");
        assert.equal(model.keyboardName, "未填写型号");
        assert.equal(model.displayName, "未填写型号");
        assert.equal(model.headphoneName.length, 96);
        assert.equal(model.deviceName.length, 80);
        assert.equal(normalizeEquipmentCardModel({ nickname: "" }).nickname, "Kavrion玩家");
    });

    test("flags", () => {
        const cases = [
            { input: {}, expected: [true, false, false, true, true] },
            { input: { showMouse: 0, showDeviceName: "yes", showWallpaper: true }, expected: [true, false, false, true, true] },
            { input: { showMouse: false, showDeviceName: true }, expected: [false, true, false, true, true] },
            { input: { showWallpaper: true, wallpaper: READY_WALLPAPER, showDpi: false }, expected: [true, false, true, false, false] },
            { input: { showSensitivity: false }, expected: [true, false, false, true, false] },
        ];
        for (const { input, expected } of cases) {
            const model = normalizeEquipmentCardModel(input);
            assert.deepEqual(
                [model.showMouse, model.showDeviceName, model.showWallpaper, model.showDpi, model.showEdpi], expected,
                JSON.stringify(input));
        }
    });

    test("game parameters", () => {
        const cases = [
            [{ dpi: 800, sensitivity: 0.35 }, [800, 0.35]],
            [{ dpi: "1600", sensitivity: "1.5" }, [1600, 1.5]],
            [{ dpi: 800.5, sensitivity: 0 }, [null, null]],
            [{ dpi: 100001, sensitivity: 100.01 }, [null, null]],
            [{ dpi: "", sensitivity: null }, [null, null]],
            [{ dpi: true, sensitivity: [1] }, [null, null]],
            [{ dpi: "abc", sensitivity: Infinity }, [null, null]],
            [{ dpi: 100000, sensitivity: 100 }, [100000, 100]],
        ];
        for (const [input, expected] of cases) {
            const model = normalizeEquipmentCardModel(input);
            assert.deepEqual([model.dpi, model.sensitivity], expected, JSON.stringify(input));
        }
    });

    test("picture data URLs", () => {
        const cases = [
            ["data:image/png;base64,iVBORw0KGgo=", true],
            ["data:image/webp;base64,UklGRg==", true],
            ["data:image/jpeg;base64,/9j/", true],
            ["data:image/gif;base64,R0lGOD==", false],
            ["data:image/png;base64,AAA===", false],
            ["data:image/png;base64,<svg>", false],
            ["https://app.kavrion.example/a.png", false],
            [`data:image/png;base64,${"A".repeat(3145728)}`, false],
        ];
        for (const [value, accepted] of cases) {
            assert.equal(normalizeEquipmentCardModel({ avatarDataUrl: value }).avatarDataUrl === value, accepted,
                value.slice(0, 40));
        }
    });

    test("device display names", () => {
        const cases = [
            [{ identified: true, manufacturer: "Logitech", name: "Logitech G Pro X Superlight 2" }, "Logitech G Pro X Superlight 2"],
            [{ identified: true, manufacturer: "(Standard keyboards)", name: "K70" }, "K70"],
            [{ identified: true, manufacturer: "VID_046D", name: "G502" }, "G502"],
            [{ identified: true, manufacturer: "HID-compliant", name: "G502" }, "G502"],
            [{ identified: true, manufacturer: "Razer Inc.", name: "Viper V3 Pro" }, "Razer Inc. Viper V3 Pro"],
            [{ identified: true, manufacturer: "Razer Inc.", name: "Razer Viper" }, "Razer Viper"],
            [{ identified: true, manufacturer: "SteelSeries", name: "Arctis Nova Pro" }, "SteelSeries Arctis Nova Pro"],
            [{ identified: false, identification: "ambiguous", manufacturer: "", name: "USB Receiver" }, "USB Receiver"],
            [{ identified: false, manufacturer: "Logitech", name: "G502" }, ""],
            [{ identified: true, manufacturer: "Logitech", name: "  " }, ""],
        ];
        for (const [device, expected] of cases) {
            assert.equal(deviceDisplayName(device), expected, JSON.stringify(device));
        }
    });

    test("peripherals: lists, entries and issues are bounded and cleaned", () => {
        const reply = {
            mice: Array.from({ length: 30 }, (_, index) => ({ id: index === 0 ? "" : `m${index}`, name: "" })),
            keyboards: "nope",
            headphones: [{ name: "Arctis", identified: "true", identification: "model", color: " " }],
            issues: [...Array(10).fill("x".repeat(300)), 5],
        };
        const peripherals = normalizePeripherals(reply);
        assert.equal(peripherals.mice.length, 24);
        assert.deepEqual(peripherals.mice[0], {
            id: "device-0", name: "未识别型号", manufacturer: "", identified: false, identification: "generic",
            source: "", color: null, colorSource: null,
        });
        assert.deepEqual(peripherals.keyboards, []);
        assert.equal(peripherals.headphones[0].identified, false);
        assert.deepEqual(peripherals.issues.map((issue) => issue.length), Array(8).fill(220));
    });

    test("a card from what the page knows", () => {
        const model = createEquipmentCardModel({
            inventory: { displays: [{ name: "Generic PnP Monitor", isPrimary: false }, { name: "通用非即插即用显示器", isPrimary: true }] },
            desktopPreview: { deviceName: "DESKTOP-1", wallpaper: READY_WALLPAPER },
            peripherals: {
                mice: [{ name: "G502", identified: false }, { name: "Viper V3 Pro", manufacturer: "Razer", identified: true, identification: "model" }],
                keyboards: [{ name: "K70", identified: true, identification: "ambiguous" }],
            },
            equipment: { headphones: "" },
            user: { nickname: "", name: "小明" },
            trainingPreferences: { dpi: 800, sensitivity: 0.35 },
            theme: "light",
            locale: "en-US",
        });
        assert.deepEqual(
            [model.nickname, model.displayName, model.mouseName, model.keyboardName, model.headphoneName],
            ["小明", "未填写型号", "Razer Viper V3 Pro", "未填写型号", "未填写型号"]);
        assert.deepEqual([model.theme, model.locale, model.deviceName, model.showDeviceName, model.showWallpaper],
            ["light", "en", "DESKTOP-1", false, false]);
        assert.deepEqual([model.dpi, model.sensitivity], [800, 0.35]);
        const first = createEquipmentCardModel({ inventory: { displays: [{ name: "LG 27GR95QE" }, { name: "Dell" }] } });
        assert.equal(first.displayName, "LG 27GR95QE");
    });
});

describe("drawing", () => {
    const FULL = {
        nickname: "小明",
        mouseName: "Razer Viper V3 Pro",
        keyboardName: "Wooting 60HE",
        headphoneName: "HyperX Cloud II",
        displayName: "ZOWIE XL2566K",
        dpi: 800,
        sensitivity: 0.35,
    };

    test("sizes: the width is held to 270..1080 and the context scaled to it", () => {
        for (const [width, expected] of [[100, [270, 360]], [540, [540, 720]], [5000, [1080, 1440]], [NaN, [1080, 1440]]]) {
            const { result, context, canvas } = draw(FULL, { width });
            assert.deepEqual([result.width, result.height], expected);
            assert.equal(canvas.lang, "zh-CN", "the generic family picks the card language's glyphs");
            assert.deepEqual(context.calls.find((call) => call.name === "scale").args, [expected[0] / 1080, expected[0] / 1080]);
            assert.equal(context.depth(), 0, "every save is restored");
        }
    });

    test("device places for one, three and four devices", () => {
        const cases = [
            { hidden: ["showKeyboard", "showHeadphones", "showDisplay"], places: { RAZER: [334, 788] } },
            { hidden: ["showDisplay"], places: { RAZER: [108, 727], WOOTING: [594, 727], HYPERX: [334, 887] } },
            { hidden: [], places: { RAZER: [108, 727], WOOTING: [594, 727], HYPERX: [108, 887], ZOWIE: [594, 887] } },
        ];
        for (const { hidden, places } of cases) {
            const input = {...FULL, ...Object.fromEntries(hidden.map((field) => [field, false])) };
            const { texts, context } = draw(input);
            const brands = texts.filter((text) => fontSize(text.font) === 20 && text.font.startsWith("500"));
            assert.deepEqual(Object.fromEntries(brands.map((text) => [text.text, [text.x - 61, text.y - 16]])), places);
            const icons = context.calls.filter((call) => call.name === "translate").map((call) => call.args);
            assert.deepEqual(icons, Object.values(places).map(([x, y]) => [x, y + 3]));
        }
    });

    test("brand and model of a name", () => {
        const { texts } = draw({...FULL, showKeyboard: false, showHeadphones: false, showDisplay: false });
        assert.deepEqual(textAt(texts, 395, 804), ["RAZER"]);
        assert.deepEqual(textAt(texts, 395, 844), ["Viper V3 Pro"]);
        const unknown = draw({ mouseName: "Zephyr Mini", showKeyboard: false, showHeadphones: false, showDisplay: false });
        assert.deepEqual([textAt(unknown.texts, 395, 804), textAt(unknown.texts, 395, 844)], [["鼠标"], ["Zephyr Mini"]]);
    });

    test("the chips for DPI 800 and sensitivity 0.35", () => {
        const { texts, result, context } = draw(FULL);
        assert.equal(result.parameterCount, 3);
        const chips = context.calls.filter((call) => call.name === "roundRect" && call.args[1] === 1110);
        assert.deepEqual(chips.map((call) => call.args), [159, 419, 679].map((x) => [x, 1110, 242, 111, 13]));
        assert.deepEqual([280, 540, 800].map((x) => textAt(texts, x, 1149)), [["灵敏度"], ["DPI"], ["eDPI"]]);
        assert.deepEqual([280, 540, 800].map((x) => textAt(texts, x, 1190)), [["0.35"], ["800"], ["280"]]);
    });

    test("a DPI of 800.5 drops its chip and the eDPI chip", () => {
        const { texts, result } = draw({...FULL, dpi: 800.5 });
        assert.equal(result.parameterCount, 1);
        assert.deepEqual(textAt(texts, 540, 1190), ["0.35"]);
        assert.equal(draw({...FULL, showSensitivity: false }).result.parameterCount, 1);
        assert.equal(draw({...FULL, dpi: 1234, sensitivity: 0.123 }).texts.find((t) => t.text === "151.782")?.y, 1190);
    });

    test("an English card's fallbacks", () => {
        const { texts } = draw({ locale: "en", nickname: "", mouseName: "Zephyr Mini", sensitivity: 1 });
        const shown = texts.map((text) => text.text);
        for (const expected of ["Kavrion player", "K", "MOUSE", "KEYBOARD", "HEADSET", "MONITOR", "Model not entered", "Sensitivity"]) {
            assert.ok(shown.includes(expected), expected);
        }
        assert.ok(texts.every((text) => text.font.includes('"Segoe UI", Arial, sans-serif')));
    });

    test("text shrinks to fit, then is cut with an ellipsis; long models take two balanced lines", () => {
        const { texts } = draw({
            nickname: "x".repeat(32),
            mouseName: `Razer ${"X".repeat(90)}`,
            keyboardName: "Wooting AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC",
            showHeadphones: false,
            showDisplay: false,
        });
        const nickname = texts.find((text) => text.y === 614);
        assert.deepEqual([nickname.text, fontSize(nickname.font)], ["x".repeat(32), 56]);
        assert.deepEqual(textAt(texts, 169, 844), [`${"X".repeat(38)}…`]);
        assert.deepEqual(textAt(texts, 169, 844 + 40.5), [`${"X".repeat(38)}…`]);
        assert.deepEqual(textAt(texts, 655, 844), ["AAAAAAAAAA"], "the earliest of equal breaks");
        assert.deepEqual(textAt(texts, 655, 884.5), ["BBBBBBBBBB CCCCCCCCCC"]);
    });

    test("cover, avatar and footer", () => {
        const gradient = draw({ theme: "light" });
        assert.ok(gradient.context.calls.some((call) => call.name === "createLinearGradient"));
        assert.deepEqual(textAt(gradient.texts, 74, 1391), [PRIMARY_HOST]);
        assert.equal(gradient.texts.find((text) => text.y === 1391).letterSpacing, "2px");
        assert.deepEqual(textAt(gradient.texts, 540, 459), ["K"]);

        const fallback = draw({ theme: "dark", nickname: "小明" }, { defaultCoverImage: IMAGE });
        const covers = fallback.context.calls.filter((call) => call.name === "drawImage");
        assert.deepEqual(covers.map((call) => call.state.filter), ["grayscale(0.9) brightness(0.65)"]);
        assert.deepEqual(textAt(fallback.texts, 540, 459), ["小"]);

        const photo = draw({ coverDataUrl: "data:image/jpeg;base64,/9j/" }, { coverImage: IMAGE, defaultCoverImage: IMAGE });
        const drawn = photo.context.calls.find((call) => call.name === "drawImage");
        assert.deepEqual([drawn.state.filter, ...drawn.args.slice(1)], ["none", 0, -88.75, 1080, 607.5]);
    });

    test("the returned flags", () => {
        const personal = {...FULL, showDeviceName: true, deviceName: "DESKTOP-1", showWallpaper: true, wallpaper: READY_WALLPAPER };
        const cases = [
            [FULL, {}, [false, false, false, 3]],
            [personal, { wallpaperImage: IMAGE, avatarImage: IMAGE }, [true, true, true, 3]],
            [{...personal, deviceName: "", showWallpaper: false }, { wallpaperImage: IMAGE }, [false, false, false, 3]],
            [{...personal, showSensitivity: false, showDpi: false }, {}, [false, true, false, 0]],
        ];
        for (const [input, options, expected] of cases) {
            const { result } = draw(input, options);
            assert.deepEqual([result.containsPersonalWallpaper, result.containsDeviceName, result.containsAvatar,
                result.parameterCount], expected);
        }
        assert.deepEqual(textAt(draw(personal).texts, 540, 1293), ["DESKTOP-1"]);
    });

    test("a canvas without a 2-D context", () => {
        assert.throws(() => renderEquipmentCard(recordingCanvas({ withContext: false }), FULL), { message: "图片绘制暂不可用" });
    });
});
