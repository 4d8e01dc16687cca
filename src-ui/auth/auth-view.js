// The markup of the account gate: the scene, the card with the view of the current mode, the scene's
// title and the bottom line. It only builds markup from the controller's view state; every text goes
// through the shared catalogue, and every value that came from the user or the service is escaped.
import {CLIENT_VERSION} from "../deployment.js";
import {getLocale, registerMessages, t} from "../i18n/i18n.js";
import "../i18n/i18n-shell-messages.js";
import {brand, escapeHtml, icon} from "../common/ui.js";

export const SCENE_POSTER = "assets/scenes/vyse.webp";
export const SCENE_CLIP = "assets/scenes/vyse-mask.mp4";
export const CAPS_LOCK_HINT = "大写锁定已开启";

// The screen's own texts; the scene's credit is in the shell catalogue. The scene is our own art and
// its title font Noto Sans CJK SC.
// clang-format off
registerMessages({
    [CAPS_LOCK_HINT]: ["Caps Lock is on", "大寫鎖定已開啟", "Caps Lock がオンです", "Caps Lock가 켜져 있습니다"],
    "标题字体 · Noto Sans CJK SC": [
        "Title font · Noto Sans CJK SC",
        "標題字體 · Noto Sans CJK SC",
        "タイトル書体 · Noto Sans CJK SC",
        "제목 글꼴 · Noto Sans CJK SC",
    ],
});
// clang-format on

const HEADINGS = Object.freeze({
    login: ["登录Kavrion", "下一回合 从这里开始"],
    register: ["创建Kavrion账号", "把每一次准备 留在你的工作空间"],
    verify: ["验证你的邮箱", "输入邮件中的验证码 完成账号验证"],
    forgot: ["找回密码", "通过已验证的邮箱 找回你的账号"],
    reset: ["设置新密码", "使用邮件中的重置链接更新密码"],
    restore: ["正在确认登录", "验证完成后 继续上次的准备"],
});

const SUBMIT_CAPTIONS = Object.freeze({
    login: "登录并继续",
    verify: "验证邮箱",
    forgot: "发送重置邮件",
    reset: "保存新密码",
});

const FIELDS = Object.freeze({
    nickname: {
        label: "昵称",
        placeholder: "你的游戏昵称",
        type: "text",
        autocomplete: "nickname",
        extra: ' maxlength="24"'
    },
    email: { label: "邮箱", placeholder: "输入你的邮箱", type: "email", autocomplete: "email", extra: "" },
    password:
        { label: "密码", placeholder: "至少 8 个字符", type: "password", autocomplete: "new-password", extra: "" },
    confirm:
        { label: "确认密码", placeholder: "再次输入密码", type: "password", autocomplete: "new-password", extra: "" },
    code: {
        label: "邮箱验证码",
        placeholder: "6 位数字",
        type: "text",
        autocomplete: "one-time-code",
        extra: ' inputmode="numeric" maxlength="6"',
    },
    link: { label: "重置链接", placeholder: "粘贴邮件中的完整链接", type: "url", autocomplete: "off", extra: "" },
});

const VIEW_FIELDS = Object.freeze({
    login: ["email", "password"],
    register1: ["nickname", "email"],
    register2: ["password", "confirm"],
    verify: ["email", "code"],
    forgot: ["email"],
    reset: ["password", "confirm", "link"],
});

const STEPS = Object.freeze(["账号信息", "设置密码", "验证邮箱"]);
const PHRASE_LOCALES = Object.freeze(["zh-CN", "zh-TW", "ja"]);
const PHRASE = /[^\s。．！？；，、：!?]*(?:[。．！？；，、：!?]+|(?=\s)|$)/gu;
const LONG_PHRASE = 16;

// A message is a source text, or a source text with its placeholder values.
function say(message) {
    return typeof message === "string" ? t(message) : t(message?.text, message?.params);
}

function tx(text, params) {
    return escapeHtml(t(text, params));
}

// Chinese and Japanese text broken only between phrases: after the listed punctuation and at spaces.
export function prose(value) {
    const text = value == null ? "" : String(value);
    if (!PHRASE_LOCALES.includes(getLocale())) {
        return escapeHtml(text);
    }
    let markup = "";
    for (const part of text.split(/(\s+)/u)) {
        if (/^\s+$/u.test(part)) {
            markup += " ";
            continue;
        }
        for (const phrase of part.match(PHRASE).filter(Boolean)) {
            const long = [...phrase].length > LONG_PHRASE ? " long" : "";
            markup += `<span class="phrase${long}">${escapeHtml(phrase)}</span>`;
        }
    }
    return markup;
}

export function viewKey(state) {
    const step = state.mode === "register" ? state.step : 1;
    return [state.mode, step, state.retrySession ? "retry" : "", state.registrationCheck ? "check" : ""].join(":");
}

function isOverlay(state) {
    return state.retrySession || state.registrationCheck;
}

function density(state) {
    const compact
        = (state.mode === "register" && state.step === 2) || state.mode === "verify" || state.mode === "reset";
    return compact && !isOverlay(state) ? "compact" : "regular";
}

function heading(state) {
    const [title, subtitle] = state.retrySession ? HEADINGS.restore : HEADINGS[state.mode] ?? HEADINGS.login;
    return `<div class="auth-heading"><h1 id="auth-title">${tx(title)}</h1><p>${prose(t(subtitle))}</p></div>`;
}

function notice(state) {
    return `<p class="auth-notice auth-row" data-part="notice" role="status">${prose(say(state.notice))}</p>`;
}

function formError(state) {
    return `<p class="auth-form-error auth-row" data-part="form-error" role="alert">${
        prose(say(state.errors.form))}</p>`;
}

function modeButton(mode, text, extraClass = "text-button") {
    return `<button type="button" class="${extraClass}" data-auth-mode="${mode}">${tx(text)}</button>`;
}

function fieldLabel(state, name) {
    return name === "password" && state.mode === "reset" ? "新密码" : FIELDS[name].label;
}

// The eye button of a password field, which shows or hides what was typed.
export function revealControl(name, shown, mode) {
    const label = tx(shown ? "隐藏{field}" : "显示{field}", { field: t(fieldLabel({ mode }, name)) });
    return `<button type="button" class="auth-eye" data-auth-action="reveal" data-field="${name}" aria-label="${label}"
        aria-pressed="${shown}">${icon(shown ? "eyeOff" : "eye")}</button>`;
}

// The caption of a countdown button: the resend action inside the code field or the registration check.
export function countdownCaption(kind, seconds) {
    if (kind === "check") {
        return seconds > 0 ? t("{seconds} 秒后可核对", { seconds }) : t("核对注册结果");
    }
    return seconds > 0 ? t("{seconds} 秒后可重发", { seconds }) : t("重新发送验证码");
}

function fieldTail(state, name) {
    if (name === "password" || name === "confirm") {
        return revealControl(name, state.revealed?.[name] === true, state.mode);
    }
    if (name === "code") {
        const seconds = state.countdown?.resend ?? 0;
        const disabled = state.busy || seconds > 0 ? " disabled" : "";
        return `<button type="button" class="auth-resend" data-auth-action="resend" data-countdown="resend"${
            disabled}>${escapeHtml(countdownCaption("resend", seconds))}</button>`;
    }
    return "";
}

function inputAttributes(state, name) {
    const field = FIELDS[name];
    const shown = state.revealed?.[name] === true;
    const type = field.type === "password" && shown ? "text" : field.type;
    const autocomplete = name === "password" && state.mode === "login" ? "current-password" : field.autocomplete;
    const placeholder = name === "password" && state.mode === "login" ? "输入密码" : field.placeholder;
    const value = typeof state.values?.[name] === "string" ? state.values[name] : "";
    return `type="${type}" autocomplete="${autocomplete}" placeholder="${tx(placeholder)}" value="${
        escapeHtml(value)}" spellcheck="false" autocapitalize="off"${field.extra}`;
}

export function capsHintContent() {
    return `${icon("capsLock")}<span>${tx(CAPS_LOCK_HINT)}</span>`;
}

// The Caps Lock hint under a password field; its live text is filled while it is open.
function capsHint(open, name) {
    return `<div class="auth-caps"${open ? " data-open" : ""}><p id="auth-${name}-caps" role="status">${
        open ? capsHintContent() : ""}</p></div>`;
}

function field(state, name) {
    const error = state.errors[name];
    const announced = error && state.announce === name;
    const described = [
        error && !announced ? `auth-${name}-error` : "", state.capsField === name ? `auth-${name}-caps` : ""
    ].filter(Boolean).join(" ");
    const describedBy = described ? ` aria-describedby="${described}"` : "";
    const caps = name === "password" || name === "confirm" ? capsHint(state.capsField === name, name) : "";
    return `<div class="auth-field auth-row" data-part="${name}"${error ? " data-invalid" : ""}>
        <label for="auth-${name}">${tx(fieldLabel(state, name))}</label>
        <div class="auth-input"><input id="auth-${name}" name="${name}" ${inputAttributes(state, name)}${
        error ? ' aria-invalid="true"' : ""}${describedBy}>${fieldTail(state, name)}</div>
        ${caps}<p class="auth-field-error" id="auth-${name}-error"${announced ? ' role="alert"' : ""}>${
        error ? prose(say(error)) : ""}</p></div>`;
}

function progress(state) {
    const current = state.mode === "verify" ? 3 : state.step;
    const items = STEPS.map((text, index) => {
        const number = index + 1;
        const mark = number === current ? ' aria-current="step"' : number < current ? " data-done" : "";
        return `<li${mark}><span class="auth-step-number">${number}</span><span class="auth-step-label">${
            tx(text)}</span></li>`;
    });
    return `<ol class="auth-steps auth-row" data-part="steps" aria-label="${tx("注册进度")}">${items.join("")}</ol>`;
}

// The email of step 1, read-only; the hidden copy tells password managers whose password this is.
function emailSummary(state) {
    const email = escapeHtml(state.values.email?.trim() ?? "");
    return `<div class="auth-summary auth-row" data-part="summary"><span>${tx("邮箱")}</span><b>${email}</b><input
        type="email" autocomplete="username" value="${email}" hidden readonly tabindex="-1"><button type="button"
        class="text-button" data-auth-action="back">${tx("修改")}</button></div>`;
}

function rememberBox(state) {
    const checked = state.values.rememberSession ? " checked" : "";
    return `<div class="auth-remember auth-row" data-part="remember"><label class="auth-check"><input type="checkbox"
        name="rememberSession"${checked}><span>${tx("自动登录（此设备）")}</span></label><p class="auth-note">${
        prose(t("勾选后安全保存登录状态，不保存密码。公共电脑请勿勾选。"))}</p></div>`;
}

function consentBox(state) {
    const checked = state.values.terms ? " checked" : "";
    const error = state.errors.terms;
    const invalid = error ? ' aria-invalid="true" aria-describedby="auth-terms-error"' : "";
    return `<div class="auth-consent auth-row" data-part="terms"${
        error ? " data-invalid" : ""}><label class="auth-check">
        <input type="checkbox" name="terms"${checked}${invalid}><span>${tx("我已阅读并同意")}
        <button type="button" class="auth-inline-link" data-auth-link="terms">${tx("服务条款")}</button><span
        class="auth-joiner">${tx("与")}</span><button type="button" class="auth-inline-link" data-auth-link="privacy">${
        tx("隐私政策")}</button></span></label>
        <p class="auth-field-error" id="auth-terms-error">${error ? prose(say(error)) : ""}</p></div>`;
}

function submitButton(state) {
    const caption
        = state.mode === "register" ? (state.step === 1 ? "继续" : "创建账户并验证") : SUBMIT_CAPTIONS[state.mode];
    const content = state.busy
        ? `<span class="auth-spinner" aria-hidden="true"><i></i><i></i><i></i></span>${tx("正在处理")}`
        : tx(caption);
    const busy = state.busy ? ' disabled aria-busy="true"' : "";
    return `<button type="submit" class="primary auth-submit auth-row" data-part="submit"${busy}>${content}</button>`;
}

function belowForm(state) {
    const parts = {
        login: `<div class="auth-links auth-row" data-part="links">${modeButton("forgot", "忘记密码")}${
            modeButton("verify", "已有验证码")}</div>`,
        forgot: `<div class="auth-links auth-row" data-part="links">${
            modeButton("reset", "已收到邮件 使用重置链接")}</div>`,
        register:
            `<p class="auth-note auth-row" data-part="after-note">${prose(t("完成邮箱验证后 即可登录Kavrion"))}</p>`,
    };
    return parts[state.mode === "verify" ? "register" : state.mode] ?? "";
}

function formBody(state) {
    const key = state.mode === "register" ? `register${state.step}` : state.mode;
    const steps = state.mode === "register" || state.mode === "verify" ? progress(state) : "";
    const summary = state.mode === "register" && state.step === 2 ? emailSummary(state) : "";
    const extras = state.mode === "login"               ? rememberBox(state)
        : state.mode === "register" && state.step === 2 ? consentBox(state)
                                                        : "";
    return `${steps}${notice(state)}<form class="auth-form" novalidate>${summary}${
        VIEW_FIELDS[key].map((name) => field(state, name)).join("")}${extras}${formError(state)}${
        submitButton(state)}</form>${belowForm(state)}`;
}

function overlayBody(state) {
    const seconds = state.countdown?.check ?? 0;
    const action = state.retrySession
        ? `<button type="button" class="primary auth-submit auth-row" data-part="action" data-auth-action="retry-session"${
            state.busy ? " disabled" : ""}>${tx("重新验证登录状态")}</button>`
        : `<button type="button" class="primary auth-submit auth-row" data-part="action" data-auth-action="check-registration"
            data-countdown="check"${state.busy || seconds > 0 ? " disabled" : ""}>${
            escapeHtml(countdownCaption("check", seconds))}</button>`;
    const other = state.retrySession
        ? `<div class="auth-links auth-row" data-part="links">${modeButton("login", "使用其他账号")}</div>`
        : "";
    return `${notice(state)}${formError(state)}${action}${other}`;
}

function restoreBody() {
    return `<div class="auth-restore auth-row" data-part="restore" role="status"><p>${tx("正在连接你的工作空间")}</p>
        <span class="auth-progress" aria-hidden="true"><i></i></span></div>
        <div class="auth-links auth-row" data-part="links">${modeButton("login", "使用其他账号")}</div>`;
}

function lastRow(state) {
    if (state.mode === "restore" || state.retrySession) {
        return `<div class="auth-last"></div>`;
    }
    if (state.mode === "login" && !state.registrationCheck) {
        return `<div class="auth-last"><span>${tx("还没有Kavrion账号")}</span>${
            modeButton("register", "创建账号")}</div>`;
    }
    return `<div class="auth-last">${modeButton("login", "返回登录")}</div>`;
}

function body(state) {
    if (isOverlay(state)) {
        return overlayBody(state);
    }
    return state.mode === "restore" ? restoreBody() : formBody(state);
}

function scene() {
    return `<div class="account-scene" data-drag aria-hidden="true">
        <img class="scene-poster" src="${SCENE_POSTER}" alt="" fetchpriority="high" decoding="async" draggable="false">
        <video class="scene-clip" muted playsinline preload="none" disablepictureinpicture disableremoteplayback
            tabindex="-1"></video>
        <div class="scene-shade"></div></div>`;
}

function sceneTitle() {
    return `<div class="scene-title"><p class="scene-kicker">${tx("为下一回合做好准备")}</p>
        <p class="scene-heading"><span class="scene-line">${tx("每一颗道具")}</span><span class="scene-line">${
        tx("都有答案")}</span></p></div>`;
}

function bottomLine(state) {
    const motionLabel = state.motionOn ? "暂停动态场景" : "播放动态场景";
    return `<footer class="auth-bottom"><nav class="auth-legal">
        <button type="button" data-auth-link="terms">${tx("服务条款")}</button>
        <button type="button" data-auth-link="privacy">${tx("隐私政策")}</button></nav>
        <span class="auth-release">${tx("预览版 {version}", {
        version: CLIENT_VERSION
    })}</span>
        <span class="auth-credit"><span>${tx("场景动画 · Kavrion 原创")}</span><span>${
        tx("标题字体 · Noto Sans CJK SC")}</span></span>
        <button type="button" class="auth-motion" data-auth-action="motion" aria-pressed="${!state.motionOn}">${
        icon(state.motionOn ? "pause" : "play")}<span>${tx(motionLabel)}</span></button></footer>`;
}

export function authMarkup(state) {
    return `<div class="auth-gate" data-mode="${state.mode}" data-view="${viewKey(state)}">${scene()}
        <div class="auth-stage"><section class="auth-card" data-density="${density(state)}" aria-labelledby="auth-title"
        aria-busy="${state.busy}"><div class="auth-column">
        <header class="auth-brand" data-drag>${brand}<b>${tx("Kavrion")}</b><span>${tx("桌面客户端")}</span></header>
        ${heading(state)}${body(state)}${lastRow(state)}</div></section>${sceneTitle()}</div>${
        bottomLine(state)}</div>`;
}
