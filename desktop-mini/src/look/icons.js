// The pages' line icons, each drawn on a 24-unit grid as a list of [element, attributes].
const path = (d) => ["path", { d }];
const circle = (cx, cy, r) => ["circle", { cx, cy, r }];
const rect = (x, y, width, height, rx) => ["rect", { x, y, width, height, rx }];

export const ICONS = Object.freeze({
    search: [circle(10.5, 10.5, 6.25), path("m15.2 15.2 4.8 4.8")],
    close: [path("m6.5 6.5 11 11M17.5 6.5l-11 11")],
    settings: [
        circle(12, 12, 3),
        circle(12, 12, 6.5),
        path("M12 2.5V5M12 19v2.5M2.5 12H5M19 12h2.5M5.3 5.3l1.8 1.8M16.9 16.9l1.8 1.8M5.3 18.7l1.8-1.8M16.9 7.1l1.8-1.8"),
    ],
    chevron: [path("m9.5 5.5 6.5 6.5-6.5 6.5")],
    back: [path("M19 12H5.5M11 6l-6 6 6 6")],
    arrow: [path("M5 12h13.5M13 6l6 6-6 6")],
    external: [
        path("M14 4.5h5.5V10M19.5 4.5 11 13"),
        path("M18 14v4.5a1.5 1.5 0 0 1-1.5 1.5h-11A1.5 1.5 0 0 1 4 18.5v-11A1.5 1.5 0 0 1 5.5 6H10"),
    ],
    star: [path("m12 3.8 2.5 5.1 5.6.8-4 3.9.9 5.6-5-2.6-5 2.6.9-5.6-4-3.9 5.6-.8z")],
    clock: [circle(12, 12, 8.5), path("M12 7.5V12l3 2")],
    map: [path("M3.5 6.5 9 4.5l6 2 5.5-2v13l-5.5 2-6-2-5.5 2z"), path("M9 4.5v13M15 6.5v13")],
    agent: [circle(12, 8, 3.5), path("M5 20c.8-3.8 3.6-6 7-6s6.2 2.2 7 6")],
    ability: [path("M13 3 5.5 13.5H12L11 21l7.5-10.5H12z")],
    refresh: [path("M19.5 12a7.5 7.5 0 1 1-2.2-5.3"), path("M19.5 4.5v4h-4")],
    wifi: [path("M3.5 9.5a12 12 0 0 1 17 0M6.5 12.8a7.8 7.8 0 0 1 11 0M9.5 16a3.5 3.5 0 0 1 5 0"), path("M12 19.3h.01")],
    target: [circle(12, 12, 8), circle(12, 12, 3.5), path("M12 2.5v3M12 18.5v3M2.5 12h3M18.5 12h3")],
    check: [path("m5 12.5 4.5 4.5L19 7.5")],
    play: [path("M8 5.5v13l10.5-6.5z")],
    expand: [path("M14.5 4.5h5v5M9.5 19.5h-5v-5M19.5 4.5l-6 6M4.5 19.5l6-6")],
    keyboard: [rect(3, 6, 18, 12, 2), path("M7 10h.01M10.5 10h.01M14 10h.01M17 10h.01M7.5 14h9")],
    image: [rect(3.5, 4.5, 17, 15, 2), circle(9, 9.5, 1.6), path("m4 17 5-4.5 4 3.5 3-2.5 4.5 4")],
    grip: [path("M9 6h.01M15 6h.01M9 12h.01M15 12h.01M9 18h.01M15 18h.01")],
    minus: [path("M5.5 12h13")],
    download: [path("M12 4v11M7 10.5l5 5 5-5"), path("M5 19.5h14")],
    monitor: [rect(3, 4.5, 18, 12, 1.8), path("M9 20h6M12 16.5V20")],
    trash: [
        path("M4.5 7h15M9.5 7V4.8h5V7"),
        path("m6.5 7 .9 12.2a1.5 1.5 0 0 0 1.5 1.3h6.2a1.5 1.5 0 0 0 1.5-1.3L17.5 7M10 11v5.5M14 11v5.5"),
    ],
});
