// The neutral silhouette shown where a device has no picture: a line drawing of the category, with no
// brand or product detail, and its caption.
import {escapeHtml} from "../common/ui.js";
import {t} from "../i18n/i18n.js";
import "./equipment-image-messages.js";

const CAPTION = "暂无产品图";
const KEY_COLUMNS = 12;
const KEY_ROWS = 3;

function keyboardKeys() {
    const keys = [];
    for (let row = 0; row < KEY_ROWS; row += 1) {
        for (let column = 0; column < KEY_COLUMNS; column += 1) {
            keys.push(`<rect x="${32 + 15 * column}" y="${56 + 17 * row}" width="10" height="10" rx="2"/>`);
        }
    }
    return keys.join("");
}

const SHAPES = Object.freeze({
    mouse: '<rect x="88" y="20" width="64" height="130" rx="32"/><path d="M120 22v44"/>'
        + '<rect x="115" y="36" width="10" height="18" rx="5"/>',
    keyboard: `<rect x="20" y="40" width="200" height="100" rx="12"/>${keyboardKeys()}`
        + '<rect x="77" y="107" width="86" height="10" rx="3"/>',
    display: '<rect x="30" y="18" width="180" height="108" rx="8"/><rect x="42" y="30" width="156" height="84" rx="3"/>'
        + '<path d="M112 126l-6 24M128 126l6 24M86 152h68"/>',
    headphones: '<path d="M56 110V88a64 64 0 0 1 128 0v22"/><rect x="42" y="100" width="30" height="52" rx="12"/>'
        + '<rect x="168" y="100" width="30" height="52" rx="12"/>',
});

export function equipmentPlaceholder(category) {
    const shape = Object.hasOwn(SHAPES, category) ? SHAPES[category] : SHAPES.mouse;
    return `<svg class="equipment-placeholder-art" viewBox="0 0 240 170" fill="none" stroke="currentColor" `
        + `stroke-width="2" stroke-linecap="round" stroke-linejoin="round" aria-hidden="true" focusable="false">${
            shape}</svg><span class="equipment-placeholder-caption">${escapeHtml(t(CAPTION))}</span>`;
}
