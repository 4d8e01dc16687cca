// Runs in the head before any style sheet, so that the first paint already shows the stored theme,
// motion choice and language. A file of its own: the pages' security policy admits no inline script.
// The rules match those of the frame and the catalogue module, which take over once they load.
(() => {
    const root = document.documentElement;
    try {
        const stored = JSON.parse(window.localStorage.getItem("kavrion.desktop.preferences") ?? "{}");
        root.setAttribute("data-theme", stored.theme === "light" ? "light" : "dark");
        root.setAttribute("data-motion", stored.motion === false ? "off" : "on");
    } catch {
        // No storage, a text that is not JSON, or null: the dark theme, and motion left to the frame.
        root.setAttribute("data-theme", "dark");
    }
    try {
        const locale = window.localStorage.getItem("kavrion.language.v1");
        root.setAttribute("lang", ["zh-CN", "zh-TW", "en", "ja", "ko"].includes(locale) ? locale : "zh-CN");
    } catch {
        // No storage: the document's own language stays.
    }
})();
