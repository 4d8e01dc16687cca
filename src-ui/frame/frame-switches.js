// The page-wide switches and the settings view's actions: theme and language (applied at once, then
// sent to the native side one call at a time so that the workspace views follow), motion, the site
// entry of new workspaces, the desktop capabilities, clearing the recent items, signing out, quitting,
// the drawer and the sign-in screen's legal links.
import {LEGACY_ORIGIN} from "../deployment.js";
import {CAPTION_BUTTONS, themeIcon, wordmark} from "./frame-markup.js";
import {panelOf} from "./frame-panels.js";
import {isEntryMode} from "./frame-preferences.js";
import {getLocale, setLocale, t} from "../i18n/i18n.js";

const TEXTS = Object.freeze({
    themeNotSynced: "工作区主题暂未同步，请重新切换",
    languageNotSynced: "工作区语言暂未同步，请重新切换",
    languageNotStored: "语言偏好暂时无法保存",
    entryStored: "入口已记住，仅对新打开的页面生效；当前页面保持不变",
    recentsCleared: "本机最近记录已清除",
    signedOut: "已退出账号",
    signOutUnconfirmed: "退出未能完全确认",
    desktopSaved: "桌面偏好已保存",
    desktopFailed: "保存失败，请重试",
    quitFailed: "暂时无法退出",
    legalFailed: "暂时无法打开条款，请稍后重试",
});
const LEGAL_PATHS = Object.freeze(["/terms", "/privacy"]);
const DESKTOP_SWITCHES = Object.freeze({ "quick-open-toggle": "quickOpenEnabled", "tray-toggle": "stayInTray" });

function label(element, text, withTitle = element.hasAttribute("title")) {
    element.setAttribute("aria-label", text);
    if (withTitle) {
        element.title = text;
    }
}

export function createSwitches(frame) {
    const { document, root, state, preferences } = frame;
    let themeRevision = 0;
    let themeQueue = Promise.resolve();
    let languageQueue = Promise.resolve();

    function applyTheme(theme) {
        root.setAttribute("data-theme", theme);
        preferences.save();
        document.querySelector('[data-shell="theme"]').innerHTML = themeIcon(theme);
        for (const button of document.querySelectorAll("[data-appearance]")) {
            button.setAttribute("aria-pressed", String(button.dataset.appearance === theme));
        }
    }

    // In a plain browser the change cross-fades when motion is welcome; the client's native views would
    // not take part in a transition, so there it is immediate.
    async function transition(apply) {
        const reduced = frame.window.matchMedia?.("(prefers-reduced-motion: reduce)").matches;
        if (frame.native || typeof document.startViewTransition !== "function" || !preferences.values.motion
            || reduced) {
            apply();
            return;
        }
        let applied = false;
        try {
            await document
                .startViewTransition(() => {
                    applied = true;
                    apply();
                })
                .finished;
        } catch {
            // A transition that fails still leaves the theme to apply below.
        }
        if (!applied) {
            apply();
        }
    }

    // A burst of switches sends at most the call in flight and the newest.
    async function theme(value) {
        const current = preferences.values.theme;
        const next = value === "light" || value === "dark" ? value : (current === "light" ? "dark" : "light");
        preferences.values.theme = next;
        themeRevision += 1;
        const mine = themeRevision;
        await transition(() => applyTheme(next));
        if (!frame.native || mine !== themeRevision) {
            return;
        }
        themeQueue = themeQueue.then(() => {
            if (mine !== themeRevision) {
                return undefined;
            }
            return frame.invoke("set_theme", { theme: next }).catch(() => frame.notify(TEXTS.themeNotSynced));
        });
    }

    // Each step sends the locale of the moment it runs, so the native side ends on the page's language.
    function syncLanguage() {
        if (!frame.native) {
            return;
        }
        languageQueue = languageQueue.then(() => frame.invoke("set_language", { locale: getLocale() })
                                                     .catch(() => frame.notify(TEXTS.languageNotSynced)));
    }

    function repaintLanguage() {
        document.title = `${t("Kavrion")} · ${t("桌面工作台")}`;
        frame.search.translate();
        document.querySelector(".desktop-title-caption").textContent = t("桌面工作台");
        document.querySelector(".desktop-wordmark").innerHTML = wordmark();
        for (const button of document.querySelectorAll(".desktop-sidebar [data-panel]")) {
            const text = t(panelOf(button.dataset.panel).label);
            button.title = text;
            button.querySelector("span").textContent = text;
        }
        label(document.querySelector('[data-shell="theme"]'), t("切换明暗模式"));
        label(document.querySelector(".desktop-menu-button"), t("打开导航"));
        label(document.querySelector(".desktop-menu-scrim"), t("关闭导航"));
        label(document.querySelector(".tool-back"), t("返回全部工具"));
        for (const [action, name] of CAPTION_BUTTONS) {
            const button = document.querySelector(`[data-window="${action}"]`);
            if (button) {
                label(button, t(name));
            }
        }
        document.querySelector('[data-shell="search"] > span').textContent = t("搜索点位与战术");
        document.querySelector(".desktop-sidebar nav").setAttribute("aria-label", t("工作空间"));
        for (const select of document.querySelectorAll("select[data-language]")) {
            select.value = getLocale();
            select.setAttribute("aria-label", t("界面语言"));
        }
        const preview = document.querySelector(".local-preview");
        if (preview) {
            preview.textContent = t("界面预览");
        }
        frame.retitle();
        frame.renderSettings();
        frame.refreshUpdate();
        frame.renderTools();
        frame.search.refresh();
        syncLanguage();
    }

    function chooseLanguage(locale) {
        if (!setLocale(locale)) {
            frame.notify(TEXTS.languageNotStored);
        }
    }

    function chooseEntry(value) {
        if (!isEntryMode(value)) {
            return;
        }
        preferences.values.workspaceEntry = value;
        preferences.save();
        frame.notify(TEXTS.entryStored);
    }

    function applyMotion() {
        root.setAttribute("data-motion", preferences.values.motion ? "on" : "off");
    }

    function toggleMotion() {
        preferences.values.motion = !preferences.values.motion;
        applyMotion();
        preferences.save();
    }

    async function signOut(button) {
        button.disabled = true;
        state.revision += 1;
        frame.setIdentity(null);
        frame.accountGate();
        try {
            await frame.api.request({ path: "/api/auth/logout", method: "POST" });
            frame.notify(TEXTS.signedOut);
        } catch (error) {
            frame.notify(`${t(TEXTS.signOutUnconfirmed)} ${t(error?.message ?? "")}`);
        }
    }

    async function desktopSwitch(button, action) {
        if (!state.device) {
            return;
        }
        const record = { quickOpenEnabled: state.device.quickOpenEnabled, stayInTray: state.device.stayInTray };
        record[DESKTOP_SWITCHES[action]] = !record[DESKTOP_SWITCHES[action]];
        button.disabled = true;
        try {
            state.device = await frame.invoke("set_desktop_preferences", { preferences: record });
            frame.renderSettings();
            frame.notify(state.device?.preferencesError || TEXTS.desktopSaved);
        } catch {
            button.disabled = false;
            frame.notify(TEXTS.desktopFailed);
        }
    }

    function setDrawer(open) {
        state.menu = open;
        document.querySelector(".desktop-layout").classList.toggle("menu-open", open);
        return frame.pages.cover(open || frame.search.isOpen());
    }

    // Only the official legal pages open, each in the user's browser.
    function openLegalLink(address) {
        let url;
        try {
            url = new URL(address);
        } catch {
            frame.notify(TEXTS.legalFailed);
            return;
        }
        if (url.origin !== LEGACY_ORIGIN || !LEGAL_PATHS.includes(url.pathname)) {
            return;
        }
        if (frame.native) {
            frame.invoke("open_external", { url: address }).catch(() => frame.notify(TEXTS.legalFailed));
        } else {
            frame.window.open(url.href, "_blank", "noopener,noreferrer");
        }
    }

    const settingsActions = {
        motion() {
            toggleMotion();
            frame.go("settings");
        },
        "clear-recents"() {
            frame.store.clearRecents();
            frame.notify(TEXTS.recentsCleared);
        },
        logout: signOut,
        "quick-open-toggle": (button) => desktopSwitch(button, "quick-open-toggle"),
        "tray-toggle": (button) => desktopSwitch(button, "tray-toggle"),
        "quit-app"() {
            frame.invoke("desktop_quit").catch(() => frame.notify(TEXTS.quitFailed));
        },
    };

    return {
        theme,
        repaintLanguage,
        chooseLanguage,
        chooseEntry,
        applyMotion,
        toggleMotion,
        setDrawer,
        closeMenu() {
            state.menu = false;
            document.querySelector(".desktop-layout").classList.remove("menu-open");
        },
        openLegalLink,
        settingsActions,
    };
}
