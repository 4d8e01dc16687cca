import assert from "node:assert/strict";
import {test} from "node:test";

import {matchPlayers, normalizeGearName} from "../../src-ui/equipment/equipment-matching.js";
import {PRO_EQUIPMENT_PLAYERS} from "../../src-ui/equipment/pro-equipment-data.js";

test("model names come to one canonical form, and names that say nothing to the empty text", () => {
    const cases = [
        ["keyboard", "Wooting 60HE+", "wooting60he+"],
        ["keyboard", "wooting  60he+", "wooting60he+"],
        ["keyboard", "Wooting 60HE", "wooting60he"],
        ["mouse", "Razer Viper V3 Pro White", "razerviperv3pro"],
        ["mouse", "razer viper v3 pro", "razerviperv3pro"],
        ["headphones", "Razer BlackShark V2 Pro", "razerblacksharkv2pro"],
        ["mouse", "罗技 G Pro X Superlight 2", "logitechproxsuperlight2"],
        ["mouse", "Logitech G Pro X Superlight 2", "logitechproxsuperlight2"],
        ["mouse", "雷蛇Viper Mini", "razervipermini"],
        ["mouse", "ＲＡＺＥＲ　Ｖｉｐｅｒ", "razerviper"],
        ["display", "Philips Evnia 25M2N3200W/00", "philipsevnia25m2n3200w00"],
        ["mouse", "Razer\u0007Viper", "razerviper"],
        ["mouse", "USB Receiver", ""],
        ["mouse", "HID-compliant mouse", ""],
        ["mouse", "鼠标", ""],
        ["display", "Generic PnP Monitor", ""],
        ["keyboard", "USB Input Device", ""],
        ["mouse", "未识别型号", ""],
        ["mouse", "N/A", ""],
        ["headphones", "通用耳机 X", ""],
        ["mouse", "Razer", ""],
        ["mouse", "Logitech G", ""],
        ["mouse", "Razer Black", ""],
        ["mouse", "---", ""],
        ["mouse", "a".repeat(256), "a".repeat(256)],
        ["mouse", "a".repeat(300), ""],
        ["chair", "Razer Viper", ""],
        ["mouse", 42, ""],
    ];
    for (const [category, name, expected] of cases) {
        assert.equal(normalizeGearName(category, name), expected, String(name));
    }
});

const ROSTER = [
    { id: "zed", name: "zed", gear: [{ category: "mouse", name: "Razer Viper V3 Pro", image: "assets/equipment/gear-a.png" }] },
    { id: "amy", name: "Amy", team: "Owls", gear: [
        { category: "mouse", name: " Razer Viper V3 Pro Black ", image: "assets/equipment/../x.png" },
        { category: "keyboard", name: "Wooting 60HE+", image: "assets/equipment/gear-b.webp" },
    ] },
    { id: "bob", name: "bob", gear: [{ category: "mouse", name: "razer viper v3 pro" }] },
    { id: "amy", name: "Amy again", gear: [{ category: "mouse", name: "Razer Viper V3 Pro" }] },
    { id: 3, name: "Bob", gear: [{ category: "keyboard", name: "Wooting 60HE" }, { category: "mouse", name: "Razer Viper V3 Pro" }] },
    { id: "", name: "no id", gear: [{ category: "mouse", name: "Razer Viper V3 Pro" }] },
    { id: "x", name: " ", gear: [{ category: "mouse", name: "Razer Viper V3 Pro" }] },
    null,
];

test("players with more matched categories come first, then by name regardless of case, then by id", () => {
    const results = matchPlayers({ mouse: "Razer Viper V3 Pro", keyboard: "Wooting 60HE+", display: "" }, ROSTER);
    assert.deepEqual(results.map(({ player, count }) => [player.id, count]), [
        ["amy", 2], [3, 1], ["bob", 1], ["zed", 1]]);
    assert.deepEqual(results[0].matches, [
        { category: "mouse", name: "Razer Viper V3 Pro Black", image: null, userName: "Razer Viper V3 Pro",
          canonicalName: "razerviperv3pro" },
        { category: "keyboard", name: "Wooting 60HE+", image: "assets/equipment/gear-b.webp", userName: "Wooting 60HE+",
          canonicalName: "wooting60he+" },
    ]);
});

test("nothing to compare gives no results, even with the full roster", () => {
    for (const equipment of [{ mouse: "", keyboard: "  ", display: "Generic PnP Monitor" }, null, [], "mouse"]) {
        assert.deepEqual(matchPlayers(equipment, PRO_EQUIPMENT_PLAYERS), []);
    }
    assert.deepEqual(matchPlayers({ mouse: "Razer Viper V3 Pro" }, "roster"), []);
});

test("the built-in roster has 50 players and 202 gear entries of the catalogue's names, so matches happen", () => {
    assert.equal(PRO_EQUIPMENT_PLAYERS.length, 50);
    assert.equal(PRO_EQUIPMENT_PLAYERS.reduce((sum, player) => sum + player.gear.length, 0), 202);
    for (const player of PRO_EQUIPMENT_PLAYERS) {
        assert.match(player.portrait, /^assets\/equipment\/portrait-[0-9a-f]{12}\.png$/);
        assert.ok(player.gear.length >= 2 && player.gear.length <= 5);
        assert.ok(player.gear.every((gear) => /^assets\/equipment\/gear-[0-9a-f]{12}\.(png|webp)$/.test(gear.image)));
        assert.match(new URL(player.sourceUrl).hostname, /\.example$/);
    }
    const [first] = PRO_EQUIPMENT_PLAYERS;
    const mouse = first.gear.find((gear) => gear.category === "mouse").name;
    assert.ok(matchPlayers({ mouse }, PRO_EQUIPMENT_PLAYERS).length >= 1);
});
