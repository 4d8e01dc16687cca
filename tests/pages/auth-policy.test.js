import "./support/dom.js";

import assert from "node:assert/strict";
import {test} from "node:test";

import {emailValid, passwordError, resetToken, TERMS_VERSION, validateAccount} from "../../src-ui/auth/auth-policy.js";
import {LEGACY_HOST, LEGACY_WWW_HOST, PRIMARY_HOST} from "../../src-ui/deployment.js";
import {isValidAccount} from "../../src-ui/auth/session-user.js";

const TOKEN = "0123456789abcdef".repeat(4);
const SHORT = "至少需要 8 个字符";
const LONG = "密码超过 72 字节 请减少字符";

test("the terms version a registration accepts", () => { assert.equal(TERMS_VERSION, "2026-08-16"); });

test("passwords: at least 8 code points, at most 72 UTF-8 bytes", () => {
    const cases = [
        ["7 ASCII characters", "abcdefg", SHORT],
        ["8 ASCII characters", "abcdefgh", ""],
        ["8 emoji: 8 code points, 16 UTF-16 units, 32 bytes", "😀".repeat(8), ""],
        ["7 emoji: 14 UTF-16 units are still 7 characters", "😀".repeat(7), SHORT],
        ["72 ASCII bytes", "a".repeat(72), ""],
        ["73 ASCII bytes", "a".repeat(73), LONG],
        ["24 three-byte characters: 72 bytes", "密".repeat(24), ""],
        ["25 three-byte characters: 75 bytes", "密".repeat(25), LONG],
        ["18 emoji: 72 bytes", "😀".repeat(18), ""],
        ["19 emoji: 76 bytes", "😀".repeat(19), LONG],
        ["not a text", undefined, SHORT],
    ];
    for (const [name, password, expected] of cases) {
        assert.equal(passwordError(password), expected, name);
    }
});

test("email addresses are checked after trimming", () => {
    const cases = [
        ["a@b.co", true],
        ["  player@kavrion.example  ", true],
        ["a@b", false],
        ["a b@c.de", false],
        ["a@@b.de", false],
        ["@b.de", false],
        ["", false],
        [null, false],
    ];
    for (const [email, expected] of cases) {
        assert.equal(emailValid(email), expected, String(email));
    }
});

test("reset tokens come bare or from an official https link", () => {
    const upper = TOKEN.toUpperCase();
    const cases = [
        ["bare token", TOKEN, TOKEN],
        ["bare token with spaces", `  ${TOKEN}\n`, TOKEN],
        ["upper-case token is kept as it is", upper, upper],
        ["63 digits", TOKEN.slice(1), ""],
        ["a letter g", `g${TOKEN.slice(1)}`, ""],
        ["legacy host", `https://${LEGACY_HOST}/reset-password?token=${TOKEN}`, TOKEN],
        ["www host", `https://${LEGACY_WWW_HOST}/reset?token=${upper}&x=1`, upper],
        ["primary host", `https://${PRIMARY_HOST}/reset?token=${TOKEN}`, TOKEN],
        ["explicit 443 is dropped by parsing", `https://${LEGACY_HOST}:443/reset?token=${TOKEN}`, TOKEN],
        ["another port", `https://${LEGACY_HOST}:8443/reset?token=${TOKEN}`, ""],
        ["plain http", `http://${LEGACY_HOST}/reset?token=${TOKEN}`, ""],
        ["user name", `https://user@${LEGACY_HOST}/reset?token=${TOKEN}`, ""],
        ["password", `https://user:pw@${LEGACY_HOST}/reset?token=${TOKEN}`, ""],
        ["another host", `https://evil.example/reset?token=${TOKEN}`, ""],
        ["a host that only ends like ours", `https://x${LEGACY_HOST}/reset?token=${TOKEN}`, ""],
        ["first token counts", `https://${LEGACY_HOST}/reset?token=bad&token=${TOKEN}`, ""],
        ["token in the fragment", `https://${LEGACY_HOST}/reset#token=${TOKEN}`, ""],
        ["not a link", "reset me", ""],
    ];
    for (const [name, value, expected] of cases) {
        assert.equal(resetToken(value), expected, name);
    }
});

test("each view checks its own fields, in the order they are shown", () => {
    const good
        = { nickname: "Sage", email: "a@b.co", password: "abcdefgh", confirm: "abcdefgh", code: "123456", link: TOKEN };
    const cases = [
        ["login: all well", "login", 1, good, {}],
        ["login: empty password", "login", 1, {...good, password: "" }, { password: "请输入密码" }],
        ["login: a short password is the service's concern", "login", 1, {...good, password: "a" }, {}],
        ["login: bad email", "login", 1, {...good, email: "x" }, { email: "请输入完整的邮箱地址" }],
        [
            "register 1: nickname of one character and spaces", "register", 1, {...good, nickname: " a  ", email: "x" },
            { nickname: "昵称需要 2 到 24 个字符", email: "请输入完整的邮箱地址" }
        ],
        ["register 1: 24 characters", "register", 1, {...good, nickname: "a".repeat(24) }, {}],
        [
            "register 1: 25 characters", "register", 1, {...good, nickname: "a".repeat(25) },
            { nickname: "昵称需要 2 到 24 个字符" }
        ],
        [
            "register 1: 24 characters outside the BMP are 48 units", "register", 1,
            {...good, nickname: "𠀀".repeat(24) }, { nickname: "昵称需要 2 到 24 个字符" }
        ],
        ["register 1: the password waits for step 2", "register", 1, {...good, password: "" }, {}],
        [
            "register 2: short password and a different confirmation", "register", 2,
            {...good, password: "abc", confirm: "abd" }, { password: SHORT, confirm: "两次密码不一致" }
        ],
        ["verify: five digits", "verify", 1, {...good, code: "12345" }, { code: "请输入邮件中的 6 位验证码" }],
        [
            "verify: full-width digits", "verify", 1, {...good, code: "１２３４５６" },
            { code: "请输入邮件中的 6 位验证码" }
        ],
        ["forgot: email only", "forgot", 1, { email: "a@b.co" }, {}],
        [
            "reset: no email asked, link checked", "reset", 1, {...good, email: "", link: "https://evil.example/" },
            { link: "请粘贴Kavrion邮件中的完整重置链接" }
        ],
        [
            "reset: long password", "reset", 1, {...good, password: "密".repeat(25), confirm: "密".repeat(25) },
            { password: LONG }
        ],
    ];
    for (const [name, mode, step, values, expected] of cases) {
        const errors = validateAccount(mode, values, step);
        assert.deepEqual(errors, expected, name);
        assert.deepEqual(Object.keys(errors), Object.keys(expected), `${name}: order`);
    }
});

test("an account has a positive whole id within the safe range", () => {
    const cases = [
        [{ id: 1 }, true],
        [{ id: "42", nickname: "x" }, true],
        [{ id: 9007199254740991 }, true],
        [{ id: "9007199254740991" }, true],
        [{ id: "9007199254740992" }, false],
        [{ id: 9007199254740992 }, false],
        [{ id: 0 }, false],
        [{ id: -3 }, false],
        [{ id: 1.5 }, false],
        [{ id: "042" }, false],
        [{ id: "4 2" }, false],
        [{ id: "1e3" }, false],
        [{ id: null }, false],
        [{}, false],
        [[{ id: 1 }], false],
        [null, false],
        ["42", false],
    ];
    for (const [user, expected] of cases) {
        assert.equal(isValidAccount(user), expected, JSON.stringify(user));
    }
});
