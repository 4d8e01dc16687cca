// The input rules of the sign-in, registration, verification and password-reset forms. They only
// spare the user a round trip: the service checks every value again.
import {LEGACY_HOST, LEGACY_WWW_HOST, PRIMARY_HOST} from "../deployment.js";

// The version of the terms and of the privacy policy that a registration accepts.
export const TERMS_VERSION = "2026-08-16";

const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
const SIX_DIGITS = /^[0-9]{6}$/;
const TOKEN = /^[0-9a-fA-F]{64}$/;
const RESET_HOSTS = Object.freeze([PRIMARY_HOST, LEGACY_HOST, LEGACY_WWW_HOST]);

const NICKNAME_UNITS = Object.freeze({ min: 2, max: 24 });
const PASSWORD_MIN_CHARACTERS = 8;
const PASSWORD_MAX_BYTES = 72;

const TEXTS = Object.freeze({
    email: "请输入完整的邮箱地址",
    nickname: "昵称需要 2 到 24 个字符",
    passwordMissing: "请输入密码",
    passwordShort: "至少需要 8 个字符",
    passwordLong: "密码超过 72 字节 请减少字符",
    confirm: "两次密码不一致",
    code: "请输入邮件中的 6 位验证码",
    link: "请粘贴Kavrion邮件中的完整重置链接",
});

function text(value) {
    return typeof value === "string" ? value : "";
}

export function emailValid(value) {
    return EMAIL.test(text(value).trim());
}

// Characters are counted as code points; the limit in bytes is the service's, in UTF-8.
export function passwordError(value) {
    const password = text(value);
    if ([...password].length < PASSWORD_MIN_CHARACTERS) {
        return TEXTS.passwordShort;
    }
    if (new TextEncoder().encode(password).length > PASSWORD_MAX_BYTES) {
        return TEXTS.passwordLong;
    }
    return "";
}

function officialLinkToken(value) {
    let url;
    try {
        url = new URL(value);
    } catch {
        return "";
    }
    const official = url.protocol === "https:" && url.username === "" && url.password === "" && url.port === ""
        && RESET_HOSTS.includes(url.hostname);
    const token = official ? url.searchParams.get("token") : null;
    return token !== null && TOKEN.test(token) ? token : "";
}

// The reset token of a pasted text: the bare 64-digit token, or the "token" of an official link.
export function resetToken(value) {
    const trimmed = text(value).trim();
    return TOKEN.test(trimmed) ? trimmed : officialLinkToken(trimmed);
}

function nicknameValid(value) {
    const units = text(value).trim().length;
    return units >= NICKNAME_UNITS.min && units <= NICKNAME_UNITS.max;
}

function newPasswordErrors(values, errors) {
    const password = passwordError(values.password);
    if (password) {
        errors.password = password;
    }
    if (text(values.confirm) !== text(values.password)) {
        errors.confirm = TEXTS.confirm;
    }
}

// The errors of one submit by field name, in the order the fields appear; empty when all is well.
export function validateAccount(mode, values, step = 1) {
    const errors = {};
    if (mode === "register" && step === 1 && !nicknameValid(values.nickname)) {
        errors.nickname = TEXTS.nickname;
    }
    if (mode !== "reset" && !emailValid(values.email)) {
        errors.email = TEXTS.email;
    }
    if (mode === "login" && text(values.password) === "") {
        errors.password = TEXTS.passwordMissing;
    }
    if ((mode === "register" && step === 2) || mode === "reset") {
        newPasswordErrors(values, errors);
    }
    if (mode === "verify" && !SIX_DIGITS.test(text(values.code))) {
        errors.code = TEXTS.code;
    }
    if (mode === "reset" && resetToken(values.link) === "") {
        errors.link = TEXTS.link;
    }
    return errors;
}
