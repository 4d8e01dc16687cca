// What a full re-render of a page must not lose: the open editors, the focused control and its text
// selection. Controls are found again by their id.
export function keepInteraction(host) {
    const open = [...host.querySelectorAll("details[data-editor][open], details.my-equipment-issues[open]")]
        .map((details) => details.dataset.editor ?? "issues");
    const active = host.ownerDocument.activeElement;
    const focused = active && host.contains(active) && active.id ? active.id : null;
    let selection = null;
    try {
        if (focused && typeof active.selectionStart === "number") {
            selection = [active.selectionStart, active.selectionEnd, active.selectionDirection];
        }
    } catch {
        // Controls without a text selection.
    }
    return { open, focused, selection };
}

export function restoreInteraction(host, { open, focused, selection }) {
    for (const key of open) {
        const details = key === "issues"
            ? host.querySelector("details.my-equipment-issues")
            : host.querySelector(`details[data-editor="${key}"]`);
        details?.setAttribute("open", "");
    }
    const element = focused ? host.ownerDocument.getElementById(focused) : null;
    if (element && host.contains(element)) {
        element.focus({ preventScroll: true });
        if (selection) {
            try {
                element.setSelectionRange(...selection);
            } catch {
                // The control no longer takes a selection.
            }
        }
    }
}
