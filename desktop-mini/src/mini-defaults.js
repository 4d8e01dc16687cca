// The assistant state the pages show before the native side has answered.
export const DEFAULT_SETTINGS = Object.freeze({
    ballVisible: true,
    snapToEdge: true,
    opacity: 0.94,
    ballSize: "medium",
    hotkey: "Alt+Z",
    autostart: false,
});

// The browser preview starts with the panel open.
export function initialMiniState(native) {
    return {
        settings: { ...DEFAULT_SETTINGS },
        hotkeyError: null,
        autostartError: null,
        panelOpen: !native,
        panelView: "home",
    };
}
