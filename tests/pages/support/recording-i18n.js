// Stands in for src-ui/i18n/i18n.js under a message catalogue loaded with the query "record-messages":
// keeps every table handed to registerMessages, in call order, for the catalogue checks.
// What else a catalogue uses of i18n.js is the page's own.
export {getLocale, t} from "../../../src-ui/i18n/i18n.js";

export const recorded = [];

export function registerMessages(entries) {
    recorded.push(entries);
}
