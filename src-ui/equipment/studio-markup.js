// The card studio's markup, built from one view of its state. Every text from outside (names, the
// nickname, scan notes) is escaped; the studio's own texts come from the card's label table in the
// page's language. Controls carry data-key so that a rebuild can find the focused one again.
import {escapeHtml, icon} from "../common/ui.js";
import {diagnosticDetail} from "../i18n/i18n-diagnostics-messages.js";
import {LANGUAGES} from "../i18n/i18n.js";
import {CARD_LOCALES} from "./equipment-labels.js";
import {CATEGORIES, DEFAULT_NICKNAME, LIMITS, MODEL_NOT_ENTERED, MODEL_UNKNOWN} from "./equipment-model.js";

export const ACCEPTED_TYPES = "image/png,image/jpeg,image/webp";
export const PREVIEW_SIZE = Object.freeze({ width: 540, height: 720 });
const PRODUCT_INITIAL = "K";
const CAPTION = "1080 × 1440 · PNG";
const DETECTION_HINTS = Object.freeze({
    loading: "正在读取设备品牌与型号",
    unavailable: "暂未识别具体型号，请填写，或隐藏这件设备。",
    ambiguous: "已读取品牌型号，设备类别需自行选择确认。",
    ready: "已读取系统提供的型号，可以直接修改。",
});
const PRIVACY_NOTES = Object.freeze({ off: "电脑名称和个人壁纸默认不显示。", on: "保存的名片将包含你选中的电脑信息，请确认预览。" });

export function detectionHint(readState) {
    return DETECTION_HINTS[readState] ?? DETECTION_HINTS.ready;
}

function attributes(flags) {
    return Object.entries(flags).filter(([, on]) => on).map(([name]) => ` ${name}`).join("");
}

function editableName(value) {
    return value === MODEL_NOT_ENTERED || value === MODEL_UNKNOWN ? "" : value;
}

function inputValue(value) {
    return value === null || value === undefined ? "" : escapeHtml(value);
}

export function nicknameInitial(nickname) {
    return Array.from(nickname.trim())[0] ?? PRODUCT_INITIAL;
}

function avatarMarkup(view) {
    const { L, model } = view;
    const face = model.avatarDataUrl
        ? `<img src="${escapeHtml(model.avatarDataUrl)}" alt="${escapeHtml(L("本次名片头像"))}" />`
        : `<span data-avatar-initial>${escapeHtml(nicknameInitial(view.fields.nickname ?? ""))}</span>`;
    return `<button type="button" class="equipment-avatar" data-action="avatar" data-key="avatar"
        aria-label="${escapeHtml(L("更换名片头像"))}"${attributes({ disabled: view.saving })}>${face}</button>`;
}

function profileMarkup(view) {
    const { L, fields, saving } = view;
    const nickname = fields.nickname === DEFAULT_NICKNAME ? "" : fields.nickname;
    const off = attributes({ disabled: saving });
    return `<section class="equipment-studio-section equipment-profile">
        ${avatarMarkup(view)}
        <div class="equipment-profile-fields">
            <label class="equipment-field"><span>${escapeHtml(L("昵称"))}</span>
                <input type="text" data-field="nickname" data-key="nickname" maxlength="${LIMITS.nickname}"
                    value="${inputValue(nickname)}" placeholder="${escapeHtml(L("名片昵称"))}"${off} /></label>
            <div class="equipment-profile-actions">
                <button type="button" class="secondary" data-action="cover" data-key="cover"${off}>${
    escapeHtml(L("更换封面"))}</button>
                <button type="button" class="secondary" data-action="default-cover" data-key="default-cover"${off}>${
    escapeHtml(L("恢复默认封面"))}</button>
                <button type="button" class="secondary" data-action="initial" data-key="initial"${off}>${
    escapeHtml(L("使用昵称首字"))}</button>
            </div>
            <p class="equipment-note">${escapeHtml(L("头像和昵称仅修改本次名片"))}
                <span>${escapeHtml(L("PNG、JPEG、WebP · 最大 8 MB"))}</span></p>
        </div>
        <input type="file" data-file="avatar" accept="${ACCEPTED_TYPES}" hidden${off} />
        <input type="file" data-file="cover" accept="${ACCEPTED_TYPES}" hidden${off} />
    </section>`;
}

function languageMarkup(view) {
    const { L, cardLocale, saving } = view;
    const options = [{ id: "auto", label: L("跟随客户端") }, ...LANGUAGES.filter(({ id }) => CARD_LOCALES.includes(id))]
        .map(({ id, label }) => `<option value="${id}"${attributes({ selected: id === cardLocale })}>${
            escapeHtml(label)}</option>`).join("");
    return `<section class="equipment-studio-section">
        <label class="equipment-field"><span>${escapeHtml(L("名片语言"))}</span>
            <select data-field="cardLocale" data-key="cardLocale"${attributes({ disabled: saving })}>${options}</select></label>
        <p class="equipment-note">${escapeHtml(L("仅改变导出的名片语言"))}</p>
    </section>`;
}

function chooserMarkup(view, category, chooser, device) {
    if (!chooser) {
        return "";
    }
    const current = view.fields[category.nameField];
    const matched = chooser.some((candidate) => candidate.label === current);
    const options = chooser.map((candidate, index) => `<option value="${index}"${
        attributes({ selected: candidate.label === current })}>${escapeHtml(candidate.label)}</option>`).join("");
    return `<select data-chooser="${category.id}" data-key="chooser-${category.id}"
            aria-label="${escapeHtml(view.L("选择{device}", { device }))}"${attributes({ disabled: view.saving })}>
            <option value="" disabled${attributes({ selected: !matched })}>${
    escapeHtml(view.L("选择{device}型号", { device }))}</option>${options}</select>`;
}

function deviceMarkup(view, category) {
    const { L, fields, saving } = view;
    const device = L(category.label);
    const shown = fields[category.showField] !== false;
    return `<div class="equipment-device" data-device="${category.id}">
        <div class="equipment-device-head">
            <span class="equipment-device-label">${escapeHtml(device)}</span>
            <button type="button" class="switch" role="switch" data-toggle="${category.showField}"
                data-key="toggle-${category.id}" aria-checked="${shown}" aria-label="${escapeHtml(device)}"${
    attributes({ disabled: saving })}></button>
        </div>
        <div class="equipment-device-body"${attributes({ hidden: !shown })}>
            ${chooserMarkup(view, category, view.choosers[category.id], device)}
            <input type="text" data-field="${category.nameField}" data-key="${category.nameField}"
                maxlength="${LIMITS.name}" value="${inputValue(editableName(fields[category.nameField]))}"
                aria-label="${escapeHtml(L("{device}型号", { device }))}"
                placeholder="${escapeHtml(L("填写{device}型号", { device }))}"${attributes({ disabled: saving })} />
        </div>
    </div>`;
}

function issuesMarkup(view) {
    const issues = view.issues;
    if (issues.length === 0) {
        return "";
    }
    const items = issues.map((issue) => `<li>${escapeHtml(diagnosticDetail(issue))}</li>`).join("");
    return `<details class="equipment-issues" data-key="issues"><summary>${escapeHtml(view.L("读取说明"))}</summary>
        <ul>${items}</ul></details>`;
}

function devicesMarkup(view) {
    const { L } = view;
    return `<section class="equipment-studio-section">
        <h3>${escapeHtml(L("我的外设"))} <small>${escapeHtml(L("可隐藏任意一项"))}</small></h3>
        ${CATEGORIES.map((category) => deviceMarkup(view, category)).join("")}
        <p class="equipment-note" data-detection-hint>${escapeHtml(L(detectionHint(view.readState)))}</p>
        ${issuesMarkup(view)}
    </section>`;
}

function checkbox(view, field, label, extra = {}) {
    const checked = view.fields[field] !== false && view.fields[field] !== undefined;
    return `<label class="equipment-check"><input type="checkbox" data-check="${field}" data-key="${field}"${
        attributes({ checked, disabled: view.saving || extra.disabled === true })} /><span>${
        escapeHtml(label)}</span></label>`;
}

function numberField(view, field, label, limits) {
    const value = view.fields[field];
    return `<input type="number" data-field="${field}" data-key="${field}" min="${limits.min}" max="${limits.max}"
        step="${limits.step}" value="${inputValue(value)}" aria-label="${escapeHtml(label)}"
        placeholder="${escapeHtml(view.L("未填写"))}"${attributes({ disabled: view.saving })} />`;
}

export function edpiLine(view) {
    return view.edpi ?? view.L("填写两项后计算");
}

function parametersMarkup(view) {
    const { L } = view;
    const sensitivity = L("游戏灵敏度");
    return `<section class="equipment-studio-section">
        <h3>${escapeHtml(L("游戏参数"))} <small>${escapeHtml(L("留空不显示"))}</small></h3>
        <div class="equipment-parameter">${checkbox(view, "showDpi", "DPI")}
            ${numberField(view, "dpi", "DPI", { min: 1, max: LIMITS.dpi, step: 1 })}</div>
        <div class="equipment-parameter">${checkbox(view, "showSensitivity", sensitivity)}
            ${numberField(view, "sensitivity", sensitivity, { min: 0.000001, max: LIMITS.sensitivity, step: "any" })}</div>
        <div class="equipment-parameter">${checkbox(view, "showEdpi", "eDPI")}
            <output data-edpi>${escapeHtml(edpiLine(view))}</output></div>
        <p class="equipment-note">eDPI = DPI × ${escapeHtml(L("灵敏度"))}</p>
    </section>`;
}

function computerMarkup(view) {
    const { L, fields } = view;
    const showName = fields.showDeviceName === true;
    const anyOn = showName || fields.showWallpaper === true;
    const nameInput = showName
        ? `<label class="equipment-field"><span>${escapeHtml(L("电脑名称"))}</span>
            <input type="text" data-field="deviceName" data-key="deviceName" maxlength="${LIMITS.deviceName}"
                value="${inputValue(fields.deviceName)}" placeholder="${escapeHtml(L("填写电脑名称"))}"${
    attributes({ disabled: view.saving })} /></label>`
        : "";
    return `<section class="equipment-studio-section">
        <h3>${escapeHtml(L("电脑信息"))}</h3>
        ${checkbox(view, "showDeviceName", L("显示电脑名称"))}
        ${nameInput}
        ${checkbox(view, "showWallpaper", L("用个人桌面壁纸作为封面"), { disabled: !view.wallpaperReady })}
        <p class="equipment-note equipment-privacy">${escapeHtml(L(anyOn ? PRIVACY_NOTES.on : PRIVACY_NOTES.off))}</p>
    </section>`;
}

export function editorMarkup(view) {
    return [profileMarkup, languageMarkup, devicesMarkup, parametersMarkup, computerMarkup]
        .map((part) => part(view)).join("");
}

export function headerMarkup(view) {
    const { L } = view;
    return `<div><h2 id="equipment-studio-title">${escapeHtml(L("分享装备名片"))}</h2>
        <p>${escapeHtml(L("让你的装备，有自己的名字"))}</p></div>
        <button type="button" class="icon-button" data-action="close" data-key="close"
            aria-label="${escapeHtml(L("关闭装备分享"))}">${icon("close")}</button>`;
}

export function captionMarkup(view) {
    const { L } = view;
    return `<strong>${escapeHtml(L("装备名片预览"))}</strong>
        <span>${CAPTION} · ${escapeHtml(L("跟随客户端明暗模式"))}</span>`;
}

export function footerMarkup(view) {
    const { L } = view;
    return `<p class="equipment-status" data-status role="status" aria-live="polite">${escapeHtml(view.statusText)}</p>
        <button type="button" class="primary" data-action="save" data-key="save"${
    attributes({ disabled: !view.canSave })}>${escapeHtml(L(view.saving ? "正在保存" : "保存图片"))}</button>`;
}

// The dialog's frame; the header, editor, caption and footer are filled in by the studio.
export function dialogMarkup(view) {
    const { L } = view;
    return `<header class="equipment-studio-header" data-header>${headerMarkup(view)}</header>
        <div class="equipment-studio-body" data-body>
            <form class="equipment-studio-editor" data-editor novalidate>${editorMarkup(view)}</form>
            <figure class="equipment-studio-preview">
                <canvas data-preview width="${PREVIEW_SIZE.width}" height="${PREVIEW_SIZE.height}" role="img"
                    aria-label="${escapeHtml(L("装备名片实时预览"))}"></canvas>
                <p class="equipment-preview-error" data-preview-error hidden>${
    escapeHtml(L("图片预览暂不可用，请重新打开。"))}</p>
                <figcaption data-caption>${captionMarkup(view)}</figcaption>
            </figure>
        </div>
        <footer class="equipment-studio-footer" data-footer>${footerMarkup(view)}</footer>`;
}
