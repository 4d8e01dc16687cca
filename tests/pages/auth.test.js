import {dom} from "./support/dom.js";

import assert from "node:assert/strict";
import {afterEach, beforeEach, describe, mock, test} from "node:test";

import {createAuth} from "../../src-ui/auth/auth.js";
import {LEGACY_ORIGIN} from "../../src-ui/deployment.js";
import {setLocale} from "../../src-ui/i18n/i18n.js";
import {mountAuth, settle} from "./support/auth-harness.js";

const { document } = dom.window;
const PASSWORD = "correct horse";
const HOSTILE = `"><img src=x onerror="globalThis.owned=1">`;

let gate = null;

beforeEach(() => { mock.timers.enable({ apis: ["setInterval", "Date"], now: 1_000_000 }); });

afterEach(() => {
    gate?.cleanup();
    gate = null;
    mock.timers.reset();
    setLocale("zh-CN", { persist: false });
});

function open(options) {
    gate = mountAuth(options);
    return gate;
}

async function signInWith(email = "player@kavrion.example", password = PASSWORD) {
    gate.type("email", email);
    gate.type("password", password);
    await gate.submit();
}

async function registerUntilSent({ nickname = "Sage", email = "new@kavrion.example", password = PASSWORD } = {}) {
    await gate.click("[data-auth-mode='register']");
    gate.type("nickname", nickname);
    gate.type("email", email);
    await gate.submit();
    gate.type("password", password);
    gate.type("confirm", password);
    gate.check("terms");
    await gate.submit();
}

function resendCaption() {
    return gate.text("[data-countdown='resend']");
}

describe("sign-in", () => {
    test("a confirmed account goes to the page frame and nothing is drawn after it", async () => {
        open();
        assert.equal(gate.view(), "login:1::");
        gate.check("rememberSession");
        await signInWith("  player@kavrion.example ");
        assert.deepEqual(gate.api.calls, [{
            method: "POST",
            path: "/api/auth/login",
            body: { email: "player@kavrion.example", password: PASSWORD, returnTo: "/" },
            rememberSession: true,
        }]);
        assert.deepEqual(gate.events, [["loginStart"]]);
        assert.ok(gate.card().querySelector(".auth-submit[aria-busy='true'] .auth-spinner"));
        await gate.api.answer({ success: true });
        assert.deepEqual(gate.api.calls[1], { path: "/api/account" });
        const markup = gate.host.innerHTML;
        await gate.api.answer({ user: { id: 7, nickname: "Sage" } });
        assert.deepEqual(gate.events.at(-1), ["success", { id: 7, nickname: "Sage" }]);
        assert.equal(gate.host.innerHTML, markup);
    });

    test("the remember box is sent as false when left alone", async () => {
        open();
        await signInWith();
        assert.equal(gate.api.calls[0].rememberSession, false);
    });

    test("a rejected password is read out once on its field and nothing else changes", async () => {
        open({ notice: "登录状态已失效，请重新登录" });
        await signInWith();
        await gate.api.fail("邮箱或密码不正确", 401);
        const password = gate.field("password");
        const error = gate.card().querySelector("#auth-password-error");
        assert.equal(error.textContent, "邮箱或密码不正确");
        assert.equal(error.getAttribute("role"), "alert");
        assert.equal(password.getAttribute("aria-describedby"), null);
        assert.equal(document.activeElement, password);
        assert.equal(password.value, PASSWORD);
        assert.deepEqual([password.selectionStart, password.selectionEnd], [0, PASSWORD.length]);
        assert.equal(gate.field("email").value, "player@kavrion.example");
        assert.equal(gate.text(".auth-notice"), "登录状态已失效，请重新登录");
        assert.equal(gate.view(), "login:1::");
        assert.equal(gate.api.calls.length, 1);
    });

    test("an outcome without a service text falls back to the page's own", async () => {
        open();
        await signInWith();
        await gate.api.fail("", 401);
        assert.equal(gate.fieldError("password"), "邮箱或密码不正确");
    });

    test("after an accepted sign-in, the account check decides the state", async () => {
        const cases = [
            {
                name: "no connection: confirm again without the password",
                account: ["fail", "暂时找不到可用连接，请稍后重试", 0],
                view: "login:1:retry:",
                notice: "暂时无法确认登录状态，请重试确认，无需重新输入密码",
                error: "暂时找不到可用连接，请稍后重试",
            },
            {
                name: "an account that is no account: confirm again",
                account: ["answer", { user: { id: "x" } }],
                view: "login:1:retry:",
                notice: "暂时无法确认登录状态，请重试确认，无需重新输入密码",
                error: "服务暂时未返回有效数据，请稍后重试",
            },
            {
                name: "no user: the login is gone, sign in again",
                account: ["answer", { user: null }],
                view: "login:1::",
                notice: "",
                error: "登录状态已失效，请重新登录",
            },
            {
                name: "a rejected session: sign in again",
                account: ["fail", "登录状态未能确认，请重新登录", 0, { code: "SESSION_INVALID" }],
                view: "login:1::",
                notice: "",
                error: "登录状态未能确认，请重新登录",
            },
        ];
        for (const { name, account, view, notice, error } of cases) {
            open();
            await signInWith();
            await gate.api.answer({});
            const [how, ...args] = account;
            await gate.api[how](...args);
            assert.equal(gate.view(), view, name);
            assert.equal(gate.text(".auth-notice"), notice, name);
            assert.equal(gate.text(".auth-form-error"), error, name);
            assert.ok(!gate.events.some(([event]) => event === "success"), name);
            if (view.includes("retry")) {
                assert.equal(gate.text("[data-auth-action='retry-session']"), "重新验证登录状态", name);
                await gate.click("[data-auth-action='retry-session']");
                assert.deepEqual(gate.events.at(-1), ["retrySession"], name);
                await gate.click(".auth-card [data-auth-mode='login']");
            }
            assert.equal(gate.field("password").value, "", `${name}: the password is gone`);
            gate.cleanup();
            gate = null;
        }
    });

    test("an unverified email leads to the verification view with the service's text", async () => {
        open();
        await signInWith();
        await gate.api.fail("请先完成邮箱验证后再登录", 403, { code: "EMAIL_NOT_VERIFIED", retryAfter: 45 });
        assert.equal(gate.view(), "verify:1::");
        assert.equal(gate.text(".auth-form-error"), "请先完成邮箱验证后再登录");
        assert.equal(gate.field("email").value, "player@kavrion.example");
        assert.equal(resendCaption(), "45 秒后可重发");
    });
});

describe("waiting times", () => {
    test("retryAfter sets the shared countdown, clamped to a day", async () => {
        const cases = [
            { retryAfter: null, forgot: "发送重置邮件" },
            { retryAfter: 100000, forgot: "请在 86400 秒后重试" },
            { retryAfter: 30, forgot: "请在 30 秒后重试" },
            { retryAfter: -5, forgot: "请在 60 秒后重试" },
            { retryAfter: "soon", forgot: "请在 60 秒后重试" },
        ];
        for (const { retryAfter, forgot } of cases) {
            open();
            await signInWith();
            await gate.api.fail("登录尝试过于频繁，请 15 分钟后再试。", 429, { retryAfter });
            assert.equal(gate.text(".auth-form-error"), "登录尝试过于频繁，请 15 分钟后再试。");
            await gate.click("[data-auth-mode='forgot']");
            await gate.submit();
            const sent = gate.api.calls.length === 2;
            assert.equal(sent ? "发送重置邮件" : gate.text(".auth-form-error"), forgot, String(retryAfter));
            gate.cleanup();
            gate = null;
        }
    });

    test("a second reset request waits for the countdown, then goes out", async () => {
        open({ mode: "forgot" });
        gate.type("email", "a@b.co");
        await gate.submit();
        assert.deepEqual(
            gate.api.calls[0], { method: "POST", path: "/api/auth/forgot-password", body: { email: "a@b.co" } });
        await gate.api.answer({ retryAfter: 0 });
        assert.equal(gate.text(".auth-notice"), "如果邮箱已注册 我们会发送重置邮件");
        mock.timers.tick(58_500);
        await gate.submit();
        assert.equal(gate.text(".auth-form-error"), "请在 2 秒后重试");
        assert.equal(gate.api.calls.length, 1);
        mock.timers.tick(1_500);
        await gate.submit();
        assert.equal(gate.api.calls.length, 2);
        await gate.api.answer(
            { retryAfter: 120, message: "如果该邮箱对应可用的已验证账户，我们会发送重置邮件。请检查收件箱和垃圾邮件" });
        assert.equal(
            gate.text(".auth-notice"), "如果该邮箱对应可用的已验证账户，我们会发送重置邮件。请检查收件箱和垃圾邮件");
        await gate.submit();
        assert.equal(gate.text(".auth-form-error"), "请在 120 秒后重试");
    });
});

describe("registration", () => {
    test("two steps, the terms box, then one request with the terms version", async () => {
        open();
        await gate.click("[data-auth-mode='register']");
        assert.deepEqual(gate.events, [["modeChange", "register"]]);
        assert.equal(document.activeElement, gate.field("nickname"));
        gate.type("nickname", "  Sage ");
        gate.type("email", "new@kavrion.example");
        await gate.submit();
        assert.equal(gate.view(), "register:2::");
        assert.equal(document.activeElement, gate.field("password"));
        assert.equal(gate.text(".auth-summary b"), "new@kavrion.example");
        gate.type("password", PASSWORD);
        gate.type("confirm", PASSWORD);
        await gate.submit();
        assert.equal(gate.fieldError("terms"), "请阅读并勾选服务条款与隐私政策");
        assert.equal(gate.api.calls.length, 0);
        gate.check("terms");
        await gate.submit();
        assert.deepEqual(gate.api.calls, [{
            method: "POST",
            path: "/api/auth/register",
            body: {
                email: "new@kavrion.example",
                nickname: "Sage",
                password: PASSWORD,
                termsAccepted: true,
                termsVersion: "2026-08-16",
                privacyVersion: "2026-08-16",
            },
        }]);
    });

    test("going back from the second step drops the password", async () => {
        open();
        await gate.click("[data-auth-mode='register']");
        gate.type("nickname", "Sage");
        gate.type("email", "new@kavrion.example");
        await gate.submit();
        gate.type("password", PASSWORD);
        await gate.click("[data-auth-action='back']");
        assert.equal(gate.view(), "register:1::");
        assert.equal(gate.field("nickname").value, "Sage");
        await gate.submit();
        assert.equal(gate.field("password").value, "");
    });

    test("the reply opens the verification view", async () => {
        const cases = [
            {
                name: "sent",
                outcome: [
                    "answer",
                    { message: "验证邮件已发送，请在 10 分钟内填写验证码，也可点击 24 小时内有效的验证链接。" }
                ],
                notice: "验证邮件已发送，请在 10 分钟内填写验证码，也可点击 24 小时内有效的验证链接。",
                error: "",
                resend: "60 秒后可重发",
            },
            {
                name: "sent, no text",
                outcome: ["answer", { retryAfter: 20 }],
                notice: "已确认账户创建成功，请查看验证邮件。没有收到时，可稍后点击重新发送。",
                error: "",
                resend: "20 秒后可重发",
            },
            {
                name: "created but the mail failed",
                outcome: ["answer", { deliveryFailed: true }],
                notice: "",
                error: "账户已创建，但验证邮件暂未发送成功。请稍后重新发送验证邮件。",
                resend: "60 秒后可重发",
            },
            {
                name: "failed delivery reported as an error",
                outcome: [
                    "fail", "邮件发送失败，请稍后再试。", 503,
                    { code: "REGISTER_EMAIL_DELIVERY_FAILED", retryAfter: 30 }
                ],
                notice: "",
                error: "邮件发送失败，请稍后再试。",
                resend: "30 秒后可重发",
            },
            {
                name: "verification required",
                outcome: ["fail", "", 400, { verificationRequired: true }],
                notice: "",
                error: "账户已创建，但验证邮件暂未发送成功。请稍后重新发送验证邮件。",
                resend: "60 秒后可重发",
            },
        ];
        for (const { name, outcome, notice, error, resend } of cases) {
            open();
            await registerUntilSent();
            const [how, ...args] = outcome;
            await gate.api[how](...args);
            assert.equal(gate.view(), "verify:1::", name);
            assert.equal(gate.text(".auth-notice"), notice, name);
            assert.equal(gate.text(".auth-form-error"), error, name);
            assert.equal(resendCaption(), resend, name);
            assert.equal(gate.field("email").value, "new@kavrion.example", name);
            assert.equal(gate.field("code").value, "", name);
            gate.cleanup();
            gate = null;
        }
    });

    test("a conflict is settled by the registration check", async () => {
        open();
        await registerUntilSent();
        await gate.api.fail("该邮箱已注册，请直接登录", 409);
        assert.equal(gate.view(), "register:2::check");
        assert.deepEqual(gate.api.calls[1], {
            method: "POST",
            path: "/api/auth/registration-status",
            body: { email: "new@kavrion.example", password: PASSWORD },
        });
        assert.equal(gate.text(".auth-notice"), "正在核对注册结果，请稍候");
        await gate.api.answer({ state: "ready" });
        assert.equal(gate.view(), "login:1::");
        assert.equal(gate.text(".auth-notice"), "已确认账户存在且邮箱已验证，请使用刚才的密码登录。");
        assert.equal(gate.field("password").value, "");
        assert.equal(gate.field("email").value, "new@kavrion.example");
    });

    test("an unknown outcome is checked again only after the wait, keeping the running countdown", async () => {
        open();
        await registerUntilSent();
        await gate.api.fail("注册服务暂时不可用，请稍后再试。", 503);
        await gate.api.answer({ state: "pending" });
        const check = () => gate.card().querySelector("[data-auth-action='check-registration']");
        assert.equal(gate.text(".auth-notice"),
            "暂时无法确认注册结果。请先查看验证邮件，稍后核对结果；不会重复注册或发送邮件。");
        assert.deepEqual([check().textContent, check().disabled], ["15 秒后可核对", true]);
        mock.timers.tick(15_000);
        assert.deepEqual([check().textContent, check().disabled], ["核对注册结果", false]);
        await gate.click("[data-auth-action='check-registration']");
        assert.equal(gate.api.calls.length, 3);
        assert.equal(gate.api.calls[2].body.password, PASSWORD);
        await gate.api.fail("链接检查过于频繁，请稍后再试", 429, { retryAfter: 40 });
        assert.equal(check().textContent, "40 秒后可核对");
        mock.timers.tick(40_000);
        await gate.click("[data-auth-action='check-registration']");
        await gate.api.answer({ state: "verification-required" });
        assert.equal(gate.view(), "verify:1::");
        assert.equal(resendCaption(), "5 秒后可重发");
        assert.equal(gate.text(".auth-notice"), "已确认账户创建成功，请查看验证邮件。没有收到时，可稍后点击重新发送。");
    });

    test("an outcome the service refused outright is shown, without a check", async () => {
        open();
        await registerUntilSent();
        await gate.api.fail("该邮箱已注册，请直接登录", 400);
        assert.equal(gate.view(), "register:2::");
        assert.equal(gate.text(".auth-form-error"), "该邮箱已注册，请直接登录");
        assert.equal(gate.api.calls.length, 1);
    });
});

describe("verification and reset", () => {
    test("a verified email and a new password both return to the sign-in", async () => {
        const token = "ab".repeat(32);
        const cases = [
            {
                mode: "verify",
                fill: { email: "a@b.co", code: "123456" },
                request: { method: "POST", path: "/api/auth/verify", body: { email: "a@b.co", code: "123456" } },
                reply: {},
                notice: "邮箱验证成功 现在可以登录",
            },
            {
                mode: "reset",
                fill: { password: PASSWORD, confirm: PASSWORD, link: `${LEGACY_ORIGIN}/reset-password?token=${token}` },
                request: { method: "POST", path: "/api/auth/reset-password", body: { token, password: PASSWORD } },
                reply: { message: "密码已重置，所有设备已退出登录。请使用新密码登录" },
                notice: "密码已重置，所有设备已退出登录。请使用新密码登录",
            },
        ];
        for (const { mode, fill, request, reply, notice } of cases) {
            open({ mode });
            for (const [name, value] of Object.entries(fill)) {
                gate.type(name, value);
            }
            await gate.submit();
            assert.deepEqual(gate.api.calls, [request], mode);
            await gate.api.answer(reply);
            assert.equal(gate.view(), "login:1::", mode);
            assert.equal(gate.text(".auth-notice"), notice, mode);
            gate.cleanup();
            gate = null;
        }
    });

    test("resending a code waits for the countdown and for a valid email", async () => {
        open({ mode: "verify" });
        gate.type("email", "nope");
        await gate.click("[data-auth-action='resend']");
        assert.equal(gate.fieldError("email"), "请输入需要验证的邮箱");
        gate.type("email", "a@b.co");
        await gate.click("[data-auth-action='resend']");
        assert.deepEqual(
            gate.api.calls, [{ method: "POST", path: "/api/auth/resend-verification", body: { email: "a@b.co" } }]);
        assert.equal(gate.card().querySelector("[data-auth-action='resend']").disabled, true);
        await gate.api.answer({});
        assert.equal(gate.text(".auth-notice"), "已重新发送 请使用最新验证码");
        assert.equal(resendCaption(), "60 秒后可重发");
        mock.timers.tick(60_000);
        assert.equal(resendCaption(), "重新发送验证码");
        await gate.click("[data-auth-action='resend']");
        await gate.api.fail("请等待 60 秒后再发送邮件。", 429, { retryAfter: 30 });
        assert.equal(gate.text(".auth-form-error"), "请等待 60 秒后再发送邮件。");
        assert.equal(resendCaption(), "30 秒后可重发");
    });
});

describe("replies that come too late", () => {
    test("a reply after a new mount or after destroy changes nothing", async () => {
        for (const late of ["mount", "destroy"]) {
            open();
            await signInWith();
            if (late === "mount") {
                gate.auth.mount(gate.host, { mode: "forgot" });
            } else {
                gate.auth.destroy();
            }
            const markup = gate.host.innerHTML;
            await gate.api.answer({});
            assert.equal(gate.api.calls.length, 1, late);
            assert.equal(gate.host.innerHTML, markup, late);
            assert.ok(!gate.events.some(([event]) => event === "success"), late);
            gate.cleanup();
            gate = null;
        }
    });

    test("a check reply after the user went back to the sign-in is dropped", async () => {
        open();
        await registerUntilSent();
        await gate.api.fail("", 0);
        await gate.api.answer({ state: "pending" });
        await gate.click(".auth-card [data-auth-mode='login']");
        mock.timers.tick(15_000);
        assert.equal(gate.view(), "login:1::");
        assert.equal(gate.text(".auth-notice"), "");
    });

    test("mode buttons wait while a request is out", async () => {
        open();
        await signInWith();
        await gate.click("[data-auth-mode='register']");
        assert.equal(gate.view(), "login:1::");
        assert.deepEqual(gate.events, [["loginStart"]]);
    });
});

describe("the screen", () => {
    test("values from outside are shown as text, never as markup", async () => {
        open({ notice: HOSTILE, error: `<b>${HOSTILE}</b>` });
        assert.equal(gate.text(".auth-notice"), HOSTILE);
        assert.equal(gate.text(".auth-form-error"), `<b>${HOSTILE}</b>`);
        await gate.click("[data-auth-mode='register']");
        gate.type("nickname", HOSTILE.slice(0, 24));
        gate.type("email", `a${HOSTILE}@b.co`);
        await gate.submit();
        assert.equal(gate.fieldError("email"), "请输入完整的邮箱地址");
        assert.equal(gate.field("email").value, `a${HOSTILE}@b.co`);
        gate.type("email", "a@b.co");
        await gate.submit();
        gate.type("password", PASSWORD);
        gate.type("confirm", PASSWORD);
        gate.check("terms");
        await gate.submit();
        await gate.api.fail(HOSTILE, 400);
        assert.equal(gate.text(".auth-form-error"), HOSTILE);
        await gate.click("[data-auth-action='back']");
        assert.equal(gate.field("nickname").value, HOSTILE.slice(0, 24));
        assert.equal(gate.host.querySelector("img:not(.scene-poster), [onerror]"), null);
        assert.equal(globalThis.owned, undefined);
    });

    test("each view has its fields, hints and actions", () => {
        const cases = [
            {
                mode: "login",
                fields: ["email", "password", "rememberSession"],
                submit: "登录并继续",
                last: "还没有Kavrion账号创建账号",
                density: "regular",
                links: ["forgot", "verify"]
            },
            {
                mode: "register",
                fields: ["nickname", "email"],
                submit: "继续",
                last: "返回登录",
                density: "regular",
                links: []
            },
            {
                mode: "verify",
                fields: ["email", "code"],
                submit: "验证邮箱",
                last: "返回登录",
                density: "compact",
                links: []
            },
            {
                mode: "forgot",
                fields: ["email"],
                submit: "发送重置邮件",
                last: "返回登录",
                density: "regular",
                links: ["reset"]
            },
            {
                mode: "reset",
                fields: ["password", "confirm", "link"],
                submit: "保存新密码",
                last: "返回登录",
                density: "compact",
                links: []
            },
            { mode: "restore", fields: [], submit: null, last: "", density: "regular", links: ["login"] },
        ];
        for (const { mode, fields, submit, last, density, links } of cases) {
            open({ mode });
            const card = gate.card();
            assert.deepEqual([...card.querySelectorAll("input")].map((input) => input.name), fields, mode);
            assert.equal(gate.text(".auth-submit"), submit, mode);
            assert.equal(gate.text(".auth-last"), last, mode);
            assert.equal(card.dataset.density, density, mode);
            assert.deepEqual(
                [...card.querySelectorAll(".auth-links [data-auth-mode]")].map((b) => b.dataset.authMode), links, mode);
            for (const input of card.querySelectorAll("input:not([type=checkbox])")) {
                assert.equal(input.getAttribute("spellcheck"), "false", `${mode} ${input.name}`);
                assert.equal(document.querySelector(`label[for="${input.id}"]`)?.closest(".auth-card"), card);
            }
            gate.cleanup();
            gate = null;
        }
    });

    test("autocomplete hints and the code field's keyboard", async () => {
        open();
        assert.equal(gate.field("password").autocomplete, "current-password");
        assert.equal(gate.field("email").autocomplete, "email");
        assert.equal(gate.field("email").type, "email");
        await gate.click("[data-auth-mode='verify']");
        assert.deepEqual([gate.field("code").autocomplete, gate.field("code").inputMode, gate.field("code").maxLength],
            ["one-time-code", "numeric", 6]);
        await gate.click(".auth-card [data-auth-mode='login']");
        await gate.click("[data-auth-mode='forgot']");
        await gate.click("[data-auth-mode='reset']");
        assert.deepEqual(["password", "confirm", "link"].map((name) => gate.field(name).autocomplete),
            ["new-password", "new-password", "off"]);
        assert.equal(gate.text("label[for='auth-password']"), "新密码");
    });

    test("scene, brand and bottom line", () => {
        open();
        const scene = gate.host.querySelector(".account-scene");
        assert.ok(scene.hasAttribute("data-drag"));
        assert.equal(scene.getAttribute("aria-hidden"), "true");
        assert.equal(scene.querySelector("img").getAttribute("src"), "assets/scenes/vyse.webp");
        const clip = scene.querySelector("video");
        assert.deepEqual(
            [clip.getAttribute("src"), clip.getAttribute("poster"), clip.hasAttribute("muted"), clip.preload],
            [null, null, true, "none"]);
        assert.ok(gate.card().querySelector(".auth-brand").hasAttribute("data-drag"));
        assert.equal(gate.host.querySelector(".auth-release").textContent, "预览版 0.7.6");
        assert.match(gate.host.querySelector(".auth-credit").textContent, /Noto Sans CJK SC/);
        assert.doesNotMatch(gate.host.querySelector(".auth-bottom").textContent, /Riot|MiSans/);
        assert.deepEqual(
            [...gate.host.querySelectorAll(".scene-line")].map((line) => line.textContent), ["每一颗道具", "都有答案"]);
    });

    test("the scene element outlives renders and the controller that drew it", async () => {
        open({ mode: "restore" });
        const scene = gate.host.querySelector(".account-scene");
        await gate.click("[data-auth-mode='login']");
        assert.equal(gate.host.querySelector(".account-scene"), scene);
        gate.auth.destroy();
        const next = createAuth({ api: gate.api });
        next.mount(gate.host, { mode: "login", error: "暂时找不到可用连接，请稍后重试" });
        assert.equal(gate.host.querySelector(".account-scene"), scene);
        assert.equal(gate.text(".auth-form-error"), "暂时找不到可用连接，请稍后重试");
        next.destroy();
    });

    test("legal links, the motion switch and the eye button", async () => {
        open();
        await gate.click(".auth-bottom [data-auth-link='terms']");
        await gate.click(".auth-bottom [data-auth-link='privacy']");
        assert.deepEqual(
            gate.events, [["external", `${LEGACY_ORIGIN}/terms`], ["external", `${LEGACY_ORIGIN}/privacy`]]);
        assert.equal(gate.host.querySelector(".auth-motion").textContent, "暂停动态场景");
        await gate.click(".auth-motion");
        assert.equal(gate.host.querySelector(".auth-motion").textContent, "播放动态场景");
        await gate.click(".auth-motion");
        gate.type("password", "x");
        await gate.click("[data-auth-action='reveal']");
        assert.equal(gate.field("password").type, "text");
        assert.equal(gate.card().querySelector("[data-auth-action='reveal']").getAttribute("aria-label"), "隐藏密码");
        await gate.click("[data-auth-action='reveal']");
        assert.equal(gate.field("password").type, "password");
    });

    test("a language change keeps what was typed, the focus and the selection", () => {
        open();
        gate.type("email", "player@kavrion.example");
        gate.type("password", PASSWORD);
        const password = gate.field("password");
        password.focus();
        password.setSelectionRange(2, 5);
        setLocale("en", { persist: false });
        assert.equal(gate.text("h1"), "Sign in to KAVRION");
        assert.equal(gate.field("email").value, "player@kavrion.example");
        assert.equal(document.activeElement, gate.field("password"));
        assert.deepEqual([gate.field("password").selectionStart, gate.field("password").selectionEnd], [2, 5]);
    });

    test("invalid input is shown and the first invalid field takes focus; nothing is sent", async () => {
        open();
        gate.type("email", "nope");
        await gate.submit();
        assert.equal(gate.fieldError("email"), "请输入完整的邮箱地址");
        assert.equal(gate.fieldError("password"), "请输入密码");
        assert.equal(document.activeElement, gate.field("email"));
        assert.equal(gate.field("email").getAttribute("aria-describedby"), "auth-email-error");
        assert.equal(gate.api.calls.length, 0);
    });

    test("the Caps Lock hint opens under the focused password and stays while a button is held", async () => {
        open();
        const hint = () => gate.card().querySelector(".auth-caps[data-open]");
        gate.field("password").focus();
        document.dispatchEvent(new dom.window.KeyboardEvent("keydown", { modifierCapsLock: true }));
        assert.equal(hint().textContent, "大写锁定已开启");
        assert.match(gate.field("password").getAttribute("aria-describedby"), /auth-password-caps/);
        gate.type("email", "a@b.co");
        assert.ok(hint(), "still open after a render");
        document.dispatchEvent(new dom.window.MouseEvent("mousedown", { modifierCapsLock: false }));
        assert.ok(hint(), "kept while the button is held");
        document.dispatchEvent(new dom.window.MouseEvent("mouseup", { modifierCapsLock: false }));
        assert.equal(hint(), null);
        gate.field("email").focus();
        document.dispatchEvent(new dom.window.KeyboardEvent("keyup", { modifierCapsLock: true }));
        assert.equal(hint(), null, "not under the email field");
        await settle();
    });

    test("destroy drops the secrets and the remember choice", async () => {
        open();
        gate.type("email", "a@b.co");
        gate.type("password", PASSWORD);
        gate.check("rememberSession");
        gate.auth.destroy();
        gate.auth.mount(gate.host, {});
        assert.equal(gate.field("email").value, "a@b.co");
        assert.equal(gate.field("password").value, "");
        assert.equal(gate.field("rememberSession").checked, false);
    });
});
