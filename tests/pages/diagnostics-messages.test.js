import "./support/dom.js";

import assert from "node:assert/strict";
import {readFile} from "node:fs/promises";
import {test} from "node:test";

import {recorded} from "./support/recording-i18n.js";

// The main page's order of registration: the shell catalogue (with the API and native errors), the
// home and workspace catalogue and the tool directory, then the diagnostics catalogue.
import {setLocale, t} from "../../src-ui/i18n/i18n.js";
import "../../src-ui/i18n/i18n-shell-messages.js";
import "../../src-ui/i18n/i18n-workbench-messages.js";
import "../../src-ui/i18n/i18n-catalog-messages.js";
import {diagnosticDetail, diagnosticMessages} from "../../src-ui/i18n/i18n-diagnostics-messages.js";

const LOCALES = ["en", "zh-TW", "ja", "ko"];
// The keys the diagnostics and equipment pages pass to t(), by group, in catalogue order.
const GROUPS = JSON.parse(await readFile(new URL("./diagnostics-message-keys.json", import.meta.url), "utf8"));
const GROUP_SIZES = {
    overview: 46,
    analysis: 43,
    page: 181,
    equipment: 48,
    prefix: 1,
    native: 38
};

async function registeredTable() {
    const before = recorded.length;
    await import("../../src-ui/i18n/i18n-diagnostics-messages.js?record-messages");
    assert.equal(recorded.length, before + 1, "registers once");
    return recorded[before];
}

test("the catalogue holds exactly the pages' keys, in their order, and registers what it exports", async () => {
    assert.deepEqual(Object.fromEntries(GROUPS.map(({ group, keys }) => [group, keys.length])), GROUP_SIZES);
    const table = await registeredTable();
    assert.deepEqual(Object.keys(table), GROUPS.flatMap(({ keys }) => keys));
    assert.deepEqual(table, diagnosticMessages);
    const multiline = Object.keys(table).filter((key) => key.includes("\n"));
    assert.equal(multiline.length, 3, "the batch dialog's three texts keep their line feeds");
});

const TELLING_ROWS = [
    [
        "{v0} 个逻辑处理器", "{v0} logical processors", "{v0} 個邏輯處理器", "論理プロセッサ {v0} 個",
        "논리 프로세서 {v0}개"
    ],
    [
        "CPU 持续处于高负载", "Sustained high CPU usage", "CPU 持續處於高負載", "CPU の高負荷が継続",
        "CPU 사용량이 계속 높음"
    ],
    ["采样尚不完整", "Incomplete sample run", "取樣尚不完整", "測定が完了していません", "측정이 완료되지 않음"],
    ["刚才卡了", "Mark stutter", "剛才卡了", "カクつきを記録", "버벅임 표시"],
    [
        "系统详情：{detail}", "System details: {detail}", "系統詳細資訊：{detail}", "システムの詳細：{detail}",
        "시스템 세부 정보: {detail}"
    ],
    [
        "CPU 计数器暂不可用", "CPU counter unavailable", "CPU 計數器暫時無法使用", "CPU カウンターは利用できません",
        "CPU 카운터를 사용할 수 없습니다"
    ],
    [
        "Windows 性能计数器初始化失败",
        "Windows performance counters failed to initialize",
        "Windows 效能計數器初始化失敗",
        "Windows のパフォーマンスカウンターを初期化できません",
        "Windows 성능 카운터 초기화 실패",
    ],
    // Also in the shell and home catalogues; these wordings are the ones in force.
    ["我的外设", "My gear", "我的周邊設備", "マイデバイス", "내 주변기기"],
    ["重新读取", "Try again", "重新讀取", "再読み込み", "다시 읽기"],
];

test("the telling rows read as given", () => {
    for (const [key, ...expected] of TELLING_ROWS) {
        assert.deepEqual(diagnosticMessages[key], expected, key);
    }
});

test("after every catalogue of the main page has loaded, each key shows this catalogue's wording", () => {
    for (const [key, translations] of Object.entries(diagnosticMessages)) {
        for (const [index, locale] of LOCALES.entries()) {
            // A translation with forms for counts reads as its general form without a count.
            const translation = translations[index];
            const general = typeof translation === "string" ? translation : translation.other;
            assert.equal(t(key, undefined, locale), general, `${key} ${locale}`);
        }
    }
});

test("diagnosticDetail translates known native texts and marks unknown Chinese ones", () => {
    const cases = [
        {
            name: "this catalogue's native text",
            locale: "en",
            value: "CPU 计数器暂不可用",
            shown: "CPU counter unavailable"
        },
        {
            name: "a text only the native error catalogue knows",
            locale: "ko",
            value: "设备配置仍在读取或状态不可用，请稍后重试",
            shown: "기기 정보를 읽는 중이거나 상태를 확인할 수 없습니다. 잠시 후 다시 시도하세요.",
        },
        {
            name: "an inventory issue no catalogue knows",
            locale: "en",
            value: "显示输出 2 的设备名称暂不可用",
            shown: "System details: 显示输出 2 的设备名称暂不可用",
        },
        {
            name: "the same in Japanese",
            locale: "ja",
            value: "处理器型号暂不可用",
            shown: "システムの詳細：处理器型号暂不可用",
        },
        { name: "a key written alike in Traditional Chinese", locale: "zh-TW", value: "平均", shown: "平均" },
        {
            name: "an English system message",
            locale: "en",
            value: "Access is denied. (5)",
            shown: "Access is denied. (5)"
        },
        {
            name: "placeholders in an unknown text stay",
            locale: "en",
            value: "读取 {v0} 失败",
            shown: "System details: 读取 {v0} 失败"
        },
        { name: "nothing", locale: "en", value: null, shown: "" },
        { name: "zh-CN, unknown", locale: "zh-CN", value: "处理器型号暂不可用", shown: "处理器型号暂不可用" },
        { name: "zh-CN, known", locale: "zh-CN", value: "CPU 计数器暂不可用", shown: "CPU 计数器暂不可用" },
    ];
    try {
        for (const { name, locale, value, shown } of cases) {
            setLocale(locale, { persist: false });
            assert.equal(diagnosticDetail(value), shown, name);
        }
    } finally {
        setLocale("zh-CN", { persist: false });
    }
});
