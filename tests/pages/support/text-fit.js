// What a page must hold whatever the length of its texts, read in chromium: the panel never scrolls
// sideways, nothing (element or text) runs out of the boxes named, and a text the page cuts keeps its
// whole text in its title.
export function textFit(page, { panel, boxes }) {
    return page.evaluate(({ panel: panelSelector, boxes: boxSelectors }) => {
        const root = document.querySelector(panelSelector);
        // A closed section's content keeps its boxes in chromium, but is not seen.
        const seen = (element, rect) => rect.width > 1 && rect.height > 1 && element.checkVisibility();
        const outside = (inner, outer) => inner.left < outer.left - 1 || inner.right > outer.right + 1
            || inner.top < outer.top - 1 || inner.bottom > outer.bottom + 1;
        const cutOnPurpose = (element) => getComputedStyle(element).overflow === "hidden"
            && element.title !== "" && element.title === element.textContent.trim();
        const short = (text) => text.trim().replace(/\s+/g, " ").slice(0, 40);
        const escaping = [];
        for (const box of root.querySelectorAll(boxSelectors.join(", "))) {
            const outer = box.getBoundingClientRect();
            for (const element of box.querySelectorAll("*")) {
                const rect = element.getBoundingClientRect();
                if (seen(element, rect) && outside(rect, outer)) {
                    escaping.push(`${box.className} > ${element.localName}: ${short(element.textContent)}`);
                }
            }
            const texts = document.createTreeWalker(box, NodeFilter.SHOW_TEXT);
            for (let node = texts.nextNode(); node; node = texts.nextNode()) {
                const range = document.createRange();
                range.selectNodeContents(node);
                const rect = range.getBoundingClientRect();
                const parent = node.parentElement;
                if (node.textContent.trim() !== "" && seen(parent, rect) && !cutOnPurpose(parent)
                    && outside(rect, outer)) {
                    escaping.push(`${box.className} > text: ${short(node.textContent)}`);
                }
            }
        }
        const isCut = (element) => getComputedStyle(element).overflow === "hidden"
            && (element.scrollWidth > element.clientWidth + 1 || element.scrollHeight > element.clientHeight + 1);
        const cutWithoutTitle = [...root.querySelectorAll("*")]
            .filter((element) => element.children.length === 0 && seen(element, element.getBoundingClientRect())
                && isCut(element) && !cutOnPurpose(element))
            .map((element) => `${element.localName}.${element.className}: ${short(element.textContent)}`);
        return { sideways: root.scrollWidth - root.clientWidth, escaping: [...new Set(escaping)], cutWithoutTitle };
    }, { panel, boxes });
}
