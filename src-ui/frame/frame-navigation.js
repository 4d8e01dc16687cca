// The frame's two screens and its panels: the account gate, the login restored at start-up, the
// identity of the signed-in account, opening a site path and showing a panel. A revision counter
// orders everything asynchronous: a step that awaited something gives up once it has moved on.
import {isSessionRejected} from "../auth/api.js";
import {createAuth} from "../auth/auth.js";
import {panelOf} from "./frame-panels.js";
import {GUEST_CAPTION, GUEST_NAME} from "./frame-markup.js";
import {readResume, resumeIdentity, writeResume} from "./frame-preferences.js";
import {t} from "../i18n/i18n.js";
import {isValidAccount} from "../auth/session-user.js";
import {settingsMarkup, toolsMarkup} from "./settings-view.js";
import {sanitizeTaskPath} from "../tasks/task-paths.js";
import {resolveWorkspace} from "../workspace/workspace-routes.js";

const TEXTS = Object.freeze({
    expired: "登录状态已失效，请重新登录",
    invalidData: "服务暂时未返回有效数据，请稍后重试",
    unconfirmed: "暂时无法确认登录状态，请重试确认，无需重新输入密码",
    invalidAccount: "未能确认账号 请重新登录",
    welcome: "欢迎回来 {name}",
    noRoute: "这个入口暂时无法在客户端打开",
    signedInCaption: "账号与偏好设置",
});

export function createNavigation(frame) {
    const { document, root, state } = frame;
    const authHost = document.getElementById("auth-host");
    const layout = document.querySelector(".desktop-layout");
    let auth = null;

    function advance() {
        state.revision += 1;
        return state.revision;
    }

    function updateAccountButton() {
        const name = state.user?.nickname;
        document.querySelector(".account-name").textContent
            = typeof name === "string" && name !== "" ? name : t(GUEST_NAME);
        document.querySelector(".account-caption").textContent = t(state.user ? TEXTS.signedInCaption : GUEST_CAPTION);
    }

    function setIdentity(user) {
        const account = isValidAccount(user) ? user : null;
        const identity = resumeIdentity(account);
        if (identity !== frame.identity) {
            frame.pages.destroyDevices();
            state.activeWorkspace = null;
            frame.pages.retireWorkspaces();
        }
        frame.identity = identity;
        state.user = account;
        frame.store.setIdentity(account);
        frame.locations.clear();
        updateAccountButton();
    }

    function signIn(user) {
        if (!isValidAccount(user)) {
            accountGate("login", null, { notice: TEXTS.invalidAccount });
            return;
        }
        const target = state.returnPath;
        setIdentity(user);
        frame.preferences.values.hasEntered = true;
        frame.preferences.save();
        frame.store.load();
        openPath(target ?? readResume(frame.identity));
        frame.notify(TEXTS.welcome, { name: typeof user.nickname === "string" ? user.nickname : "" });
    }

    function accountGate(mode = "login", returnPath = null, options = {}) {
        frame.pages.destroyDevices();
        advance();
        state.returnPath = returnPath;
        state.view = "auth";
        state.activeWorkspace = null;
        frame.closeMenu();
        root.setAttribute("data-screen", "auth");
        frame.search.close();
        layout.hidden = true;
        authHost.hidden = false;
        frame.pages.hideWorkspaces();
        auth?.destroy();
        auth = createAuth({
            api: frame.api,
            onLoginStart: () => {
                advance();
                setIdentity(null);
            },
            onModeChange: advance,
            onSuccess: signIn,
            onRetrySession: restoreSession,
            onMotionToggle: frame.toggleMotion,
            onExternal: frame.openLegalLink,
            notify: frame.notify,
        });
        auth.mount(authHost, { mode, ...options });
    }

    async function restoreSession() {
        const target = state.returnPath;
        setIdentity(null);
        accountGate("restore", target);
        const revision = state.revision;
        try {
            const user = (await frame.api.request({ path: "/api/account" }))?.user;
            if (state.revision !== revision) {
                return;
            }
            if (user === null) {
                accountGate("login", target, frame.preferences.values.hasEntered ? { notice: TEXTS.expired } : {});
                return;
            }
            if (!isValidAccount(user)) {
                throw new Error(TEXTS.invalidData);
            }
            setIdentity(user);
            frame.store.load();
            openPath(target ?? readResume(frame.identity));
        } catch (error) {
            if (state.revision !== revision) {
                return;
            }
            if (isSessionRejected(error)) {
                accountGate("login", target, { notice: error.message || TEXTS.expired });
            } else {
                accountGate(
                    "login", target, { notice: TEXTS.unconfirmed, error: error?.message ?? "", canRetry: true });
            }
        }
    }

    function openPath(path) {
        if (!frame.signedIn()) {
            accountGate("login", sanitizeTaskPath(path));
            return;
        }
        if (path === "/" || path === "/settings") {
            go(path === "/" ? "home" : "settings");
            return;
        }
        const route = resolveWorkspace(path);
        if (route === null) {
            frame.notify(TEXTS.noRoute);
            return;
        }
        go(route.panel, { path: route.path, route });
    }

    function settingsView() {
        const { preferences, native, updater, modules } = frame;
        const updateFailed = modules.failed.includes("update");
        return settingsMarkup({ state, preferences: preferences.values, native, updater, updateFailed });
    }

    function showChrome(view, route) {
        for (const button of document.querySelectorAll(".desktop-sidebar [data-panel]")) {
            button.setAttribute("aria-current", button.dataset.panel === view ? "page" : "false");
        }
        document.getElementById("panel-title").textContent = t(route?.title ?? panelOf(view).label);
        document.querySelector(".tool-back").hidden = !(view === "tools" && state.activeWorkspace !== null);
        for (const panel of document.querySelectorAll(".desktop-panel")) {
            panel.hidden = true;
        }
    }

    async function showWorkspace(route, path, revision) {
        frame.pages.section(route.id).hidden = false;
        const controller = frame.pages.workspace(route);
        if (controller) {
            const steps = [() => controller.setCovered(frame.search.isOpen()), () => controller.setVisible(true)];
            if (path) {
                steps.push(() => controller.open(route.path));
            }
            for (const step of steps) {
                await step();
                if (state.revision !== revision) {
                    return;
                }
            }
        }
        writeResume(frame.identity, frame.locations.lastOf(route.id) ?? route.path);
    }

    function showLocal(view) {
        const section = frame.pages.section(view);
        section.hidden = false;
        if (view === "settings" || view === "tools") {
            section.innerHTML = view === "settings" ? settingsView() : toolsMarkup();
            return;
        }
        writeResume(frame.identity, "/");
        if (view === "home") {
            frame.pages.showHome();
            if (frame.signedIn() && !frame.snapshot().loading) {
                frame.store.load({ includeCatalog: false });
            }
            return;
        }
        const page = frame.pages.device(view);
        page?.setVisible(panelOf(view).page.ignoresDocumentVisibility || document.visibilityState !== "hidden");
        if (view === "diagnostics") {
            page?.render();
        }
    }

    async function go(view = "home", { path, route } = {}) {
        if (view === "auth") {
            accountGate();
            return;
        }
        if (!frame.signedIn()) {
            const fallback = path ?? panelOf(view)?.defaultPath ?? "/";
            accountGate("login", sanitizeTaskPath(fallback));
            return;
        }
        const target = panelOf(view) ? view : "home";
        frame.pages.hideDevices(target);
        const revision = advance();
        auth?.destroy();
        auth = null;
        authHost.replaceChildren();
        authHost.hidden = true;
        layout.hidden = false;
        root.setAttribute("data-screen", "workspace");
        state.view = target;
        frame.closeMenu();
        frame.preferences.values.hasEntered = true;
        frame.preferences.save();
        const defaultPath = panelOf(target).defaultPath;
        const shown
            = route ?? (path ? resolveWorkspace(path) : null) ?? (defaultPath ? resolveWorkspace(defaultPath) : null);
        state.activeWorkspace = shown?.id ?? null;
        showChrome(target, shown);
        await frame.pages.settleOthers(state.activeWorkspace);
        if (state.revision !== revision) {
            return;
        }
        updateAccountButton();
        if (shown) {
            await showWorkspace(shown, path, revision);
        } else {
            showLocal(target);
        }
    }

    return {
        accountGate,
        restoreSession,
        setIdentity,
        openPath,
        go,
        authVisible: (visible) => auth?.setVisible(visible),
        renderSettings() {
            if (state.view === "settings") {
                frame.pages.section("settings").innerHTML = settingsView();
            }
        },
        renderTools() {
            if (state.view === "tools" && state.activeWorkspace === null) {
                frame.pages.section("tools").innerHTML = toolsMarkup();
            }
        },
        // The current panel's label, which also replaces a workspace's own route title.
        retitle() {
            if (panelOf(state.view)) {
                document.getElementById("panel-title").textContent = t(panelOf(state.view).label);
            }
            updateAccountButton();
        },
    };
}
