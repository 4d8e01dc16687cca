// The page's surface comes from its address: ?window=ball or ?window=card, compared exactly;
// anything else is the panel.
export function surfaceOf(search) {
    const wanted = new URLSearchParams(search).get("window");
    return wanted === "ball" || wanted === "card" ? wanted : "panel";
}
