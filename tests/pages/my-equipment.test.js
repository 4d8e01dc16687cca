import {dom} from "./support/dom.js";

import assert from "node:assert/strict";
import {afterEach, test} from "node:test";

import {createMyEquipment, detectedEquipment, EQUIPMENT_CATEGORIES} from "../../src-ui/equipment/my-equipment.js";
import {PHOTO_FAILED, PHOTO_FAILURES, TEXTS} from "../../src-ui/equipment/my-equipment-texts.js";
import {DEVICE_TOOLS, DEVICE_TOOLS_LABEL} from "../../src-ui/diagnostics/device-tools-switch.js";
import {setLocale, t} from "../../src-ui/i18n/i18n.js";
import "../../src-ui/frame/frame-messages.js";
import {installPhotoStandIns, pngFile} from "./support/equipment-fixtures.js";
import {clickAcross} from "./support/pointer.js";

installPhotoStandIns();
const { document } = dom.window;

const model = (name, extra = {}) => ({ name, manufacturer: "", identified: true, identification: "model", ...extra });
const PERIPHERALS = {
    mice: [model("Razer Viper V3 Pro")],
    keyboards: [model("Wooting 60HE+")],
    headphones: [model("HyperX Cloud II")],
    issues: ["耳机名称来自系统"],
};
const INVENTORY = { displays: [{ name: "ZOWIE XL2566K", isPrimary: true, width: 1920, height: 1080 }] };

function player(id, name, gear, portrait = "assets/equipment/portrait-aaaaaaaaaaaa.png") {
    return {
        id, name, team: `${name} Team`, portrait, sourceUrl: `https://players.kavrion.example/${id}`,
        sourceUpdatedAt: "2026-08-01", verifiedAt: "2026-10-01T09:30:00+08:00",
        gear: gear.map(([category, gearName]) => ({ category, name: gearName, image: "assets/equipment/gear-a.png" })),
    };
}
const PLAYERS = [
    player("cyd", "Cyd", [["mouse", "Razer Viper V3 Pro"]]),
    player("ann", "Ann", [["mouse", "Razer Viper V3 Pro White"], ["keyboard", "Wooting 60HE+"]], "assets/equipment/Portrait-B.png"),
    player("bea", "bea", [["display", "ZOWIE XL2566K"]]),
    player("dan", "Dan", [["mouse", "Logitech G Pro X Superlight 2"]]),
];

// A page with a scripted bridge: replies by command name (a function of the call number, an Error
// to reject with, or a value), every call kept, toasts kept, a recording studio.
function openPage({ replies = {}, native = true, user = { id: 7, nickname: "Seven" }, players = PLAYERS } = {}) {
    const host = document.createElement("section");
    document.body.append(host);
    const calls = [];
    const toasts = [];
    const studio = [];
    const counts = {};
    const invoke = async (name, args) => {
        calls.push(name);
        counts[name] = (counts[name] ?? 0) + 1;
        const scripted = Object.hasOwn(replies, name)
            ? replies[name]
            : { diagnostics_peripherals: PERIPHERALS, diagnostics_inventory: INVENTORY }[name] ?? {};
        const value = typeof scripted === "function" ? await scripted(counts[name], args) : scripted;
        if (value instanceof Error) {
            throw value.message;
        }
        return value;
    };
    const createStudio = (options) => {
        studio.push(["create", options.locale]);
        return {
            open: (input) => studio.push(["open", input]),
            close: () => studio.push(["close"]),
            destroy: () => studio.push(["destroy"]),
            setLocale: (locale) => studio.push(["setLocale", locale]),
        };
    };
    const page = createMyEquipment(host, {
        native, invoke, notify: (text) => toasts.push(text), getUser: () => user, players, createStudio });
    opened.push({ page, host });
    return { page, host, calls, toasts, studio };
}
const opened = [];
afterEach(() => {
    for (const { page, host } of opened.splice(0)) {
        page.destroy();
        host.remove();
    }
});

const settle = () => new Promise((resolve) => setTimeout(resolve, 30));
const text = (element) => element?.textContent.replace(/\s+/g, " ").trim() ?? null;
const nameOf = (host, category) => text(host.querySelector(`[data-category="${category}"] [data-part="name"]`));
const emptyOf = (host) => [...host.querySelectorAll(".pro-empty h3, .pro-empty p")].map(text);
const statusOf = (host, category) => text(host.querySelector(`[data-category="${category}"] [data-part="status"]`));

function type(host, category, value) {
    const input = host.querySelector(`#equipment-input-${category}`);
    input.value = value;
    input.dispatchEvent(new dom.window.Event("input", { bubbles: true }));
}

test("the categories are the Part's, in display order", () => {
    assert.deepEqual(EQUIPMENT_CATEGORIES.map(([key]) => key), ["mouse", "keyboard", "display", "headphones"]);
    assert.deepEqual(detectedEquipment(null, null), { mouse: "", keyboard: "", headphones: "", display: "" });
});

test("a monitor name that names no model leaves the monitor empty", () => {
    const cases = [
        ["ZOWIE XL2566K", "ZOWIE XL2566K"],
        ["Display 27", "Display 27"],
        ["display", ""],
        ["DISPLAY", ""],
        ["Generic PnP Monitor", ""],
        ["即插即用监视器", ""],
        ["通用 PnP 显示器", ""],
    ];
    for (const [name, expected] of cases) {
        const inventory = { displays: [{ name, isPrimary: true }] };
        assert.equal(detectedEquipment(inventory, null).display, expected, name);
    }
});

test("every fixed text of the page has its translations; the Latin eyebrows need none", () => {
    const texts = [...Object.values(TEXTS), ...Object.values(PHOTO_FAILURES), PHOTO_FAILED,
        ...EQUIPMENT_CATEGORIES.map(([, label]) => label), DEVICE_TOOLS_LABEL,
        ...DEVICE_TOOLS.map(([, label]) => label)];
    const untranslated = texts.filter((text) => t(text, null, "en") === text);
    assert.deepEqual(untranslated, ["YOUR SETUP", "SAME GEAR"]);
});

test("the first showing reads the four commands at once and fills the cards", async () => {
    const { page, host, calls } = openPage();
    page.setVisible(true);
    assert.equal(statusOf(host, "mouse"), "正在读取");
    await settle();
    assert.deepEqual(calls.slice(0, 4), [
        "diagnostics_peripherals", "diagnostics_inventory", "diagnostics_desktop_preview",
        "diagnostics_training_preferences"]);
    assert.deepEqual(["mouse", "keyboard", "display", "headphones"].map((c) => nameOf(host, c)),
        ["Razer Viper V3 Pro", "Wooting 60HE+", "ZOWIE XL2566K", "HyperX Cloud II"]);
    assert.equal(statusOf(host, "mouse"), "设备提供的型号");
    assert.match(text(host.querySelector(".my-equipment-issues")), /耳机名称来自系统/);
    assert.equal(host.querySelector('[data-category="mouse"] img').getAttribute("src").startsWith("assets/equipment/product-"), true);
    page.setVisible(false);
    page.setVisible(true);
    await settle();
    assert.equal(calls.filter((name) => name === "diagnostics_peripherals").length, 1, "a second showing reads nothing");
});

test("a typed keyboard survives a new detection; untouched categories take it, even when empty", async () => {
    const second = { mice: [], keyboards: [model("Wooting 80HE")], headphones: [], issues: [] };
    const { page, host } = openPage({
        replies: { diagnostics_peripherals: (count) => (count === 1 ? PERIPHERALS : second) } });
    page.setVisible(true);
    await settle();
    type(host, "keyboard", "  My Board\u0001 ");
    assert.equal(nameOf(host, "keyboard"), "My Board");
    assert.equal(statusOf(host, "keyboard"), "已手动确认");
    host.querySelector("#equipment-refresh").click();
    await settle();
    assert.equal(nameOf(host, "keyboard"), "My Board");
    assert.equal(nameOf(host, "mouse"), "尚未识别");
    assert.equal(statusOf(host, "mouse"), "型号待补充");
});

test("a failed scan says so while the monitor still fills in; a generic monitor stays empty", async () => {
    const failed = openPage({ replies: { diagnostics_peripherals: new Error("外设扫描暂不可用") } });
    failed.page.setVisible(true);
    await settle();
    assert.equal(text(failed.host.querySelector(".my-equipment-error")), "外设读取暂未完成，可以重新识别，或手动补充型号。");
    assert.equal(nameOf(failed.host, "display"), "ZOWIE XL2566K");
    const generic = openPage({ replies: {
        diagnostics_inventory: { displays: [{ name: "Generic PnP Monitor", isPrimary: true }] },
        diagnostics_peripherals: { mice: [], keyboards: [], headphones: [], issues: [] } } });
    generic.page.setVisible(true);
    await settle();
    assert.equal(nameOf(generic.host, "display"), "尚未识别");
    const options = [...generic.host.querySelectorAll("#equipment-chooser-display option")].map(text);
    assert.deepEqual(options, ["选择已检测设备", "Generic PnP Monitor · 型号待确认"]);
    const missing = openPage({ replies: { diagnostics_inventory: "not an object" } });
    missing.page.setVisible(true);
    await settle();
    assert.match(text(missing.host.querySelector(".my-equipment-issues")), /显示器信息暂不可用，可以手动补充。/);
});

test("choosing a detected device stores its name and writes it into the input", async () => {
    const peripherals = { ...PERIPHERALS, mice: [model("Viper"), model("Odd Mouse", { identification: "ambiguous", identified: false })] };
    const { page, host } = openPage({ replies: { diagnostics_peripherals: peripherals } });
    page.setVisible(true);
    await settle();
    const chooser = host.querySelector("#equipment-chooser-mouse");
    assert.deepEqual([...chooser.options].map(text), ["选择已检测设备", "Viper", "Odd Mouse · 请确认设备类型"]);
    chooser.value = "1";
    chooser.dispatchEvent(new dom.window.Event("change", { bubbles: true }));
    assert.equal(host.querySelector("#equipment-input-mouse").value, "Odd Mouse");
    assert.equal(statusOf(host, "mouse"), "已手动确认");
});

test("three matching players: the first large, a button for the others, closed again by typing", async () => {
    const { page, host } = openPage();
    page.setVisible(true);
    await settle();
    const lead = host.querySelector(".pro-card-lead");
    assert.equal(text(lead.querySelector("h3")), "Ann");
    assert.equal(text(lead.querySelector(".pro-kicker")), "与你的装备同款 2 件");
    assert.equal(text(lead.querySelector(".pro-source")), "资料更新 2026-08-01 · 2 / 4 类设备同型号");
    assert.equal(lead.querySelector("img"), null, "an upper-case portrait path shows the initial");
    assert.equal(text(lead.querySelector(".pro-initial")), "A");
    const more = host.querySelector("#equipment-more");
    assert.equal(text(more), "还有 2 位选手与你使用相同装备");
    more.click();
    assert.deepEqual([...host.querySelectorAll(".pro-list h3")].map(text), ["bea", "Cyd"]);
    assert.equal(host.querySelector(".pro-list img").getAttribute("src"), "assets/equipment/portrait-aaaaaaaaaaaa.png");
    type(host, "headphones", "Something else");
    assert.equal(host.querySelector(".pro-list"), null);
    assert.equal(text(host.querySelector(".pro-roster")), "使用Kavrion职业选手库 4 位选手的公开资料 · 本地快照核验 2026-10-01");
});

// The counts of the same-gear section and the editor's joined label, as each language says them: one
// matching category before two, one further player before two, a roster of one before more.
const COUNTED_TEXTS = [
    {
        locale: "en",
        label: "Mouse brand and model",
        kicker: ["Same as your gear 1 item", "Same as your gear 2 items"],
        source:
            ["Data updated 2026-08-01 · 1 / 4 categories match", "Data updated 2026-08-01 · 2 / 4 categories match"],
        more: ["Plus 1 more player uses the same gear as you", "Plus 2 more players use the same gear as you"],
        roster: [
            "Compared with the KAVRION pro player library's 1 public player profile · Checked against a local snapshot 2026-10-01",
            "Compared with the KAVRION pro player library's 2 public player profiles · Checked against a local snapshot 2026-10-01",
        ],
    },
    {
        locale: "ja",
        label: "マウスのブランドとモデル",
        kicker: ["あなたと同じ装備 1 点", "あなたと同じ装備 2 点"],
        source: ["情報更新 2026-08-01 · 1 / 4 カテゴリが一致", "情報更新 2026-08-01 · 2 / 4 カテゴリが一致"],
        more:
            ["ほかに 1 人の選手があなたと同じ装備を使っています", "ほかに 2 人の選手があなたと同じ装備を使っています"],
        roster: [
            "KAVRION プロ選手ライブラリの 1 人の選手の公開情報を使用しています · ローカル スナップショットで照合 2026-10-01",
            "KAVRION プロ選手ライブラリの 2 人の選手の公開情報を使用しています · ローカル スナップショットで照合 2026-10-01",
        ],
    },
    {
        locale: "ko",
        label: "마우스 브랜드 및 모델",
        kicker: ["내 장비와 같은 모델 1 개", "내 장비와 같은 모델 2 개"],
        source: ["정보 업데이트 2026-08-01 · 1 / 4개 유형 일치", "정보 업데이트 2026-08-01 · 2 / 4개 유형 일치"],
        more: ["그 외 1 명의 선수가 나와 같은 장비를 사용합니다", "그 외 2 명의 선수가 나와 같은 장비를 사용합니다"],
        roster: [
            "KAVRION 프로 선수 라이브러리의 1 명 선수 공개 정보를 사용합니다 · 로컬 스냅샷으로 확인 2026-10-01",
            "KAVRION 프로 선수 라이브러리의 2 명 선수 공개 정보를 사용합니다 · 로컬 스냅샷으로 확인 2026-10-01",
        ],
    },
];

test("counts take their language's form and the editor's label its joint", async () => {
    const [cyd, ann, bea, dan] = PLAYERS;
    // A lead of one match with one player more, then of two with two more; a roster of one, then two.
    const leads = [[bea, cyd, dan], [ann, bea, cyd]];
    const rosters = [[bea], [bea, dan]];
    try {
        for (const expected of COUNTED_TEXTS) {
            setLocale(expected.locale, { persist: false });
            const seen = { label: null, kicker: [], source: [], more: [], roster: [] };
            for (const players of leads) {
                const { page, host } = openPage({ players });
                page.setVisible(true);
                await settle();
                seen.label = text(host.querySelector('label[for="equipment-input-mouse"]'));
                seen.kicker.push(text(host.querySelector(".pro-card-lead .pro-kicker")));
                seen.source.push(text(host.querySelector(".pro-card-lead .pro-source")));
                seen.more.push(text(host.querySelector("#equipment-more")));
            }
            for (const players of rosters) {
                const { page, host } = openPage({ players });
                page.setVisible(true);
                await settle();
                seen.roster.push(text(host.querySelector(".pro-roster")));
            }
            const { locale, ...texts } = expected;
            assert.deepEqual(seen, texts, locale);
        }
    } finally {
        setLocale("zh-CN", { persist: false });
    }
});

test("without matches the section says what it waits for", async () => {
    const { page, host } = openPage({ replies: { diagnostics_peripherals: new Error("x"), diagnostics_inventory: {} } });
    page.setVisible(true);
    assert.deepEqual(emptyOf(host), ["先认识你的装备", "正在读取本机设备的品牌与型号"]);
    await settle();
    assert.deepEqual(emptyOf(host), ["先认识你的装备", "读取完成后会自动比对。没有暴露型号的设备，也可以在上方补充。"]);
    type(host, "mouse", "Unknown Brand X1");
    assert.deepEqual(emptyOf(host),
        ["还没找到同款选手", "当前选手资料中没有相同型号。可以检查设备名称，或继续展示你的独特搭配。"]);
});

test("a hostile device name is shown as text", async () => {
    const hostile = '<img src=x onerror="window.hacked=1">"><b>bold</b>';
    const { page, host } = openPage({ replies: { diagnostics_peripherals: { ...PERIPHERALS, mice: [model(hostile)] } } });
    page.setVisible(true);
    await settle();
    assert.equal(nameOf(host, "mouse"), hostile);
    assert.equal(host.querySelector("b"), null);
    assert.equal(host.querySelector("#equipment-input-mouse").value, hostile);
    assert.equal(dom.window.hacked, undefined);
});

test("photo choices: no account, no model name, and a store that cannot keep them", async () => {
    const guest = openPage({ user: null });
    guest.page.setVisible(true);
    await settle();
    const input = guest.host.querySelector('input[data-file="mouse"]');
    Object.defineProperty(input, "files", { value: [pngFile(100, 100)] });
    input.dispatchEvent(new dom.window.Event("change", { bubbles: true }));
    await settle();
    assert.deepEqual(guest.toasts, ["请登录后保存设备照片"]);
    const member = openPage();
    member.page.setVisible(true);
    await settle();
    type(member.host, "headphones", "");
    assert.equal(member.host.querySelector("#equipment-photo-headphones").disabled, true);
    assert.match(text(member.host.querySelector('[data-category="headphones"] .equipment-photo-note')), /^先填写设备型号 再选择照片/);
    const file = member.host.querySelector('input[data-file="mouse"]');
    Object.defineProperty(file, "files", { value: [pngFile(100, 100)] });
    file.dispatchEvent(new dom.window.Event("change", { bubbles: true }));
    await settle();
    assert.deepEqual(member.toasts, ["本次预览已更新 本机保存暂不可用"]);
    const card = member.host.querySelector('[data-category="mouse"]');
    assert.equal(text(card.querySelector(".equipment-badge")), "我的照片");
    assert.equal(text(card.querySelector("#equipment-photo-mouse")), "更换设备照片");
    card.querySelector("#equipment-restore-mouse").click();
    await settle();
    assert.equal(card.querySelector(".equipment-badge"), null);
    const wrong = member.host.querySelector('input[data-file="keyboard"]');
    Object.defineProperty(wrong, "files", { value: [pngFile(100, 100, "a.gif", "image/gif")] });
    wrong.dispatchEvent(new dom.window.Event("change", { bubbles: true }));
    await settle();
    assert.deepEqual(member.toasts.slice(1), ["本次预览已更新 本机保存暂不可用", "请选择 PNG、JPEG 或 WebP 图片"]);
});

test("a full re-render keeps the open editor, the focused input and its selection", async () => {
    const { page, host } = openPage();
    page.setVisible(true);
    await settle();
    host.querySelector('details[data-editor="keyboard"]').open = true;
    const input = host.querySelector("#equipment-input-keyboard");
    input.focus();
    input.setSelectionRange(2, 5);
    page.render();
    const again = host.querySelector("#equipment-input-keyboard");
    assert.notEqual(again, input);
    assert.equal(host.querySelector('details[data-editor="keyboard"]').open, true);
    assert.equal(document.activeElement, again);
    assert.deepEqual([again.selectionStart, again.selectionEnd], [2, 5]);
});

test("a press on the editor's summary and its release around a whole redraw still open the editor", async () => {
    let answer = null;
    const cases = [
        {
            name: "the device read's reply",
            replies: { diagnostics_peripherals: () => new Promise((resolve) => { answer = resolve; }) },
            redraw: () => answer(PERIPHERALS),
        },
        { name: "a language change", redraw: () => setLocale("en", { persist: false }) },
        { name: "showing the page again", redraw: (page) => page.setVisible(true) },
    ];
    for (const { name, replies, redraw } of cases) {
        const { page, host } = openPage({ replies });
        page.setVisible(true);
        await settle();
        const find = () => host.querySelector('[data-editor="mouse"] summary');
        const pressed = find();
        try {
            const clicked = await clickAcross(find, async () => {
                redraw(page);
                await settle();
            });
            assert.equal(clicked, true, name);
            assert.notEqual(find(), pressed, `${name}: redrawn once released`);
        } finally {
            setLocale("zh-CN", { persist: false });
        }
        assert.equal(host.querySelector('details[data-editor="mouse"]').open, true, name);
        assert.equal(nameOf(host, "mouse"), "Razer Viper V3 Pro", name);
    }
});

test("the card reads the training preferences again and opens the studio with copies; hiding closes it", async () => {
    const { page, host, studio, calls } = openPage({
        replies: { diagnostics_training_preferences: (count) => ({ dpi: 800 * count }) } });
    page.setVisible(true);
    await settle();
    host.querySelector("#equipment-card").click();
    assert.equal(host.querySelector("#equipment-card").disabled, true);
    await settle();
    assert.equal(calls.filter((name) => name === "diagnostics_training_preferences").length, 2);
    const [, input] = studio.find(([kind]) => kind === "open");
    assert.deepEqual(input.equipment, {
        mouse: "Razer Viper V3 Pro", keyboard: "Wooting 60HE+", display: "ZOWIE XL2566K", headphones: "HyperX Cloud II" });
    assert.deepEqual(input.trainingPreferences, { dpi: 1600 });
    assert.equal(input.trigger.id, "equipment-card");
    assert.equal(input.user.id, 7);
    assert.equal(input.inventory.displays[0].name, "ZOWIE XL2566K");
    assert.equal(host.querySelector("#equipment-card").disabled, false);
    page.setVisible(false);
    assert.deepEqual(studio.at(-1), ["close"]);
    page.destroy();
    assert.deepEqual(studio.at(-1), ["destroy"]);
    assert.equal(host.children.length, 0);
});

test("a plain browser shows the notice, reads nothing and keeps the native buttons disabled", async () => {
    const { page, host, calls } = openPage({ native: false });
    page.setVisible(true);
    await settle();
    assert.deepEqual(calls, []);
    assert.equal(text(host.querySelector(".my-equipment-notice")), "请在 Windows 客户端登录后读取外设。浏览器不会模拟你的硬件。");
    for (const id of ["equipment-refresh", "equipment-card", "equipment-photo-mouse"]) {
        assert.equal(host.querySelector(`#${id}`).disabled, true, id);
    }
    assert.equal(host.querySelector("#equipment-library"), null);
});

test("a read that finishes after destroy changes nothing", async () => {
    let release;
    const { page, host } = openPage({ replies: {
        diagnostics_peripherals: () => new Promise((resolve) => { release = resolve; }) } });
    page.setVisible(true);
    await settle();
    page.destroy();
    release(PERIPHERALS);
    await settle();
    assert.equal(host.children.length, 0);
});
