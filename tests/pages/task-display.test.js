import "./support/dom.js";

import assert from "node:assert/strict";
import {test} from "node:test";

import {contentCatalog} from "../../src-ui/content/content-data.js";
import {setLocale} from "../../src-ui/i18n/i18n.js";
import {displayTask, taskGameLabel, taskGameSearchTerms, taskSubtitleParts} from "../../src-ui/tasks/task-display.js";
import {taskGameLabels} from "../../src-ui/tasks/task-game-labels.js";

const LOCALES = ["en", "zh-TW", "ja", "ko"];

test("the label table has four names for exactly the catalogue's items, in its order", () => {
    const groups = [
        ["map", contentCatalog.maps, 13], ["agent", contentCatalog.agents, 29],
        ["ability", contentCatalog.abilities, 116]
    ];
    for (const [kind, items, count] of groups) {
        const table = taskGameLabels[kind];
        assert.deepEqual(Object.keys(table), items.map((item) => item.id), kind);
        assert.equal(items.length, count, kind);
        for (const [id, labels] of Object.entries(table)) {
            assert.equal(labels.length, 4, id);
            assert.ok(labels.every((label) => typeof label === "string" && label.trim() !== ""), id);
        }
    }
    assert.ok(Object.isFrozen(taskGameLabels.ability["jett-ultimate"]));
});

test("the game's names read in each language, with the catalogue's own in Simplified Chinese", () => {
    const rows = [
        ["map", "ascent", "亚海悬城", "Ascent", "義境空島", "アセント", "어센트"],
        ["map", "corrode", "盐海矿镇", "Corrode", "晶蝕之地", "カロード", "코로드"],
        ["agent", "kayo", "K/O", "KAY/O", "KAY/O", "KAY/O", "케이/오"],
        ["agent", "jett", "捷风", "Jett", "婕提", "ジェット", "제트"],
        [
            "ability", "astra-ability2", "星云/消散", "Nebula  / Dissipate", "迷濛星雲／星解變裂",
            "ネビュラ / ディシペイト", "성운 / 소멸"
        ],
        [
            "ability",
            "astra-ultimate",
            "星界形态/宇宙分裂",
            "Astral Form / Cosmic Divide",
            "星體型態／無垠星幕",
            "アストラルフォーム /\nコズミックディバイド",
            "천상계 형상 / 우주 장벽",
        ],
        [
            "ability", "yoru-ultimate", "神鬼不觉", "DIMENSIONAL DRIFT", "次元飄移", "ディメンショナル\nドリフト",
            "차원 표류"
        ],
        ["ability", "kayo-ability1", "闪存过载", "FLASH/drive", "閃光/驅動", "フラッシュ/ドライブ", "플래시/드라이브"],
        ["ability", "miks-grenade", "电音脉冲", "M-pulse", "M脈衝", "M-パルス", "M-파동"],
        ["ability", "sova-ultimate", "狂猎之怒", "Hunter's Fury", "獵人之怒", "ハンターズフューリー", "사냥꾼의 분노"],
    ];
    for (const [kind, id, name, ...labels] of rows) {
        assert.equal(taskGameLabel(kind, id, "zh-CN"), name, `${id} zh-CN`);
        LOCALES.forEach(
            (locale, index) => assert.equal(taskGameLabel(kind, id, locale), labels[index], `${id} ${locale}`));
    }
    const lineBreaks = Object.entries(taskGameLabels.ability).filter(([, labels]) => labels[2].includes("\n"));
    assert.deepEqual(lineBreaks.map(([id]) => id), ["astra-ultimate", "yoru-ultimate"]);
});

test("a label outside the catalogue is empty, and an unknown locale reads the catalogue's name", () => {
    const cases = [
        { args: ["map", "atlantis", "en"], expected: "" },
        { args: ["agent", "ascent", "en"], expected: "" },
        { args: ["weapon", "vandal", "en"], expected: "" },
        { args: ["map", "toString", "en"], expected: "" },
        { args: ["map", "bind", "fr"], expected: "源工重镇" },
    ];
    for (const { args, expected } of cases) {
        assert.equal(taskGameLabel(...args), expected, args.join(" "));
    }
    setLocale("ko", { persist: false });
    try {
        assert.equal(taskGameLabel("map", "bind"), "바인드");
    } finally {
        setLocale("zh-CN", { persist: false });
    }
});

test("the search terms gather every name of an item", () => {
    assert.equal(taskGameSearchTerms("map", "ascent"), "ascent 亚海悬城 Ascent Ascent 義境空島 アセント 어센트");
    assert.equal(taskGameSearchTerms("agent", "sage"), "sage 贤者 Sage 聖祈 セージ 세이지");
    assert.equal(taskGameSearchTerms("map", "atlantis"), "");
    assert.equal(taskGameSearchTerms("agent", undefined), "");
});

test("taskSubtitleParts names map, agent, ability and side in that order", () => {
    const cases = [
        {
            row: { mapId: "bind", agentId: "sova", abilityId: "sova-ability2", side: "defend" },
            expected: [
                { type: "map", id: "bind" },
                { type: "agent", id: "sova" },
                { type: "ability", id: "sova-ability2" },
                { type: "side", value: "防守" },
            ],
        },
        { row: { side: "进攻", agentId: "" }, expected: [{ type: "side", value: "进攻" }] },
        { row: { mapId: "bind", side: "all" }, expected: [{ type: "map", id: "bind" }] },
        { row: null, expected: [] },
    ];
    for (const { row, expected } of cases) {
        assert.deepEqual(taskSubtitleParts(row), expected, JSON.stringify(row));
    }
});

test("displayTask localises identifiers and labels and leaves what players wrote alone", () => {
    const lineup = {
        kind: "lineup",
        title: "A 大烟雾 · <从 T 出生点起跳>",
        subtitleParts: [
            { type: "map", id: "lotus" },
            { type: "agent", id: "omen" },
            { type: "side", value: "attack" },
            { type: "label", key: "最近点位" },
            { type: "label", key: "来自外部的标签" },
            { type: "officialMap", id: "lotus" },
            { type: "ability", id: "atlantis" },
            { type: "unknown" },
            null,
        ],
    };
    const cases = [
        {
            row: lineup,
            locale: "zh-CN",
            expected: { title: lineup.title, subtitle: "莲华古城 · 幽影 · 进攻 · 最近点位 · Lotus" }
        },
        {
            row: lineup,
            locale: "en",
            expected: { title: lineup.title, subtitle: "Lotus · Omen · Attack · Recent lineups · Lotus" }
        },
        {
            row: { kind: "map", id: "ascent", title: "亚海悬城" },
            locale: "en",
            expected: { title: "Ascent", subtitle: "" }
        },
        {
            row: { kind: "map", mapId: "haven", title: "x" },
            locale: "ja",
            expected: { title: "ヘイヴン", subtitle: "" }
        },
        {
            row: { kind: "map", id: "atlantis", title: "Atlantis" },
            locale: "en",
            expected: { title: "Atlantis", subtitle: "" }
        },
        {
            row: { kind: "workspace", id: "tools", title: "工具" },
            locale: "en",
            expected: { title: "More tools", subtitle: "" }
        },
        {
            row: { kind: "workspace", id: "constructor", title: "x" },
            locale: "en",
            expected: { title: "x", subtitle: "" }
        },
        {
            row: { title: 42, subtitleParts: [], subtitle: "plain" },
            locale: "en",
            expected: { title: "42", subtitle: "plain" }
        },
        { row: {}, locale: "en", expected: { title: "", subtitle: "" } },
        { row: "lineup", locale: "en", expected: { title: "", subtitle: "" } },
    ];
    for (const { row, locale, expected } of cases) {
        assert.deepEqual(displayTask(row, locale), expected, `${JSON.stringify(row)} ${locale}`);
    }
});
