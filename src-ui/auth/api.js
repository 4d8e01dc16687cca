// The pages' one road to the service's API. In the client every request goes to the native
// api_request command; in a plain browser a read-only preview is fetched from the page's own origin.
// Every failure becomes an ApiError, and only the native texts that name a real cause the user can act
// on reach the page; every other rejection is replaced by one general text.

const LOGIN_PATH = "/api/auth/login";
const AUTH_PREFIX = "/api/auth/";
const PREVIEW_PREFIX = "/preview-api";
const PREVIEW_TIMEOUT_MS = 30000;
const SESSION_WARNING_EVENT = "session-warning";

const GENERAL_FAILURE = "暂时无法连接或确认会话 请稍后重试";
const CLIENT_ONLY = "请在 Windows 客户端内完成账号操作";
const NETWORK_DOWN = "网络暂时不可用 请检查网络后重试";
const SERVICE_DOWN = "服务暂时不可用";
const NOT_COMPLETED = "暂时未能完成 请稍后重试";

const SESSION_UNCONFIRMED = "登录状态未能确认，请重新登录";
const SESSION_CODES = Object.freeze(["SESSION_EXPIRED", "SESSION_INVALID", "UNAUTHENTICATED", "ACCOUNT_DISABLED"]);

// The rejections of api_request that reach the user unchanged: the failures of the transport, of
// the login session and its storage, of the session cookie, of the reply's size and of the
// workspaces' reset. Everything else (the allow-list's texts, the caller check, argument errors)
// says nothing the user could act on.
export const NATIVE_PASS_THROUGH = Object.freeze(new Set([
    // Transport and endpoint selection.
    "暂时无法连接Kavrion，请检查网络或代理设置",
    "请求超时，请检查网络后重试",
    "暂时找不到可用连接，请稍后重试",
    "服务暂时不可用，请稍后重试",
    "接收内容失败，请稍后重试",
    "服务暂时未返回有效数据，请稍后重试",
    "网络组件暂时无法初始化，请检查代理设置后重启客户端",
    // Request and reply size.
    "提交内容过大，请精简后重试",
    "返回内容过大，请缩小查询范围",
    // The login session.
    SESSION_UNCONFIRMED,
    "登录状态暂时不可用",
    "登录状态无效，请重新登录",
    "登录状态已变化，请重新登录",
    "登录状态已变化，请重新加载当前内容",
    "服务端没有建立新的登录状态，请重新登录",
    // The session cookie of a reply.
    "服务端登录状态格式无效",
    "服务端登录状态的安全属性无效",
    "服务端登录状态缺少有效期",
    // The stored copy of the login session.
    "本机安全存储不可用，登录未开始",
    "无法安全退出旧账号，登录未开始，请检查本机目录权限",
    "无法安全退出旧账号，登录未开始，请检查磁盘空间",
    "未能安全保存登录状态，本次登录未完成，请检查磁盘空间或目录权限后重试",
    // The workspaces' reset after a change of the login.
    "无法关闭旧工作区会话，请完全退出客户端后重试",
    // Storage wordings that no current native path produces; letting them through hides nothing.
    "Windows 无法保护或恢复本机登录状态",
    "无法创建登录状态目录",
    "无法保存登录状态",
    "无法保存登录状态，请检查磁盘空间",
    "无法更新登录状态，请稍后重试",
    "无法完成登录状态的安全保存",
]));

export class ApiError extends Error {
    constructor(message, status = 0, data = {}) {
        super(message);
        this.name = "ApiError";
        this.status = status;
        this.data = data ?? {};
        this.code = this.data.code;
        this.retryAfter = this.data.retryAfter;
    }
}

export function isSessionRejected(error) {
    return error?.status === 401 || error?.status === 403 || SESSION_CODES.includes(error?.code);
}

function isObject(value) {
    return value !== null && typeof value === "object" && !Array.isArray(value);
}

function nonEmptyText(value) {
    return typeof value === "string" && value !== "";
}

function nativeRejection(reason) {
    const text = typeof reason === "string" ? reason : reason?.message;
    if (typeof text === "string" && NATIVE_PASS_THROUGH.has(text)) {
        return new ApiError(text, 0, text === SESSION_UNCONFIRMED ? { code: "SESSION_INVALID" } : {});
    }
    return new ApiError(GENERAL_FAILURE, 0, {});
}

// {ok, status, data, retryAfter?} as the native command answers; the preview path builds the same.
function replyError(reply) {
    const data = isObject(reply.data) ? reply.data : {};
    const message = nonEmptyText(data.error) ? data.error : NOT_COMPLETED;
    const retryAfter = reply.retryAfter ?? data.retryAfter;
    return new ApiError(message, reply.status, {...data, retryAfter });
}

function settle(reply, target) {
    if (!isObject(reply)) {
        throw new ApiError(GENERAL_FAILURE, 0, {});
    }
    if (reply.ok !== true) {
        throw replyError(reply);
    }
    if (nonEmptyText(reply.sessionWarning)) {
        target.dispatchEvent(new target.CustomEvent(SESSION_WARNING_EVENT, { detail: reply.sessionWarning }));
    }
    return reply.data;
}

function nativeRequest({ path, method, body, rememberSession }) {
    const request = { path, method };
    if (body !== undefined) {
        request.body = body;
    }
    if (path === LOGIN_PATH && method === "POST" && typeof rememberSession === "boolean") {
        request.rememberSession = rememberSession;
    }
    return request;
}

function parsedOr(text, fallback) {
    try {
        return JSON.parse(text);
    } catch {
        return fallback;
    }
}

async function previewReply(fetcher, path) {
    const controller = new AbortController();
    const timer = setTimeout(() => controller.abort(), PREVIEW_TIMEOUT_MS);
    try {
        const response = await fetcher(PREVIEW_PREFIX + path, { method: "GET", signal: controller.signal });
        return {
            ok: response.ok,
            status: response.status,
            data: parsedOr(await response.text(), { error: SERVICE_DOWN })
        };
    } catch {
        throw new ApiError(NETWORK_DOWN, 0, {});
    } finally {
        clearTimeout(timer);
    }
}

// The client over one bridge (absent in a plain browser), the fetch of the page and the window that
// receives the session warnings.
export function createApiClient({bridge, fetcher, target}) {
    async function request({ path, method = "GET", body, rememberSession } = {}) {
        if (bridge) {
            let reply;
            try {
                reply = await bridge.invoke(
                    "api_request", { request: nativeRequest({ path, method, body, rememberSession }) });
            } catch (reason) {
                throw nativeRejection(reason);
            }
            return settle(reply, target);
        }
        if (method !== "GET" || String(path).startsWith(AUTH_PREFIX)) {
            throw new ApiError(CLIENT_ONLY, 403, {});
        }
        return settle(await previewReply(fetcher, path), target);
    }
    return Object.freeze({ request });
}

function pageBridge() {
    const bridge = window.__KAVRION__;
    return typeof bridge?.invoke === "function" ? bridge : null;
}

export const isNative = pageBridge() !== null;

export const api = createApiClient({
    bridge: pageBridge(),
    fetcher: (...args) => window.fetch(...args),
    target: window,
});
