// The games the converter knows and the arithmetic of converting between them: the same mouse travel
// turns the view by the same angle in every game (constant centimetres per 360°).

const CENTIMETRES_PER_INCH = 2.54;

function game(id, name, yaw, decimals, min, max, confidence, note = null) {
    return Object.freeze({ id, name, yaw, decimals, min, max, confidence, note });
}

// yaw: degrees turned per mouse count at sensitivity 1; decimals: the precision of the game's
// setting; min..max: its settable range. The first game is the default source.
export const SENSITIVITY_GAMES = Object.freeze([
    game("valorant", "无畏契约", 0.07, 3, 0.001, 10, "consistent"),
    game("cs2", "CS2", 0.022, 3, 0.001, 100, "consistent"),
    game("delta-force", "三角洲行动", 0.022, 2, 0.01, 100, "community", "社区普遍采用与 CS2 相同的系数，官方未公布。"),
    game("apex", "Apex 英雄", 0.022, 2, 0.01, 100, "consistent"),
    game("overwatch-2", "守望先锋 2", 0.0066, 2, 0.01, 100, "consistent"),
    game("call-of-duty", "使命召唤", 0.0066, 2, 0.01, 100, "consistent", "适用于现代战争（2019）及之后的作品与战区。"),
    game("marvel-rivals", "漫威争锋", 0.017453, 2, 0.01, 100, "disputed", "社区实测为 π/180，也有换算站按 0.022 计算。"),
    game("rainbow-six-siege", "彩虹六号：围攻", 0.00572958, 0, 1, 100, "conditional",
        "前提是配置文件里的 MouseSensitivityMultiplierUnit 为默认值 0.02。"),
]);

const DECIMAL_TEXT = /^\d*\.?\d+$/;

export function sensitivityGame(id) {
    return SENSITIVITY_GAMES.find((candidate) => candidate.id === id) ?? null;
}

// A positive finite number, from a number or from a decimal text whose separator may be "," or "，".
export function parseSensitivity(input) {
    if (typeof input === "number") {
        return Number.isFinite(input) && input > 0 ? input : null;
    }
    if (typeof input !== "string") {
        return null;
    }
    const text = input.trim().replace(/[，,]/g, ".");
    if (!DECIMAL_TEXT.test(text)) {
        return null;
    }
    const value = Number(text);
    return Number.isFinite(value) && value > 0 ? value : null;
}

// Unrounded; null for a game that is not in the table or a value that does not parse.
export function convertSensitivity(fromId, value, toId) {
    const from = sensitivityGame(fromId);
    const to = sensitivityGame(toId);
    const sensitivity = parseSensitivity(value);
    if (!from || !to || sensitivity === null) {
        return null;
    }
    return sensitivity * from.yaw / to.yaw;
}

// What the game's setting accepts: rounded to its decimals (halves up, as Math.round has them), then
// kept within its range.
export function roundForGame(gameId, value) {
    const target = sensitivityGame(gameId);
    if (!target || typeof value !== "number" || !Number.isFinite(value) || value <= 0) {
        return null;
    }
    const scale = 10 ** target.decimals;
    return Math.min(target.max, Math.max(target.min, Math.round(value * scale) / scale));
}

export function centimetresPer360(gameId, value, dpi) {
    const source = sensitivityGame(gameId);
    const sensitivity = parseSensitivity(value);
    const counts = parseSensitivity(dpi);
    if (!source || sensitivity === null || counts === null) {
        return null;
    }
    return 360 / (source.yaw * sensitivity * counts) * CENTIMETRES_PER_INCH;
}

// Every other game in table order, with the value to type in and the drift its rounding causes.
export function convertToAll(fromId, value, dpi) {
    if (!sensitivityGame(fromId) || parseSensitivity(value) === null) {
        return [];
    }
    const cmPer360 = centimetresPer360(fromId, value, dpi);
    return SENSITIVITY_GAMES.filter((target) => target.id !== fromId).map((target) => {
        const exact = convertSensitivity(fromId, value, target.id);
        const setting = roundForGame(target.id, exact);
        return {
            id: target.id,
            name: target.name,
            exact,
            setting,
            driftPercent: setting ? (exact / setting - 1) * 100 : null,
            confidence: target.confidence,
            note: target.note,
            cmPer360,
        };
    });
}
