// The sensitivity converter's page: the model of one input, its formatting, and the controller that
// renders it into its panel, converts as the player types and takes over the values saved on the
// official site's aim trainer.
import "../i18n/i18n-sensitivity-messages.js";
import {onLocaleChange, t} from "../i18n/i18n.js";
import {createRedrawHold} from "../common/redraw-hold.js";
import {escapeHtml, icon, readLocal, writeLocal} from "../common/ui.js";
import {deviceToolButtons} from "../diagnostics/device-tools-switch.js";
import {
    centimetresPer360,
    convertToAll,
    parseSensitivity,
    roundForGame,
    SENSITIVITY_GAMES,
    sensitivityGame,
} from "./sensitivity-conversion.js";

export const CONFIDENCE_LABELS = Object.freeze({
    consistent: "各来源一致",
    community: "社区共识",
    disputed: "社区实测存在分歧",
    conditional: "有前提",
});

const STORAGE_PREFIX = "kavrion.desktop.sensitivity.v1.";
const VALUE_LENGTH = 12;
const DPI_LENGTH = 6;
const DPI_RANGE = Object.freeze({ min: 50, max: 100000 });
const STATUS_DELAY_MS = 700;
const COPIED_MS = 1600;
const LARGE_DRIFT_PERCENT = 1;
const ZERO_DRIFT_PERCENT = 0.05;
const MINUS = "\u2212";
const DASH = "—";
const HINTS = Object.freeze({
    "valorant": "0.4",
    "cs2": "1.25",
    "delta-force": "1.25",
    "apex": "1.6",
    "overwatch-2": "4.5",
    "call-of-duty": "5",
    "marvel-rivals": "1.6",
    "rainbow-six-siege": "10",
});
const DEFAULT_HINT = "1";
const DPI_HINT = "800";
const TRAINING_COMMAND = "diagnostics_training_preferences";
const TRAINING_SOURCE = "saved-training";

const TEXTS = Object.freeze({
    title: "灵敏度换算",
    subtitle: "换一款游戏，手感保持不变",
    importIdle: "从训练场读取",
    importBusy: "正在读取训练场设置…",
    imported: "已读取训练场设置",
    sourceTitle: "你现在的设置",
    game: "原游戏",
    sensitivity: "游戏内灵敏度",
    dpi: "鼠标 DPI",
    optional: "选填",
    example: "例如 {value}",
    range: "可设置范围 {min}–{max}",
    notANumber: "请输入大于 0 的数字",
    outOfRange: "超出 {game} 的可设置范围（{min}–{max}）",
    dpiError: "DPI 需在 50 到 100000 之间",
    distance: "360° 转身距离",
    feelHint: "填写 DPI 后显示转身距离与 eDPI",
    resultsTitle: "其他游戏应填的灵敏度",
    resultsReady: "按 cm/360 换算：鼠标移动相同距离，转身角度相同",
    resultsWaiting: "输入灵敏度后自动换算",
    converted: "已换算 {count} 款游戏",
    exact: "精确值",
    drift: "取整偏差",
    copy: "复制 {game} 的灵敏度",
    copied: "已复制 {game} 灵敏度 {value}",
    copyFailed: "暂时无法复制，请手动填写",
    swap: "以此为原游戏",
    consistentTooltip: "多个换算站与实测给出相同系数",
    atMin: "已到该游戏下限，偏差会偏大",
    atMax: "已到该游戏上限，偏差会偏大",
    integerOnly: "只能填整数，偏差较大时可微调 DPI",
    footnote: "只换算腰射灵敏度。开镜灵敏度各游戏另有倍率，请在游戏内单独调整。",
    clientOnly: "在 Windows 客户端中可用",
    neverSaved: "还没有保存过训练参数，可手动填写",
    notRead: "暂时无法读取训练参数，可手动填写",
});

function trimmedNumber(text) {
    return text.includes(".") ? text.replace(/\.?0+$/, "") : text;
}

export function formatSetting(gameId, value) {
    const target = sensitivityGame(gameId);
    if (!target || typeof value !== "number" || !Number.isFinite(value)) {
        return DASH;
    }
    return trimmedNumber(value.toFixed(target.decimals));
}

export function formatExact(value) {
    if (typeof value !== "number" || !Number.isFinite(value)) {
        return DASH;
    }
    return String(Number(value.toPrecision(6)));
}

export function formatDrift(percent) {
    if (typeof percent !== "number" || !Number.isFinite(percent)) {
        return DASH;
    }
    if (Math.abs(percent) < ZERO_DRIFT_PERCENT) {
        return "≈ 0%";
    }
    return `${percent > 0 ? "+" : MINUS}${Math.abs(percent).toFixed(1)}%`;
}

export function formatCentimetres(value) {
    if (typeof value !== "number" || !Number.isFinite(value)) {
        return DASH;
    }
    return value >= 100 ? String(Math.round(value)) : value.toFixed(1);
}

export function parseDpi(input) {
    const text = String(input ?? "").trim();
    if (text === "") {
        return { value: null, error: "" };
    }
    const value = /^\d{1,6}$/.test(text) ? Number(text) : NaN;
    if (value >= DPI_RANGE.min && value <= DPI_RANGE.max) {
        return { value, error: "" };
    }
    return { value: null, error: TEXTS.dpiError };
}

function clampedSide(target, exact) {
    if (exact === null) {
        return null;
    }
    return exact < target.min ? "min" : exact > target.max ? "max" : null;
}

export function converterModel({ game, value, dpi }) {
    const source = sensitivityGame(game) ?? SENSITIVITY_GAMES[0];
    const sens = parseSensitivity(value);
    const parsedDpi = parseDpi(dpi);
    let warning = null;
    if (sens === null && String(value ?? "").trim() !== "") {
        warning = { key: TEXTS.notANumber, params: {} };
    } else if (sens !== null && (sens < source.min || sens > source.max)) {
        warning = { key: TEXTS.outOfRange, params: { game: source.name, min: source.min, max: source.max } };
    }
    const conversions = new Map(convertToAll(source.id, sens, parsedDpi.value).map((row) => [row.id, row]));
    const rows = SENSITIVITY_GAMES.filter((target) => target.id !== source.id).map((target) => {
        const converted = conversions.get(target.id);
        const exact = converted?.exact ?? null;
        return {
            id: target.id,
            name: target.name,
            confidence: target.confidence,
            note: target.note,
            integer: target.decimals === 0,
            exact,
            setting: converted?.setting ?? null,
            driftPercent: converted?.driftPercent ?? null,
            clamped: clampedSide(target, exact),
        };
    });
    const cm = centimetresPer360(source.id, sens, parsedDpi.value);
    return {
        source,
        sens,
        dpi: parsedDpi.value,
        dpiError: parsedDpi.error,
        warning,
        cm,
        edpi: sens !== null && parsedDpi.value !== null ? sens * parsedDpi.value : null,
        rows,
        ready: sens !== null,
    };
}

function storageKey(user) {
    const id = user?.id;
    return STORAGE_PREFIX + (Number.isSafeInteger(id) && id > 0 ? `account-${id}` : "guest");
}

function storedInput(key) {
    const stored = readLocal(key, {});
    const text = (field, length) => typeof stored?.[field] === "string" ? stored[field].slice(0, length) : "";
    return {
        game: sensitivityGame(stored?.game) ? stored.game : SENSITIVITY_GAMES[0].id,
        value: text("value", VALUE_LENGTH),
        dpi: text("dpi", DPI_LENGTH),
    };
}

function tx(key, params) {
    return escapeHtml(t(key, params));
}

function isSavedSensitivity(answer) {
    return answer?.source === TRAINING_SOURCE && typeof answer.sensitivity === "number"
        && Number.isFinite(answer.sensitivity) && answer.sensitivity > 0;
}

function isDpiInRange(dpi) {
    return Number.isInteger(dpi) && dpi >= DPI_RANGE.min && dpi <= DPI_RANGE.max;
}

export function createSensitivityConverter(host, { native, invoke, notify, getUser }) {
    const key = storageKey(getUser?.());
    let input = storedInput(key);
    let model = converterModel(input);
    let disposed = false;
    let visible = false;
    let reading = false;
    let reads = 0;
    let copiedGame = null;
    let copiedTimer = null;
    let statusTimer = null;
    // The page and its result cards are redrawn between a press and its release only once the button
    // is up.
    const redraws = createRedrawHold(host);

    function persist() {
        writeLocal(key, input);
    }

    function warningText() {
        if (model.warning) {
            const params = model.warning.params;
            return t(model.warning.key, params.game ? { ...params, game: t(params.game) } : params);
        }
        return model.dpiError ? t(model.dpiError) : "";
    }

    function feelMarkup() {
        if (model.cm === null) {
            return `<p class="sensitivity-feel-hint">${tx(TEXTS.feelHint)}</p>`;
        }
        const edpi = trimmedNumber(model.edpi.toFixed(2));
        return `<div class="sensitivity-feel-item"><span>${tx(TEXTS.distance)}</span><strong>${
            escapeHtml(formatCentimetres(model.cm))}<small>cm</small></strong></div>
            <div class="sensitivity-feel-item"><span>eDPI</span><strong>${escapeHtml(edpi)}</strong></div>`;
    }

    function caveats(row) {
        const list = [];
        if (row.note) {
            list.push(row.note);
        }
        if (row.clamped === "min") {
            list.push(TEXTS.atMin);
        } else if (row.clamped === "max") {
            list.push(TEXTS.atMax);
        } else if (row.integer && Math.abs(row.driftPercent ?? 0) >= LARGE_DRIFT_PERCENT) {
            list.push(TEXTS.integerOnly);
        }
        return list;
    }

    function cardMarkup(row) {
        const name = t(row.name);
        const label = CONFIDENCE_LABELS[row.confidence];
        const tooltip = row.confidence === "consistent" ? TEXTS.consistentTooltip : row.note ?? label;
        const hasValue = row.setting !== null;
        const setting = hasValue ? formatSetting(row.id, row.setting) : DASH;
        const copied = copiedGame === row.id;
        const large = Math.abs(row.driftPercent ?? 0) >= LARGE_DRIFT_PERCENT;
        const copy = hasValue
            ? `<button type="button" class="sensitivity-copy" data-action="copy" data-game="${escapeHtml(row.id)}"${
                copied ? " data-copied" : ""} aria-label="${tx(TEXTS.copy, { game: name })}" title="${
                tx(TEXTS.copy, { game: name })}">${icon(copied ? "check" : "copy")}</button>`
            : "";
        const notes = caveats(row).map((text) => `<li>${tx(text)}</li>`).join("");
        return `<article class="sensitivity-card" data-game="${escapeHtml(row.id)}">
            <header class="sensitivity-card-head"><h4>${escapeHtml(name)}</h4><span class="sensitivity-badge" data-confidence="${
            escapeHtml(row.confidence)}" title="${tx(tooltip)}">${tx(label)}</span></header>
            <div class="sensitivity-setting"><strong>${escapeHtml(setting)}</strong>${copy}</div>
            <dl class="sensitivity-figures">
                <div><dt>${tx(TEXTS.exact)}</dt><dd>${escapeHtml(formatExact(row.exact))}</dd></div>
                <div><dt>${tx(TEXTS.drift)}</dt><dd${large ? ' class="is-large"' : ""}>${
            escapeHtml(formatDrift(row.driftPercent))}</dd></div>
            </dl>
            ${notes ? `<ul class="sensitivity-caveats">${notes}</ul>` : ""}
            <button type="button" class="sensitivity-swap" data-action="swap" data-game="${escapeHtml(row.id)}"${
            hasValue ? "" : " disabled"}>${icon("swap")}<span>${tx(TEXTS.swap)}</span></button>
        </article>`;
    }

    function optionsMarkup() {
        return SENSITIVITY_GAMES.map((game) => `<option value="${escapeHtml(game.id)}"${
            game.id === model.source.id ? " selected" : ""}>${tx(game.name)}</option>`).join("");
    }

    function pageMarkup() {
        const source = model.source;
        const hint = HINTS[source.id] ?? DEFAULT_HINT;
        const warning = warningText();
        const busy = reading ? ' aria-busy="true" aria-disabled="true"' : "";
        return `<div class="sensitivity-page"${reading ? " data-reading" : ""}>
            <nav class="sensitivity-tools">${deviceToolButtons("sensitivity")}</nav>
            <header class="sensitivity-head">
                <div class="sensitivity-heading">
                    <p class="sensitivity-eyebrow">SENSITIVITY</p>
                    <h2>${tx(TEXTS.title)}</h2>
                    <p class="sensitivity-subtitle">${tx(TEXTS.subtitle)}</p>
                </div>
                <button type="button" class="sensitivity-import" data-action="import"${busy}>${
            icon("refresh", "sensitivity-import-icon")}<span>${tx(reading ? TEXTS.importBusy : TEXTS.importIdle)}</span></button>
            </header>
            <div class="sensitivity-body">
                <section class="sensitivity-source">
                    <h3><span class="sensitivity-step">01</span>${tx(TEXTS.sourceTitle)}</h3>
                    <div class="sensitivity-fields">
                        <label class="sensitivity-field"><span>${tx(TEXTS.game)}</span>
                            <select data-field="game">${optionsMarkup()}</select></label>
                        <label class="sensitivity-field"><span>${tx(TEXTS.sensitivity)}</span>
                            <input data-field="value" type="text" inputmode="decimal" autocomplete="off" maxlength="${
            VALUE_LENGTH}" placeholder="${tx(TEXTS.example, { value: hint })}" value="${escapeHtml(input.value)}" />
                            <small>${tx(TEXTS.range, { min: source.min, max: source.max })}</small></label>
                        <label class="sensitivity-field"><span>${tx(TEXTS.dpi)} <em>${tx(TEXTS.optional)}</em></span>
                            <input data-field="dpi" type="text" inputmode="numeric" autocomplete="off" maxlength="${
            DPI_LENGTH}" placeholder="${tx(TEXTS.example, { value: DPI_HINT })}" value="${escapeHtml(input.dpi)}" /></label>
                    </div>
                    <p class="sensitivity-warning" data-part="warning"${warning ? "" : " hidden"}>${escapeHtml(warning)}</p>
                    <div class="sensitivity-feel" data-part="feel">${feelMarkup()}</div>
                </section>
                <section class="sensitivity-results">
                    <h3><span class="sensitivity-step">02</span>${tx(TEXTS.resultsTitle)}</h3>
                    <p class="sensitivity-results-hint" data-part="hint">${
            tx(model.ready ? TEXTS.resultsReady : TEXTS.resultsWaiting)}</p>
                    <div class="sensitivity-cards" data-part="cards">${model.rows.map(cardMarkup).join("")}</div>
                    <p class="sensitivity-status" data-part="status" role="status" aria-live="polite"></p>
                    <p class="sensitivity-footnote">${tx(TEXTS.footnote)}</p>
                </section>
            </div>
        </div>`;
    }

    function part(name) {
        return host.querySelector(`[data-part="${name}"]`);
    }

    // The focused element, as what finds it again after its markup was replaced.
    function focusedSelector() {
        const active = host.ownerDocument.activeElement;
        if (!active || !host.contains(active)) {
            return null;
        }
        if (active.dataset.field) {
            return { selector: `[data-field="${active.dataset.field}"]`, start: active.selectionStart,
                end: active.selectionEnd };
        }
        if (active.dataset.action && active.dataset.game) {
            return { selector: `[data-action="${active.dataset.action}"][data-game="${active.dataset.game}"]` };
        }
        return active.dataset.action ? { selector: `[data-action="${active.dataset.action}"]` } : null;
    }

    function refocus(focused) {
        const element = focused && host.querySelector(focused.selector);
        if (!element) {
            return;
        }
        element.focus();
        if (typeof focused.start === "number" && typeof element.setSelectionRange === "function") {
            element.setSelectionRange(focused.start, focused.end);
        }
    }

    const render = redraws.hold(() => {
        if (disposed) {
            return;
        }
        const focused = focusedSelector();
        host.innerHTML = pageMarkup();
        refocus(focused);
    });

    // Typing replaces only what depends on the input; the field being typed in stays as it is.
    const renderDynamic = redraws.hold(() => {
        const focused = focusedSelector();
        const warning = warningText();
        const warningLine = part("warning");
        warningLine.textContent = warning;
        warningLine.hidden = warning === "";
        part("feel").innerHTML = feelMarkup();
        part("hint").textContent = t(model.ready ? TEXTS.resultsReady : TEXTS.resultsWaiting);
        part("cards").innerHTML = model.rows.map(cardMarkup).join("");
        if (focused && !focused.selector.startsWith("[data-field")) {
            refocus(focused);
        }
    });

    function announceLater() {
        clearTimeout(statusTimer);
        part("status").textContent = "";
        statusTimer = setTimeout(() => {
            statusTimer = null;
            const status = part("status");
            if (status) {
                status.textContent = model.ready ? t(TEXTS.converted, { count: model.rows.length }) : "";
            }
        }, STATUS_DELAY_MS);
    }

    function update(changes, { whole = false } = {}) {
        input = { ...input, ...changes };
        persist();
        model = converterModel(input);
        if (whole) {
            render();
        } else {
            renderDynamic();
            announceLater();
        }
    }

    function onInput(event) {
        const field = event.target?.dataset?.field;
        if (field !== "value" && field !== "dpi") {
            return;
        }
        const length = field === "value" ? VALUE_LENGTH : DPI_LENGTH;
        if (event.target.value.length > length) {
            event.target.value = event.target.value.slice(0, length);
        }
        update({ [field]: event.target.value });
    }

    function onChange(event) {
        if (event.target?.dataset?.field === "game" && sensitivityGame(event.target.value)) {
            update({ game: event.target.value }, { whole: true });
        }
    }

    function markCopied(gameId) {
        clearTimeout(copiedTimer);
        copiedGame = gameId;
        renderDynamic();
        copiedTimer = setTimeout(() => {
            copiedTimer = null;
            copiedGame = null;
            renderDynamic();
        }, COPIED_MS);
    }

    async function copy(gameId) {
        const row = model.rows.find((candidate) => candidate.id === gameId);
        if (!row || row.setting === null) {
            return;
        }
        const value = formatSetting(row.id, row.setting);
        try {
            await host.ownerDocument.defaultView.navigator.clipboard.writeText(value);
        } catch {
            if (!disposed) {
                notify(TEXTS.copyFailed);
            }
            return;
        }
        if (!disposed) {
            notify(TEXTS.copied, { game: t(row.name), value });
            markCopied(row.id);
        }
    }

    function swap(gameId) {
        const row = model.rows.find((candidate) => candidate.id === gameId);
        if (!row || row.setting === null) {
            return;
        }
        update({ game: row.id, value: formatSetting(row.id, row.setting) }, { whole: true });
        host.querySelector('[data-field="value"]')?.focus();
    }

    function takeOver(answer) {
        if (!isSavedSensitivity(answer)) {
            const reason = answer?.reason;
            notify(typeof reason === "string" && reason !== "" ? reason : TEXTS.neverSaved);
            return;
        }
        const changes = { game: SENSITIVITY_GAMES[0].id, value: String(answer.sensitivity).slice(0, VALUE_LENGTH) };
        if (isDpiInRange(answer.dpi)) {
            changes.dpi = String(answer.dpi);
        }
        input = { ...input, ...changes };
        persist();
        model = converterModel(input);
        notify(TEXTS.imported);
    }

    async function importTraining() {
        if (reading) {
            return;
        }
        if (!native) {
            notify(TEXTS.clientOnly);
            return;
        }
        reading = true;
        const read = ++reads;
        render();
        let answer;
        let failed = false;
        try {
            answer = await invoke(TRAINING_COMMAND, {});
        } catch {
            failed = true;
        }
        if (disposed || read !== reads) {
            return;
        }
        if (failed) {
            notify(TEXTS.notRead);
        } else {
            takeOver(answer);
        }
        reading = false;
        render();
    }

    function onClick(event) {
        const button = event.target?.closest?.("button[data-action]");
        if (!button || !host.contains(button) || button.disabled || button.getAttribute("aria-disabled") === "true") {
            return;
        }
        const action = button.dataset.action;
        if (action === "import") {
            importTraining();
        } else if (action === "copy") {
            copy(button.dataset.game);
        } else if (action === "swap") {
            swap(button.dataset.game);
        }
    }

    const stopLocale = onLocaleChange(() => {
        if (visible) {
            render();
        }
    });
    host.addEventListener("input", onInput);
    host.addEventListener("change", onChange);
    host.addEventListener("click", onClick);

    return {
        render,
        setVisible(value) {
            visible = Boolean(value);
            if (visible) {
                render();
            }
        },
        destroy() {
            disposed = true;
            reads += 1;
            redraws.stop();
            clearTimeout(statusTimer);
            clearTimeout(copiedTimer);
            stopLocale();
            host.removeEventListener("input", onInput);
            host.removeEventListener("change", onChange);
            host.removeEventListener("click", onClick);
            host.replaceChildren();
        },
    };
}
