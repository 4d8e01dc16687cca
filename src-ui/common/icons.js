// Line icons and the brand mark as SVG markup, for pages that build their markup as strings.
// Every drawing sits on a 24 × 24 grid and is stroked in the current text colour, never filled.

const DRAWINGS = Object.freeze({
    activity:
        '<rect x="3" y="4" width="18" height="12" rx="2"/><path d="M8.5 20h7M12 16v4M6.5 10.5h3l1.5-3 2.5 6 1.5-3h2.5"/>',
    home: '<path d="M4 10.5 12 4l8 6.5V20H14.5v-5.5h-5V20H4z"/>',
    map: '<path d="M3 6.5 9 4l6 2.5L21 4v13.5L15 20l-6-2.5L3 20z"/><path d="M9 4v13.5M15 6.5V20"/>',
    layers:
        '<path d="M12 3.5 3.5 8l8.5 4.5L20.5 8z"/><path d="m3.5 12 8.5 4.5 8.5-4.5"/><path d="m3.5 16 8.5 4.5 8.5-4.5"/>',
    target:
        '<circle cx="12" cy="12" r="7.5"/><circle cx="12" cy="12" r="3"/><path d="M12 2v4M12 18v4M2 12h4M18 12h4"/>',
    focus: '<path d="M4 8.5V4h4.5M15.5 4H20v4.5M20 15.5V20h-4.5M8.5 20H4v-4.5"/><circle cx="12" cy="12" r="3"/>',
    users:
        '<circle cx="9" cy="8" r="3.5"/><path d="M2.5 20a6.5 6.5 0 0 1 13 0"/><path d="M15.5 4.6a3.5 3.5 0 0 1 0 6.8M17.5 13.8a6.5 6.5 0 0 1 4 6.2"/>',
    bookmark: '<path d="M6 3.5h12V21l-6-4.5L6 21z"/>',
    grid:
        '<rect x="4" y="4" width="6.5" height="6.5" rx="1.5"/><rect x="13.5" y="4" width="6.5" height="6.5" rx="1.5"/><rect x="4" y="13.5" width="6.5" height="6.5" rx="1.5"/><rect x="13.5" y="13.5" width="6.5" height="6.5" rx="1.5"/>',
    search: '<circle cx="11" cy="11" r="6.5"/><path d="m16 16 4.5 4.5"/>',
    arrow: '<path d="M4.5 12h15M13.5 6l6 6-6 6"/>',
    upRight: '<path d="M7 17 17 7M8.5 7H17v8.5"/>',
    left: '<path d="m15 5-7 7 7 7"/>',
    right: '<path d="m9 5 7 7-7 7"/>',
    down: '<path d="m5 9 7 7 7-7"/>',
    close: '<path d="m6 6 12 12M18 6 6 18"/>',
    minus: '<path d="M5 12h14"/>',
    maximize: '<rect x="5" y="5" width="14" height="14" rx="1.5"/>',
    sun:
        '<circle cx="12" cy="12" r="4"/><path d="M12 2.5v2M12 19.5v2M2.5 12h2M19.5 12h2M5.3 5.3l1.4 1.4M17.3 17.3l1.4 1.4M5.3 18.7l1.4-1.4M17.3 6.7l1.4-1.4"/>',
    moon: '<path d="M19.5 14.5A8 8 0 1 1 9.5 4.5a6.5 6.5 0 0 0 10 10z"/>',
    settings:
        '<path d="M19.4 10.2 21.7 10.6 21.7 13.4 19.4 13.8 18.5 15.9 19.8 17.9 17.9 19.8 15.9 18.5 13.8 19.4 13.4 21.7 10.6 21.7 10.2 19.4 8.1 18.5 6.1 19.8 4.2 17.9 5.5 15.9 4.6 13.8 2.3 13.4 2.3 10.6 4.6 10.2 5.5 8.1 4.2 6.1 6.1 4.2 8.1 5.5 10.2 4.6 10.6 2.3 13.4 2.3 13.8 4.6 15.9 5.5 17.9 4.2 19.8 6.1 18.5 8.1z"/><circle cx="12" cy="12" r="3"/>',
    user: '<circle cx="12" cy="8" r="4"/><path d="M4.5 21a7.5 7.5 0 0 1 15 0"/>',
    clock: '<circle cx="12" cy="12" r="9"/><path d="M12 7v5l3.5 2"/>',
    play: '<path d="M7 4.5v15l12-7.5z"/>',
    pause: '<path d="M8.5 5v14M15.5 5v14"/>',
    shield:
        '<path d="M12 3 4.5 6v5.5c0 4.6 3.2 8.2 7.5 9.5 4.3-1.3 7.5-4.9 7.5-9.5V6z"/><path d="m8.8 12 2.3 2.3 4.2-4.6"/>',
    keyboard:
        '<rect x="2.5" y="6" width="19" height="12" rx="2"/><path d="M6.5 10h.01M10 10h.01M14 10h.01M17.5 10h.01M8 14.5h8"/>',
    check: '<path d="m5 12.5 4.5 4.5L19 7.5"/>',
    refresh:
        '<path d="M19.5 10.5A7.8 7.8 0 0 0 5.6 7M4.5 13.5A7.8 7.8 0 0 0 18.4 17"/><path d="M5 3.5V7h3.5M19 20.5V17h-3.5"/>',
    trophy:
        '<path d="M8 4h8v6a4 4 0 0 1-8 0z"/><path d="M8 6H5a3 3 0 0 0 3 4.5M16 6h3a3 3 0 0 1-3 4.5M12 14v6M8.5 20h7"/>',
    folder:
        '<path d="M3.5 6.5A1.5 1.5 0 0 1 5 5h4.5l2 2.5H19a1.5 1.5 0 0 1 1.5 1.5v9.5A1.5 1.5 0 0 1 19 20H5a1.5 1.5 0 0 1-1.5-1.5z"/>',
    help: '<circle cx="12" cy="12" r="9"/><path d="M9.6 9.5a2.5 2.5 0 1 1 3.4 2.3c-.6.3-1 .8-1 1.5v.7M12 17h.01"/>',
    wifi: '<path d="M2.5 9a14 14 0 0 1 19 0M5.5 12.5a9.5 9.5 0 0 1 13 0M8.5 16a5 5 0 0 1 7 0M12 19.5h.01"/>',
    menu: '<path d="M4 7h16M4 12h16M4 17h16"/>',
    language:
        '<circle cx="12" cy="12" r="9"/><path d="M3 12h18M12 3c2.5 2.5 3.8 5.5 3.8 9s-1.3 6.5-3.8 9c-2.5-2.5-3.8-5.5-3.8-9S9.5 5.5 12 3z"/>',
    edit: '<path d="M4.5 19.5 5 16 15.8 5.2a2 2 0 0 1 2.9 2.9L8 18.9z"/><path d="m14 7 3 3"/>',
    image:
        '<rect x="3.5" y="4.5" width="17" height="15" rx="2"/><circle cx="9" cy="9.5" r="1.6"/><path d="m4 18 5.5-5.5 4 4 2.5-2.5 4 4"/>',
    mouse: '<rect x="6.5" y="3" width="11" height="18" rx="5.5"/><path d="M12 7v3.5"/>',
    cursor: '<path d="M5.5 3.5 18.5 11l-6 1.6-3 6z"/>',
    copy:
        '<rect x="8.5" y="8.5" width="12" height="12" rx="2"/><path d="M15.5 8.5v-3a2 2 0 0 0-2-2h-8a2 2 0 0 0-2 2v8a2 2 0 0 0 2 2h3"/>',
    swap: '<path d="M4 8h15M15 4l4 4-4 4M20 16H5M9 12l-4 4 4 4"/>',
    monitor: '<rect x="2.5" y="4" width="19" height="12.5" rx="2"/><path d="M8.5 20.5h7M12 16.5v4"/>',
    eye:
        '<path d="M2.5 12S6 5.5 12 5.5 21.5 12 21.5 12 18 18.5 12 18.5 2.5 12 2.5 12z"/><circle cx="12" cy="12" r="3"/>',
    eyeOff:
        '<path d="M2.5 12S6 5.5 12 5.5 21.5 12 21.5 12 18 18.5 12 18.5 2.5 12 2.5 12z"/><circle cx="12" cy="12" r="3"/><path d="m4 4 16 16"/>',
    capsLock: '<path d="M12 4 5 11h3.5v4h7v-4H19z"/><path d="M8.5 19h7"/>',
    alert: '<circle cx="12" cy="12" r="9"/><path d="M12 7.5V13M12 16.5h.01"/>',
});

const FALLBACK = "grid";

// The extra class is a class name chosen by the calling code, never a value from outside.
export function icon(name, extraClass = "") {
    const drawing = Object.hasOwn(DRAWINGS, name) ? DRAWINGS[name] : DRAWINGS[FALLBACK];
    return (
        `<svg class="icon ${extraClass}" width="20" height="20" viewBox="0 0 24 24" fill="none" stroke="currentColor"` +
        ` stroke-width="1.65" stroke-linecap="round" stroke-linejoin="round" aria-hidden="true" focusable="false">` +
        `${drawing}</svg>`);
}

// Two filled parts: a tall slanted bar and a shorter block at the lower right. The fill comes from the styles.
export const brand = '<svg class="brand-mark" viewBox="0 0 224 248" aria-hidden="true" focusable="false">' +
    '<path d="M60 0h76L76 248H0z"/><path d="M148 118h76l-30 130h-76z"/></svg>';
