// The catalogue rules: a reply the pages accept as the lineup catalogue, and the published lineups
// it names for the offline store.
import {isPublished, normaliseRow} from "./normalise.js";
import {cutText, isLineupId, isRecord} from "./text-limits.js";

export const SCHEMA_VERSION = 1;
const ITEM_LIMIT = 10000;
const GENERATED_AT_LIMIT = 80;
const UPDATED_AT_LIMIT = 80;

// { lineups, generatedAt } or null when the reply is refused.
export function readCatalogue(reply) {
    if (!isRecord(reply) || reply.schemaVersion !== SCHEMA_VERSION || !Array.isArray(reply.lineups)
        || reply.lineups.length > ITEM_LIMIT) {
        return null;
    }
    const seen = new Set();
    const lineups = [];
    for (const item of reply.lineups) {
        const row = normaliseRow(item);
        if (row !== null && !seen.has(row.id)) {
            seen.add(row.id);
            lineups.push(row);
        }
    }
    if (reply.lineups.length > 0 && lineups.length === 0) {
        return null;
    }
    return { lineups, generatedAt: cutText(reply.generatedAt, GENERATED_AT_LIMIT) };
}

// Every lineup the service still publishes, read before the rows are checked, so that a copy the
// store holds is never taken for withdrawn only because its row fails a page rule. The first item
// of an id stands for it, as in the catalogue.
export function publishedLineups(reply) {
    const published = [];
    const seen = new Set();
    for (const item of reply.lineups) {
        if (isRecord(item) && isLineupId(item.id) && isPublished(item.status) && !seen.has(item.id)) {
            seen.add(item.id);
            published.push({ id: item.id, updatedAtIso: cutText(item.updatedAtIso, UPDATED_AT_LIMIT) });
        }
    }
    return published;
}
