// The account requests of the gate and what each reply or failure leads to: the sign-in with its
// account check, the registration with its verification view and its registration check, verification,
// password reset, the forgotten-password request and the resending of a code. Only the reply of the
// latest request counts; the controller's request counter says which one that is.
import {ApiError, isSessionRejected} from "./api.js";
import {emailValid, resetToken, TERMS_VERSION, validateAccount} from "./auth-policy.js";
import {isValidAccount} from "./session-user.js";

export const SECOND_MS = 1000;
const RESEND_WAIT_S = 60;
const CHECK_WAIT_S = 15;
const LONGEST_WAIT_S = 86400;

const TEXTS = Object.freeze({
    terms: "请阅读并勾选服务条款与隐私政策",
    wait: "请在 {seconds} 秒后重试",
    expired: "登录状态已失效，请重新登录",
    invalidAccount: "服务暂时未返回有效数据，请稍后重试",
    retryNotice: "暂时无法确认登录状态，请重试确认，无需重新输入密码",
    incomplete: "暂时无法完成 请重试",
    wrongPassword: "邮箱或密码不正确",
    deliveryFailed: "账户已创建，但验证邮件暂未发送成功。请稍后重新发送验证邮件。",
    verificationSent: "已确认账户创建成功，请查看验证邮件。没有收到时，可稍后点击重新发送。",
    checking: "正在核对注册结果，请稍候",
    accountReady: "已确认账户存在且邮箱已验证，请使用刚才的密码登录。",
    checkUnknown: "暂时无法确认注册结果。请先查看验证邮件，稍后核对结果；不会重复注册或发送邮件。",
    verified: "邮箱验证成功 现在可以登录",
    passwordReset: "密码已更新 请重新登录",
    resetMailSent: "如果邮箱已注册 我们会发送重置邮件",
    resendEmail: "请输入需要验证的邮箱",
    resent: "已重新发送 请使用最新验证码",
});

// Seconds from a service value: a finite number of at least 0, capped at one day; else the fallback.
function clampSeconds(value, fallback) {
    const seconds = Number(value);
    return Number.isFinite(seconds) && seconds >= 0 ? Math.min(seconds, LONGEST_WAIT_S) : fallback;
}

function textOr(value, fallback) {
    return typeof value === "string" && value !== "" ? value : fallback;
}

// The failure as the flows read it, whatever was thrown.
function failureOf(error) {
    const data = error?.data !== null && typeof error?.data === "object" ? error.data : {};
    return {
        message: typeof error?.message === "string" ? error.message : "",
        status: typeof error?.status === "number" ? error.status : 0,
        code: error?.code,
        retryAfter: error?.retryAfter,
        data,
        sessionRejected: isSessionRejected(error),
    };
}

// Whole seconds left until a time, rounded up; 0 once it has passed.
export function secondsUntil(end, now) {
    return Math.max(0, Math.ceil((end - now) / SECOND_MS));
}

// The gate gives its state, its options with the api, the clock and its render steps.
export function createAuthFlows({api, options, state, now, current, begin, end, render, clearSecrets, readForm}) {
    function post(path, body, extra = {}) {
        return api.request({ method: "POST", path, body, ...extra });
    }

    function showLogin(notice) {
        state.mode = "login";
        state.step = 1;
        state.errors = {};
        state.notice = notice;
        state.retrySession = false;
        state.registrationCheck = false;
    }

    function openVerification({ failed, message, retryAfter, keepCountdown = false }) {
        clearSecrets();
        state.registrationCheck = false;
        state.nextCheckAt = 0;
        state.mode = "verify";
        state.step = 1;
        if (!keepCountdown) {
            state.countdownEnd = now() + clampSeconds(retryAfter, RESEND_WAIT_S) * SECOND_MS;
        }
        state.errors = failed ? { form: textOr(message, TEXTS.deliveryFailed) } : {};
        state.notice = failed ? "" : textOr(message, TEXTS.verificationSent);
    }

    // The last rule of every failed submit.
    function generalFailure(failure) {
        if (failure.code === "EMAIL_NOT_VERIFIED") {
            clearSecrets();
            state.mode = "verify";
            state.step = 1;
            state.notice = "";
        }
        if (failure.retryAfter !== undefined) {
            state.countdownEnd = now() + clampSeconds(failure.retryAfter, RESEND_WAIT_S) * SECOND_MS;
        }
        state.errors = { form: textOr(failure.message, TEXTS.incomplete) };
    }

    async function signIn(request) {
        options.onLoginStart?.();
        const id = begin();
        let accepted = false;
        try {
            await api.request(request);
            if (!current(id)) {
                return;
            }
            accepted = true;
            clearSecrets();
            const data = await api.request({ path: "/api/account" });
            if (!current(id)) {
                return;
            }
            const user = data?.user;
            if (user === null) {
                throw new ApiError(TEXTS.expired, 401);
            }
            if (!isValidAccount(user)) {
                throw new ApiError(TEXTS.invalidAccount, 0);
            }
            state.requestId += 1;
            options.onSuccess?.(user);
            return;
        } catch (error) {
            if (!current(id)) {
                return;
            }
            const failure = failureOf(error);
            if (accepted && !failure.sessionRejected) {
                state.retrySession = true;
                state.notice = TEXTS.retryNotice;
                state.errors = { form: textOr(failure.message, TEXTS.incomplete) };
            } else if (!accepted && failure.status === 401) {
                state.errors = { password: textOr(failure.message, TEXTS.wrongPassword) };
                state.announce = "password";
                return end(id, { focus: "password", select: true });
            } else {
                generalFailure(failure);
            }
        }
        end(id);
    }

    async function register(request) {
        state.countdownEnd = now() + RESEND_WAIT_S * SECOND_MS;
        const id = begin();
        try {
            const reply = await api.request(request);
            if (!current(id)) {
                return;
            }
            openVerification(
                { failed: reply?.deliveryFailed === true, message: reply?.message, retryAfter: reply?.retryAfter });
        } catch (error) {
            if (!current(id)) {
                return;
            }
            const failure = failureOf(error);
            if (failure.code === "REGISTER_EMAIL_DELIVERY_FAILED" || failure.data.verificationRequired === true) {
                openVerification({ failed: true, message: failure.message, retryAfter: failure.retryAfter });
            } else if ([0, 408, 409].includes(failure.status) || failure.status >= 500) {
                state.registrationCheck = true;
                state.notice = TEXTS.checking;
                state.errors = {};
                state.nextCheckAt = 0;
                state.busy = false;
                return checkRegistration();
            } else {
                generalFailure(failure);
            }
        }
        end(id);
    }

    // Asks the service what became of a registration whose reply was lost; it creates and sends nothing.
    async function checkRegistration() {
        if (state.busy || now() < state.nextCheckAt) {
            return;
        }
        const id = begin();
        let nextAt = now();
        try {
            const body = { email: state.values.email.trim(), password: state.values.password };
            const reply = await post("/api/auth/registration-status", body);
            if (!current(id)) {
                return;
            }
            if (reply?.state === "verification-required") {
                openVerification({ failed: false, message: reply.message, keepCountdown: true });
                return end(id);
            }
            if (reply?.state === "ready") {
                clearSecrets();
                showLogin(TEXTS.accountReady);
                return end(id);
            }
        } catch (error) {
            if (!current(id)) {
                return;
            }
            nextAt = now() + clampSeconds(failureOf(error).retryAfter, CHECK_WAIT_S) * SECOND_MS;
        }
        state.nextCheckAt = Math.max(nextAt, now() + CHECK_WAIT_S * SECOND_MS);
        state.notice = TEXTS.checkUnknown;
        end(id);
    }

    // Verification, reset and the forgotten-password request: one POST whose reply ends the view.
    async function simpleSubmit(request, onReply) {
        const id = begin();
        try {
            const reply = await api.request(request);
            if (!current(id)) {
                return;
            }
            clearSecrets();
            onReply(reply ?? {});
        } catch (error) {
            if (!current(id)) {
                return;
            }
            generalFailure(failureOf(error));
        }
        end(id);
    }

    function send() {
        const values = state.values;
        const email = values.email.trim();
        switch (state.mode) {
        case "login":
            return signIn({
                method: "POST",
                path: "/api/auth/login",
                body: { email, password: values.password, returnTo: "/" },
                rememberSession: values.rememberSession === true,
            });
        case "register":
            return register({
                method: "POST",
                path: "/api/auth/register",
                body: {
                    email,
                    nickname: values.nickname.trim(),
                    password: values.password,
                    termsAccepted: true,
                    termsVersion: TERMS_VERSION,
                    privacyVersion: TERMS_VERSION,
                },
            });
        case "verify":
            return simpleSubmit({ method: "POST", path: "/api/auth/verify", body: { email, code: values.code } },
                (reply) => showLogin(textOr(reply.message, TEXTS.verified)));
        case "forgot":
            return simpleSubmit({ method: "POST", path: "/api/auth/forgot-password", body: { email } }, (reply) => {
                state.countdownEnd = now() + (clampSeconds(reply.retryAfter, 0) || RESEND_WAIT_S) * SECOND_MS;
                state.errors = {};
                state.notice = textOr(reply.message, TEXTS.resetMailSent);
            });
        default:
            return simpleSubmit({
                method: "POST",
                path: "/api/auth/reset-password",
                body: { token: resetToken(values.link), password: values.password },
            },
                (reply) => showLogin(textOr(reply.message, TEXTS.passwordReset)));
        }
    }

    function submit() {
        if (state.busy || state.retrySession || state.registrationCheck || state.mode === "restore") {
            return;
        }
        readForm();
        const errors = validateAccount(state.mode, state.values, state.step);
        const firstInvalid = Object.keys(errors)[0];
        if (firstInvalid) {
            state.errors = errors;
            return render({ focus: firstInvalid });
        }
        if (state.mode === "register" && state.step === 1) {
            state.step = 2;
            state.errors = {};
            return render({ focus: "password" });
        }
        if (state.mode === "register" && !state.values.terms) {
            state.errors = { terms: TEXTS.terms };
            return render({ focus: "terms" });
        }
        const wait = secondsUntil(state.countdownEnd, now());
        if (state.mode === "forgot" && wait > 0) {
            state.errors = { form: { text: TEXTS.wait, params: { seconds: wait } } };
            return render();
        }
        state.errors = {};
        return send();
    }

    async function resend() {
        if (state.busy) {
            return;
        }
        readForm();
        if (secondsUntil(state.countdownEnd, now()) > 0 || !emailValid(state.values.email)) {
            state.errors = { email: TEXTS.resendEmail };
            return render({ focus: "email" });
        }
        const id = begin();
        try {
            const reply = await post("/api/auth/resend-verification", { email: state.values.email.trim() });
            if (!current(id)) {
                return;
            }
            clearSecrets();
            state.countdownEnd = now() + (clampSeconds(reply?.retryAfter, 0) || RESEND_WAIT_S) * SECOND_MS;
            state.notice = textOr(reply?.message, TEXTS.resent);
            state.errors = {};
        } catch (error) {
            if (!current(id)) {
                return;
            }
            const failure = failureOf(error);
            const seconds = clampSeconds(failure.retryAfter, 0);
            if (seconds > 0) {
                state.countdownEnd = now() + seconds * SECOND_MS;
            }
            state.errors = { form: textOr(failure.message, TEXTS.incomplete) };
        }
        end(id);
    }

    return { submit, resend, checkRegistration };
}
