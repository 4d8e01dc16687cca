// The public lineup replies shared with the native tests, and the stubs the data client runs on: a
// storage in a map and a clock whose time and timers the test moves.
import {readFileSync} from "node:fs";

const folder = new URL("../../../tests/fixtures/public_lineups/", import.meta.url);

export const fixture = (name) => JSON.parse(readFileSync(new URL(name, folder), "utf8"));

export function memoryStorage(initial = {}) {
    const items = new Map(Object.entries(initial));
    return {
        items,
        getItem: (key) => items.get(key) ?? null,
        setItem: (key, value) => items.set(key, String(value)),
    };
}

export function fakeClock(start = Date.UTC(2025, 4, 1, 9, 0, 0)) {
    let now = start;
    let nextId = 1;
    const timers = new Map();
    return {
        now: () => now,
        setTimeout(run, ms) {
            const id = nextId++;
            timers.set(id, { run, at: now + ms });
            return id;
        },
        clearTimeout: (id) => timers.delete(id),
        pending: () => timers.size,
        advance(ms) {
            now += ms;
            for (const [id, timer] of [...timers]) {
                if (timer.at <= now) {
                    timers.delete(id);
                    timer.run();
                }
            }
        },
    };
}

// A promise with its resolve and reject, for replies the test hands over later.
export function deferred() {
    let resolve;
    let reject;
    const promise = new Promise((ok, fail) => {
        resolve = ok;
        reject = fail;
    });
    return { promise, resolve, reject };
}
