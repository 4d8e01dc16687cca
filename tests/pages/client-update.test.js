import {dom} from "./support/dom.js";

import assert from "node:assert/strict";
import {describe, test} from "node:test";

import {memoryStorage, settled} from "./support/fake-api.js";
import {
    createClientUpdater, normalizeUpdate, REMINDER_KEY, REMINDER_MS, updateProgress, updateSettingsMarkup
} from "../../src-ui/update/client-update.js";
import {createUpdateView} from "../../src-ui/frame/frame-update.js";
import {clickAcross} from "./support/pointer.js";

const NEW_VERSION_TOAST = "发现新版本，可在偏好设置中更新";

// The native side as the module sees it: command calls answered by the test, one event channel.
function fakeBridge() {
    const open = [];
    const bridge = {
        calls: [],
        handler: null,
        unsubscribed: false,
        invoke(name, args) {
            bridge.calls.push(args === undefined ? [name] : [name, args]);
            return new Promise((resolve, reject) => open.push({ name, resolve, reject }));
        },
        async listen(name, handler) {
            bridge.calls.push(["listen", name]);
            bridge.handler = handler;
            return () => {
                bridge.unsubscribed = true;
            };
        },
        async answer(name, value) {
            take(name).resolve(value);
            await settled();
        },
        async reject(name, text = "update_state_unavailable") {
            take(name).reject(new Error(text));
            await settled();
        },
        async emit(payload) {
            bridge.handler?.({ payload });
            await settled();
        },
    };
    function take(name) {
        const index = open.findIndex((entry) => entry.name === name);
        assert.ok(index >= 0, `no open call of ${name}`);
        return open.splice(index, 1)[0];
    }
    return bridge;
}

function snapshot(fields) {
    return {
        stage: "idle", currentVersion: "0.7.6", version: null, notes: null, downloadedBytes: 0, totalBytes: null,
        errorCode: null, failedAction: null, lastCheckedAt: null, revision: 1, ...fields,
    };
}

function setup({
    native = true, storage = memoryStorage(), clock = { now: 1_000_000 }, visible = true, redraw = () => {}
} = {}) {
    const bridge = fakeBridge();
    const toasts = [];
    let renders = 0;
    const page = { visible };
    const updater = createClientUpdater({
        native,
        invoke: bridge.invoke,
        listen: bridge.listen,
        onChange: () => {
            renders++;
            redraw();
        },
        notify: (text) => toasts.push(text),
        canNotify: () => page.visible,
        getVersion: () => "0.7.6",
        storage,
        now: () => clock.now,
    });
    return { bridge, updater, toasts, page, storage, clock, renders: () => renders };
}

// Started, with the status and the automatic check answered.
async function started(options, status = snapshot({}), check = snapshot({ stage: "up_to_date", revision: 3 })) {
    const context = setup(options);
    const starting = context.updater.start();
    await settled();
    await context.bridge.answer("client_update_status", status);
    await context.bridge.answer("client_update_check", check);
    await starting;
    return context;
}

function section(updater) {
    const template = dom.window.document.createElement("template");
    template.innerHTML = updater.markup();
    return template.content.firstElementChild;
}

function buttons(updater) {
    return [...section(updater).querySelectorAll("button")].map(
        (button) => `${button.dataset.clientUpdate}${button.disabled ? " (disabled)" : ""}`);
}

describe("start", () => {
    test("subscribes, reads the status, then checks once without manual", async () => {
        const { bridge, updater } = await started();
        assert.deepEqual(bridge.calls, [
            ["listen", "client-update-state"],
            ["client_update_status"],
            ["client_update_check", { manual: false }],
        ]);
        await updater.start();
        assert.equal(bridge.calls.length, 3, "one start per page load");
        assert.equal(updater.snapshot().stage, "up_to_date");
    });

    test("a plain browser makes no calls and shows every button disabled", async () => {
        const { bridge, updater } = setup({ native: false });
        await updater.start();
        updater.action("check");
        assert.deepEqual(bridge.calls, []);
        const shown = section(updater);
        assert.equal(shown.querySelector(".client-update-status").textContent, "在 Windows 客户端中检查更新");
        assert.deepEqual(buttons(updater), ["check (disabled)"]);
    });

    test("after destroy nothing is accepted and the event is unsubscribed", async () => {
        const { bridge, updater } = await started();
        updater.destroy();
        assert.ok(bridge.unsubscribed);
        await bridge.emit(snapshot({ stage: "available", version: "0.8.0", revision: 9 }));
        assert.equal(updater.snapshot().stage, "up_to_date");
    });
});

describe("the page copy", () => {
    test("a lower revision is ignored and an equal one is taken", async () => {
        const { bridge, updater } = await started();
        await bridge.emit(snapshot({ stage: "checking", revision: 2 }));
        assert.equal(updater.snapshot().stage, "up_to_date");
        await bridge.emit(snapshot({ stage: "unavailable", revision: 3 }));
        assert.equal(updater.snapshot().stage, "unavailable");
    });

    test("normalizeUpdate keeps what it knows and cuts the notes to 4000 UTF-16 units", () => {
        const notes = "a".repeat(3999) + "😀";
        const update = normalizeUpdate(
            { stage: "exploded", currentVersion: "", notes, downloadedBytes: -5, totalBytes: 0, errorCode: "x" },
            "0.7.6");
        assert.deepEqual(update, {
            stage: "idle", currentVersion: "0.7.6", version: null, notes: notes.slice(0, 4000), downloadedBytes: 0,
            totalBytes: null, errorCode: "x", failedAction: undefined, lastCheckedAt: undefined, revision: 0,
        });
        assert.equal(update.notes.length, 4000);
    });

    test("hasUpdate follows the stage and the failed action", async () => {
        const { bridge, updater } = await started();
        const cases = [
            [{ stage: "available" }, true], [{ stage: "downloading" }, true], [{ stage: "ready" }, true],
            [{ stage: "error", failedAction: "download" }, true], [{ stage: "error", failedAction: "install" }, true],
            [{ stage: "error", failedAction: "check" }, false], [{ stage: "up_to_date" }, false],
            [{ stage: "installing" }, false],
        ];
        let revision = 10;
        for (const [fields, expected] of cases) {
            await bridge.emit(snapshot({ ...fields, revision: revision++ }));
            assert.equal(updater.hasUpdate(), expected, JSON.stringify(fields));
        }
    });
});

describe("the toast", () => {
    const available = (version, revision) => snapshot({ stage: "available", version, revision });

    test("announces a version once per page load, and only where it may", async () => {
        const { bridge, updater, toasts, page } = await started();
        page.visible = false;
        await bridge.emit(available("0.8.0", 4));
        assert.deepEqual(toasts, []);
        assert.ok(updater.hasUpdate(), "the badge shows regardless");
        page.visible = true;
        await bridge.emit(available("0.8.0", 5));
        await bridge.emit(available("0.8.0", 6));
        assert.deepEqual(toasts, [NEW_VERSION_TOAST]);
    });

    test("remind me later holds 0.8.0 back for a day, across a reload, but not a newer version", async () => {
        const storage = memoryStorage();
        const clock = { now: 5_000_000 };
        const first = await started({ storage, clock }, snapshot({}), available("0.8.0", 3));
        first.updater.action("later");
        assert.deepEqual(first.toasts, [NEW_VERSION_TOAST, "稍后在偏好设置中继续更新"]);
        assert.deepEqual(storage.value(REMINDER_KEY), { version: "0.8.0", until: 5_000_000 + REMINDER_MS });

        const reloaded = await started({ storage, clock }, snapshot({}), available("0.8.0", 3));
        assert.deepEqual(reloaded.toasts, []);
        clock.now += REMINDER_MS;
        await reloaded.bridge.emit(available("0.8.0", 4));
        assert.deepEqual(reloaded.toasts, [NEW_VERSION_TOAST], "the day has passed");

        const newer = await started({ storage, clock: { now: 5_000_000 } }, snapshot({}), available("0.9.0", 3));
        assert.deepEqual(newer.toasts, [NEW_VERSION_TOAST]);
    });
});

describe("commands", () => {
    test("install takes two presses and 继续使用 backs out", async () => {
        const { bridge, updater } = await started({}, snapshot({}), snapshot({ stage: "ready", version: "0.8.0", revision: 3 }));
        assert.deepEqual(buttons(updater), ["later", "install"]);
        updater.action("confirm-install");
        updater.action("install");
        assert.deepEqual(buttons(updater), ["cancel-install", "confirm-install"]);
        updater.action("cancel-install");
        assert.deepEqual(buttons(updater), ["later", "install"]);
        updater.action("install");
        updater.action("confirm-install");
        assert.deepEqual(bridge.calls.at(-1), ["client_update_install"]);
        assert.deepEqual(buttons(updater), ["later (disabled)", "install (disabled)"]);
        updater.action("download");
        await bridge.answer("client_update_install", snapshot({ stage: "installing", version: "0.8.0", revision: 4 }));
        assert.equal(bridge.calls.filter(([name]) => name.startsWith("client_update_")).length, 3);
        assert.match(section(updater).textContent, /安装会重启Kavrion/);
    });

    test("a rejected command shows its action's generic error until the next snapshot", async () => {
        const { bridge, updater } = await started({}, snapshot({}), snapshot({ stage: "available", version: "0.8.0", revision: 3 }));
        updater.action("download");
        await bridge.reject("client_update_download", "update_check_required");
        const copy = updater.snapshot();
        assert.deepEqual([copy.stage, copy.failedAction, copy.errorCode, copy.revision],
            ["error", "download", "download_failed", 3]);
        assert.equal(section(updater).querySelector(".client-update-status").textContent, "下载未完成，请检查网络后重试");
        assert.doesNotMatch(updater.markup(), /update_check_required/);
        await bridge.emit(snapshot({ stage: "available", version: "0.8.0", revision: 3 }));
        assert.equal(updater.snapshot().stage, "available");
    });

    test("a busy gate answers with the snapshot and nothing else changes", async () => {
        const ready = snapshot({ stage: "available", version: "0.8.0", revision: 3 });
        const { bridge, updater } = await started({}, snapshot({}), ready);
        const before = updater.markup();
        updater.action("download");
        await bridge.answer("client_update_download", ready);
        assert.equal(updater.markup(), before);
    });
});

describe("markup", () => {
    const markup = (fields, options = {}) => {
        const template = dom.window.document.createElement("template");
        template.innerHTML = updateSettingsMarkup({ update: normalizeUpdate(snapshot(fields), "0.7.6"), native: true, ...options });
        return template.content.firstElementChild;
    };

    test("the progress label is a whole percent with a total and megabytes without", () => {
        const cases = [
            [{ downloadedBytes: 1572864, totalBytes: null }, "1.5 MB", null],
            [{ downloadedBytes: 0, totalBytes: null }, "0.0 MB", null],
            [{ downloadedBytes: 419, totalBytes: 1000 }, "41%", "41"],
            [{ downloadedBytes: 2000, totalBytes: 1000 }, "100%", "100"],
        ];
        for (const [fields, label, value] of cases) {
            const shown = markup({ stage: "downloading", ...fields });
            assert.equal(shown.querySelector(".client-update-progress span").textContent, label);
            assert.equal(shown.querySelector("progress").getAttribute("value"), value);
        }
        assert.equal(updateProgress(5, null), null);
        assert.equal(updateProgress(-5, 10), 0);
    });

    test("buttons follow the stage", () => {
        const cases = [
            [{ stage: "idle" }, ["检查更新"]],
            [{ stage: "up_to_date" }, ["检查更新"]],
            [{ stage: "available", version: "0.8.0" }, ["稍后提醒", "下载更新"]],
            [{ stage: "error", failedAction: "download", errorCode: "verification_failed" }, ["重新下载"]],
            [{ stage: "error", failedAction: "install", errorCode: "install_failed" }, ["稍后提醒", "重启并安装"]],
            [{ stage: "error", failedAction: "check", errorCode: "source_rejected" }, ["重新尝试"]],
            [{ stage: "downloading" }, []],
            [{ stage: "installing" }, []],
        ];
        for (const [fields, expected] of cases) {
            const shown = markup(fields);
            assert.deepEqual([...shown.querySelectorAll("button")].map((button) => button.textContent), expected,
                fields.stage);
        }
        assert.equal(markup({ stage: "error", failedAction: "download", errorCode: "verification_failed" })
            .querySelector(".client-update-status").textContent, "更新包未通过验证，请重新下载");
        assert.equal(markup({ stage: "error", failedAction: "check", errorCode: "source_rejected" })
            .querySelector(".client-update-status").textContent, "更新暂不可用，请稍后检查");
    });

    test("a hostile release note and version stay text", () => {
        const hostile = '<img src=x onerror="alert(1)"></pre><script>alert(2)</script>';
        const shown = markup({ stage: "available", version: '0.8.0"><b>', notes: hostile });
        assert.equal(shown.querySelector("img, script, b"), null);
        assert.equal(shown.querySelector(".client-update-notes pre").textContent, hostile);
        assert.equal(shown.querySelector("strong").textContent, '新版本 0.8.0"><b>');
        assert.equal(shown.querySelector("[data-stage]").dataset.stage, "available");
    });
});

describe("the settings section", () => {
    test("a press on its button and the release around a new state still click the button", async () => {
        const { document } = dom.window;
        let redraw = () => {};
        const available = (version, revision) => snapshot({ stage: "available", version, revision });
        const { bridge, updater } = await started({ redraw: () => redraw() }, snapshot({}), available("0.8.0", 3));
        document.body.innerHTML = `<nav class="desktop-sidebar-bottom"><button data-panel="settings"></button></nav>${
            updater.markup()}`;
        redraw = createUpdateView({ document, window: dom.window, updater });
        const clicks = [];
        const record = (event) => clicks.push(event.target.closest("[data-client-update]")?.dataset.clientUpdate);
        document.addEventListener("click", record);
        try {
            const download = () => document.querySelector('[data-client-update="download"]');
            const pressed = download();
            assert.equal(await clickAcross(download, () => bridge.emit(available("0.8.1", 4))), true);
            assert.deepEqual(clicks, ["download"]);
            assert.notEqual(download(), pressed, "redrawn once released");
            assert.match(document.querySelector("[data-client-update-section]").textContent, /0\.8\.1/);
        } finally {
            document.removeEventListener("click", record);
            document.body.replaceChildren();
        }
    });
});
