// Stands in for src-ui/i18n/i18n.js under a message catalogue loaded with the query "record-messages":
// keeps every table handed to registerMessages, in call order, for the catalogue checks.
export const recorded = [];

export function registerMessages(entries) {
    recorded.push(entries);
}
