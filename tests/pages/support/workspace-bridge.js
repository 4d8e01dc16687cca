// The script bridge as a workspace controller uses it, and the pieces of a browser jsdom lacks (size
// observers, animation frames, modal dialogs), each recorded so that a test can drive it.
//
// Commands answer null at once unless the test holds them: a held call waits until the test settles
// it, oldest first. Rejections can be scripted per command. Every call and subscription is kept.
import {dom} from "./dom.js";
import {settled} from "./fake-api.js";

export {settled};

export function fakeBridge() {
    const calls = [];
    const waiting = [];
    const held = new Set();
    const rejections = new Map();
    const handlers = new Map();
    const bridge = {
        calls,
        subscribed: [],
        unsubscribed: [],
        invoke(command, args) {
            calls.push({ command, args: structuredClone(args) });
            if (held.has(command)) {
                return new Promise((resolve, reject) => waiting.push({ command, resolve, reject }));
            }
            return rejections.has(command) ? Promise.reject(rejections.get(command)) : Promise.resolve(null);
        },
        async listen(event, handler) {
            bridge.subscribed.push(event);
            handlers.set(event, [...(handlers.get(event) ?? []), handler]);
            return () => bridge.unsubscribed.push(event);
        },
        hold(...commands) {
            commands.forEach((command) => held.add(command));
        },
        reject(command, reason) {
            rejections.set(command, reason);
        },
        // Settles the oldest held call of the command, then lets the controllers act on it.
        async resolve(command, value = null) {
            take(command).resolve(value);
            await settled();
        },
        async fail(command, reason) {
            take(command).reject(reason);
            await settled();
        },
        holding: (command) => waiting.filter((entry) => entry.command === command).length,
        // Answers every held call, so that the queue all workspaces share moves on after a test.
        async settleAll() {
            held.clear();
            waiting.splice(0).forEach((entry) => entry.resolve(null));
            await settled();
        },
        async emit(event, payload) {
            for (const handler of handlers.get(event) ?? []) {
                handler({ event, payload });
            }
            await settled();
        },
        // "command id" for each call since the given index, for order checks.
        log: (from = 0) => calls.slice(from).map(({ command, args }) => `${command} ${args?.id ?? ""}`.trim()),
        named: (command) => calls.filter((call) => call.command === command),
    };
    function take(command) {
        const index = waiting.findIndex((entry) => entry.command === command);
        if (index < 0) {
            throw new Error(`no held ${command}`);
        }
        return waiting.splice(index, 1)[0];
    }
    return bridge;
}

// Size observers and animation frames that run when the test says so.
export const browserStandIns = {
    observers: [],
    frames: new Map(),
    nextFrame: 1
};

dom.window.ResizeObserver = class {
    constructor(callback) {
        this.callback = callback;
        this.connected = false;
        browserStandIns.observers.push(this);
    }
    observe() {
        this.connected = true;
    }
    disconnect() {
        this.connected = false;
    }
};
dom.window.requestAnimationFrame = (callback) => {
    const handle = browserStandIns.nextFrame++;
    browserStandIns.frames.set(handle, callback);
    return handle;
};
dom.window.cancelAnimationFrame = (handle) => browserStandIns.frames.delete(handle);

// Reports a size change to every connected observer, as a window resize does.
export function resizeAll() {
    for (const observer of browserStandIns.observers.filter((candidate) => candidate.connected)) {
        observer.callback([]);
    }
}

export async function runFrames() {
    const due = [...browserStandIns.frames.values()];
    browserStandIns.frames.clear();
    due.forEach((callback) => callback());
    await settled();
}

dom.window.HTMLDialogElement.prototype.showModal = function showModal() {
    this.open = true;
};
dom.window.HTMLDialogElement.prototype.close = function close() {
    this.open = false;
    this.dispatchEvent(new dom.window.Event("close"));
};
