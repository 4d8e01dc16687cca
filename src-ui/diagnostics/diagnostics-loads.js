// The panel's reads on entry: the desktop preview beside everything else, then the hardware inventory,
// then the power plan status. A result that arrives after the panel was hidden, a run was started or a
// newer load began is dropped.
import {t} from "../i18n/i18n.js";
import {normalizeDesktopPreview, normalizeDeviceInventory} from "./device-overview.js";
import {TEXTS} from "./diagnostics-page-texts.js";

export function createLoads(page) {
    const { state } = page;
    const counters = { inventory: 0, preview: 0 };
    let inventoryLoad = null;
    let previewLoad = null;

    // What a load remembers to tell later whether its result still counts.
    function ticket(kind) {
        counters[kind] += 1;
        const taken = { visibility: page.visibility, revision: state.revision, count: counters[kind] };
        return () => !page.destroyed && page.visible && page.visibility === taken.visibility
            && state.revision === taken.revision && counters[kind] === taken.count;
    }

    const mayRead
        = () => page.native && page.visible && !state.inFlight && !state.mutationBusy && state.stage !== "sampling";
    const mayPreview = () => page.native && page.visible && !page.windowHidden() && !state.mutationBusy
        && state.stage !== "sampling";

    async function loadInventory({ force = false } = {}) {
        if (!mayRead() || (!force && state.inventoryState !== "idle")) {
            return;
        }
        const isCurrent = ticket("inventory");
        state.inventoryState = "loading";
        page.render();
        const load = (async () => {
            try {
                const reply = await page.call("diagnostics_inventory");
                if (isCurrent()) {
                    Object.assign(state, { inventory: normalizeDeviceInventory(reply), inventoryState: "ready" });
                    page.announce(t(TEXTS.inventoryRead));
                }
            } catch (error) {
                if (isCurrent()) {
                    Object.assign(state, { inventoryState: "error", inventoryError: page.shortError(error) });
                    page.announce(t(TEXTS.inventoryFailed));
                }
            }
            if (isCurrent()) {
                page.render();
            }
        })();
        inventoryLoad = load;
        await load;
        if (inventoryLoad === load) {
            inventoryLoad = null;
        }
    }

    async function readPowerStatus() {
        if (!mayRead()) {
            return;
        }
        const revision = state.revision;
        const visibility = page.visibility;
        const outcome = await page.fetchPowerStatus();
        if (!page.destroyed && state.revision === revision && page.visibility === visibility) {
            Object.assign(state, outcome, { powerChecked: true });
            page.render();
        }
    }

    async function loadPreview({ force = false } = {}) {
        if (!mayPreview()) {
            return;
        }
        if (previewLoad) {
            await previewLoad;
            if (!mayPreview()) {
                return;
            }
        }
        if (!force && state.previewState !== "idle") {
            return;
        }
        const isCurrent = ticket("preview");
        state.previewState = "loading";
        page.showPreview();
        const load = page.deps.invoke("diagnostics_desktop_preview")
                         .then(normalizeDesktopPreview, () => normalizeDesktopPreview(null));
        previewLoad = load;
        const preview = await load;
        if (previewLoad === load) {
            previewLoad = null;
        }
        if (isCurrent()) {
            state.desktopPreview = preview;
            state.previewState = preview.wallpaper.status === "ready" ? "ready" : "unavailable";
            page.showPreview();
        }
    }

    // Becoming visible: the preview is not waited for; the power status follows the inventory.
    async function enter() {
        const visibility = page.visibility;
        loadPreview();
        if (inventoryLoad) {
            await inventoryLoad;
            if (page.visibility !== visibility || !page.visible) {
                return;
            }
        }
        await loadInventory();
        if (page.visibility === visibility && page.visible) {
            await readPowerStatus();
        }
    }

    // Hiding abandons the loads in progress; the next showing starts them again.
    function abandon() {
        counters.inventory += 1;
        counters.preview += 1;
        inventoryLoad = null;
        previewLoad = null;
        if (state.inventoryState === "loading") {
            state.inventoryState = "idle";
        }
        if (state.previewState === "loading") {
            state.previewState = "idle";
        }
    }

    function refresh() {
        loadPreview({ force: true });
        loadInventory({ force: true });
    }

    return { enter, abandon, refresh };
}
