import {dom} from "./support/dom.js";

import assert from "node:assert/strict";
import {readdir, readFile} from "node:fs/promises";
import {afterEach, describe, mock, test} from "node:test";

import {api, ApiError, createApiClient, isNative, isSessionRejected, NATIVE_PASS_THROUGH} from "../../src-ui/auth/api.js";
import {t} from "../../src-ui/i18n/i18n.js";
import "../../src-ui/i18n/i18n-shell-messages.js";

const GENERAL = "暂时无法连接或确认会话 请稍后重试";

// A client over a bridge that answers the way the test says, recording what it was asked.
function nativeClient(answer) {
    const calls = [];
    const client = createApiClient({
        bridge: {
            invoke: async (command, args) => {
                calls.push({ command, args });
                return answer(args.request);
            },
        },
        target: dom.window,
    });
    return { client, calls };
}

async function failureOf(promise) {
    try {
        await promise;
    } catch (error) {
        return error;
    }
    assert.fail("the request resolved");
}

function errorFields(error) {
    return {
        name: error.name,
        message: error.message,
        status: error.status,
        code: error.code,
        retryAfter: error.retryAfter
    };
}

describe("native rejections", () => {
    test("texts with a cause the user can act on pass, every other text is replaced", async () => {
        const cases = [
            ...[...NATIVE_PASS_THROUGH].map((text) => ({ text, message: text })),
            { text: "客户端不允许访问这个接口", message: GENERAL },
            { text: "自动登录选项只能用于登录", message: GENERAL },
            { text: "此页面无权调用桌面功能", message: GENERAL },
            { text: "暂时无法连接Kavrion，请检查网络或代理设置 ", message: GENERAL },
            { text: "", message: GENERAL },
        ];
        for (const { text, message } of cases) {
            const { client } = nativeClient(() => Promise.reject(text));
            const error = await failureOf(client.request({ path: "/api/account" }));
            assert.ok(error instanceof ApiError, text);
            const code = text === "登录状态未能确认，请重新登录" ? "SESSION_INVALID" : undefined;
            assert.deepEqual(
                errorFields(error), { name: "ApiError", message, status: 0, code, retryAfter: undefined }, text);
            assert.equal(isSessionRejected(error), code !== undefined, text);
        }
    });

    test("a failure that reaches the user is shown in every language the page offers", () => {
        for (const text of [...NATIVE_PASS_THROUGH, GENERAL]) {
            for (const locale of ["en", "zh-TW", "ja", "ko"]) {
                assert.notEqual(t(text, undefined, locale), text, `${text} in ${locale}`);
            }
        }
    });

    // Every rejection text of the code api_request runs is either let through or replaced on purpose;
    // a new text must be sorted here, so that no real cause ends up hidden behind the general text
    // again. That code: the native API and its transport, the caller check, and the workspaces' reset
    // after a change of the login (the teardown and its cookie step).
    test("every text the code behind api_request rejects with is sorted", async () => {
        const sources = [
            { folder: "native_api" },
            { folder: "native_transport" },
            { folder: "common", files: ["caller_texts.h"] },
            {
                folder: "embedded_workspaces",
                files: ["workspace_teardown.h", "workspace_teardown.cpp", "cookie_bootstrap.h", "cookie_bootstrap.cpp"],
            },
        ];
        const replacedOnPurpose = new Set([
            "客户端不允许访问这个接口",
            "客户端不允许执行这个操作",
            "自动登录选项只能用于登录",
            "接口查询参数无效",
            "查询请求不能携带提交内容",
            "请提交 JSON 对象",
            "客户端不允许提交这个操作",
            "提交内容包含不支持的字段",
            "训练记录参数无效",
            "收藏参数无效",
            "提交内容格式无效",
            "接口地址无效",
            // The caller check.
            "无法识别窗口来源",
            "此页面无权调用桌面功能",
            // The reset's cookie step: nothing the user could do about them.
            "无法访问工作区窗口",
            "工作区会话同步被中断",
            "无法访问工作区浏览器",
            "无法清除旧工作区会话，打开已取消",
        ]);
        // Texts of this code that api_request never rejects with: the login checks that guard the
        // workspaces, the stored session's warnings (they arrive as sessionWarning), the error object
        // of a refused redirect (it arrives in a reply that is not ok), and the cookie step's failures
        // of an opening workspace (the reset sets no cookie and watches nothing).
        const notRejectionsOfApiRequest = new Set([
            "请先登录Kavrion账号，再进入桌面工作区",
            "登录状态已过期，请重新登录后打开工作区",
            "登录状态已失效，请重新登录后打开工作区",
            "登录状态已变化，请重新打开工作区",
            "暂时无法确认工作区登录状态，请稍后重试",
            "登录状态响应无效",
            "网络组件暂时不可用",
            "本机安全存储不可用，暂时无法登录",
            "本机登录状态无法恢复，请重新登录",
            "接口地址发生变化，请稍后重试或更新客户端",
            "WebView2 版本不支持安全会话同步",
            "无法安全同步工作区登录状态",
            "无法监听工作区导航",
            "无法建立工作区快捷键",
        ]);
        const root = new URL("../../src/", import.meta.url);
        let scanned = 0;
        for (const { folder, files } of sources) {
            for (const file of files ?? await readdir(new URL(`${folder}/`, root))) {
                const source = await readFile(new URL(`${folder}/${file}`, root), "utf8");
                scanned += 1;
                for (const [, text] of source.matchAll(/"([^"\\]*[\u4e00-\u9fff][^"\\]*)"/g)) {
                    assert.ok(
                        NATIVE_PASS_THROUGH.has(text) || replacedOnPurpose.has(text) || notRejectionsOfApiRequest.has(text),
                        `${folder}/${file}: ${text}`);
                }
            }
        }
        assert.ok(scanned > sources.length, "the sources were found");
    });
});

test("rememberSession goes out only as a boolean on the sign-in", async () => {
    const cases = [
        { method: "POST", path: "/api/auth/login", rememberSession: true, sent: true },
        { method: "POST", path: "/api/auth/login", rememberSession: false, sent: false },
        { method: "POST", path: "/api/auth/login", rememberSession: "true", sent: undefined },
        { method: "POST", path: "/api/auth/login", rememberSession: null, sent: undefined },
        { method: "POST", path: "/api/auth/logout", rememberSession: true, sent: undefined },
        { method: "GET", path: "/api/auth/login", rememberSession: true, sent: undefined },
        { method: "post", path: "/api/auth/login", rememberSession: true, sent: undefined },
        { method: "POST", path: "/api/auth/login?x", rememberSession: true, sent: undefined },
    ];
    for (const { method, path, rememberSession, sent } of cases) {
        const { client, calls } = nativeClient(() => ({ ok: true, status: 200, data: {} }));
        await client.request({ method, path, body: { email: "a@b.cd" }, rememberSession });
        const { request } = calls[0].args;
        assert.equal(calls[0].command, "api_request");
        assert.equal(
            Object.hasOwn(request, "rememberSession"), sent !== undefined, `${method} ${path} ${rememberSession}`);
        assert.equal(request.rememberSession, sent);
    }
});

test("a request without a body sends none, and GET is the default method", async () => {
    const { client, calls } = nativeClient(() => ({ ok: true, status: 200, data: { user: null } }));
    assert.deepEqual(await client.request({ path: "/api/account" }), { user: null });
    assert.deepEqual(calls[0].args, { request: { path: "/api/account", method: "GET" } });
});

describe("replies that are not ok", () => {
    test("the service's error, status, code and retryAfter reach the caller", async () => {
        const cases = [
            {
                name: "wrong password",
                reply: { ok: false, status: 401, data: { error: "邮箱或密码不正确" } },
                expected: { message: "邮箱或密码不正确", status: 401, code: undefined, retryAfter: undefined },
            },
            {
                name: "reply's retryAfter wins over the data's",
                reply: {
                    ok: false,
                    status: 429,
                    retryAfter: 30,
                    data: { error: "请求过于频繁，请一小时后再试", retryAfter: 90 }
                },
                expected: { message: "请求过于频繁，请一小时后再试", status: 429, code: undefined, retryAfter: 30 },
            },
            {
                name: "data's retryAfter when the reply has none",
                reply: { ok: false, status: 429, data: { error: "x", retryAfter: 90 } },
                expected: { message: "x", status: 429, code: undefined, retryAfter: 90 },
            },
            {
                name: "a null retryAfter of the reply does not hide the data's",
                reply: { ok: false, status: 429, retryAfter: null, data: { retryAfter: 90 } },
                expected: { message: "暂时未能完成 请稍后重试", status: 429, code: undefined, retryAfter: 90 },
            },
            {
                name: "a retryAfter of 0 is kept",
                reply: { ok: false, status: 429, retryAfter: 0, data: { retryAfter: 90 } },
                expected: { message: "暂时未能完成 请稍后重试", status: 429, code: undefined, retryAfter: 0 },
            },
            {
                name: "the service's code",
                reply:
                    { ok: false, status: 403, data: { error: "请先完成邮箱验证后再登录", code: "EMAIL_NOT_VERIFIED" } },
                expected: {
                    message: "请先完成邮箱验证后再登录",
                    status: 403,
                    code: "EMAIL_NOT_VERIFIED",
                    retryAfter: undefined
                },
            },
            {
                name: "an empty error text",
                reply: { ok: false, status: 400, data: { error: "" } },
                expected: { message: "暂时未能完成 请稍后重试", status: 400, code: undefined, retryAfter: undefined },
            },
            {
                name: "data that is no object",
                reply: { ok: false, status: 502, data: ["x"] },
                expected: { message: "暂时未能完成 请稍后重试", status: 502, code: undefined, retryAfter: undefined },
            },
        ];
        for (const { name, reply, expected } of cases) {
            const { client } = nativeClient(() => reply);
            const error = await failureOf(client.request({ path: "/api/account" }));
            assert.deepEqual(errorFields(error), { name: "ApiError", ...expected }, name);
        }
    });

    test("a warning comes out once with a reply that is ok, never with one that is not", async () => {
        const warnings = [];
        const listener = (event) => warnings.push(event.detail);
        dom.window.addEventListener("session-warning", listener);
        try {
            const warned = nativeClient(
                () => ({ ok: true, status: 200, data: { a: 1 }, sessionWarning: "本机登录状态无法恢复，请重新登录" }));
            assert.deepEqual(await warned.client.request({ path: "/api/account" }), { a: 1 });
            const refused = nativeClient(() => ({ ok: false, status: 401, data: {}, sessionWarning: "x" }));
            await failureOf(refused.client.request({ path: "/api/account" }));
            const empty = nativeClient(() => ({ ok: true, status: 200, data: null, sessionWarning: "" }));
            assert.equal(await empty.client.request({ path: "/api/account" }), null);
        } finally {
            dom.window.removeEventListener("session-warning", listener);
        }
        assert.deepEqual(warnings, ["本机登录状态无法恢复，请重新登录"]);
    });
});

test("a lost login is told from other failures", () => {
    const cases = [
        [new ApiError("x", 401), true],
        [new ApiError("x", 403), true],
        [new ApiError("x", 0, { code: "SESSION_EXPIRED" }), true],
        [new ApiError("x", 500, { code: "UNAUTHENTICATED" }), true],
        [new ApiError("x", 0, { code: "ACCOUNT_DISABLED" }), true],
        [new ApiError("x", 0, { code: "SESSION_INVALID" }), true],
        [new ApiError("x", 404), false],
        [new ApiError("x", 0, { code: "EMAIL_NOT_VERIFIED" }), false],
        [new ApiError("x"), false],
        [null, false],
    ];
    for (const [error, expected] of cases) {
        assert.equal(isSessionRejected(error), expected, `${error?.status} ${error?.code}`);
    }
});

describe("plain browser preview", () => {
    afterEach(() => mock.timers.reset());

    function previewClient(fetcher) {
        const fetched = [];
        const client = createApiClient({
            bridge: null,
            fetcher: (address, init) => {
                fetched.push({ address, method: init.method });
                return fetcher(address, init);
            },
            target: dom.window,
        });
        return { client, fetched };
    }

    const response = (status, text) => ({ ok: status >= 200 && status < 300, status, text: async () => text });

    test("the page runs as a preview here", () => {
        assert.equal(isNative, false);
        assert.equal(typeof api.request, "function");
    });

    test("account work and anything but GET fail at once, without a request", async () => {
        for (const [method, path] of [
                 ["POST", "/api/favorites"], ["GET", "/api/auth/reset-password"], ["POST", "/api/auth/login"]]) {
            const { client, fetched } = previewClient(() => assert.fail("fetched"));
            const error = await failureOf(client.request({ method, path }));
            assert.deepEqual(errorFields(error), {
                name: "ApiError",
                message: "请在 Windows 客户端内完成账号操作",
                status: 403,
                code: undefined,
                retryAfter: undefined
            });
            assert.deepEqual(fetched, []);
        }
    });

    test("replies are read from the page's own preview path", async () => {
        const ok = previewClient(async () => response(200, '{"lineups":[]}'));
        assert.deepEqual(await ok.client.request({ path: "/api/lineups/catalog" }), { lineups: [] });
        assert.deepEqual(ok.fetched, [{ address: "/preview-api/api/lineups/catalog", method: "GET" }]);
        const broken = previewClient(async () => response(500, "<html>"));
        const error = await failureOf(broken.client.request({ path: "/api/lineups/catalog" }));
        assert.deepEqual([error.message, error.status], ["服务暂时不可用", 500]);
    });

    test("a network failure and the 30 s limit both read as the network being down", async () => {
        const down = previewClient(async () => { throw new TypeError("Failed to fetch"); });
        assert.equal((await failureOf(down.client.request({ path: "/api/training" }))).message,
            "网络暂时不可用 请检查网络后重试");

        mock.timers.enable({ apis: ["setTimeout"] });
        const slow = previewClient((address, { signal }) => new Promise((resolve, reject) => {
            signal.addEventListener("abort", () => reject(new DOMException("aborted", "AbortError")));
        }));
        const pending = failureOf(slow.client.request({ path: "/api/training" }));
        mock.timers.tick(29999);
        mock.timers.tick(1);
        const error = await pending;
        assert.deepEqual([error.message, error.status], ["网络暂时不可用 请检查网络后重试", 0]);
    });
});
