// The equipment panel ("我的外设"): the user's mouse, keyboard, monitor and headset with a picture each,
// editors for their model names and personal photos, the pro players who use the same models, and the
// equipment card studio. Everything about the machine comes from four diagnostics commands.
import {createRedrawHold} from "../common/redraw-hold.js";
import {normalizeDesktopPreview, normalizeDeviceInventory} from "../diagnostics/device-replies.js";
import {getLocale, onLocaleChange, t} from "../i18n/i18n.js";
import "../i18n/i18n-diagnostics-messages.js";
import {EQUIPMENT_CATALOG} from "./equipment-catalog-data.js";
import {createEquipmentImageStore} from "./equipment-image-store.js";
import {matchPlayers} from "./equipment-matching.js";
import {createEquipmentShare, normalizePeripherals} from "./equipment-share.js";
import {detectedChoices, detectedEquipment, safeText} from "./my-equipment-devices.js";
import {keepInteraction, restoreInteraction} from "./my-equipment-keep.js";
import {cardParts, matchesMarkup, pageMarkup, pictureMarkup, photoMarkup} from "./my-equipment-markup.js";
import {EQUIPMENT_CATEGORIES, PHOTO_FAILED, PHOTO_FAILURES, TEXTS} from "./my-equipment-texts.js";
import {PRO_EQUIPMENT_PLAYERS} from "./pro-equipment-data.js";

export {EQUIPMENT_CATEGORIES} from "./my-equipment-texts.js";
export {detectedEquipment} from "./my-equipment-devices.js";

const CATEGORY_KEYS = EQUIPMENT_CATEGORIES.map(([key]) => key);
const COMMANDS = Object.freeze({
    peripherals: "diagnostics_peripherals",
    inventory: "diagnostics_inventory",
    preview: "diagnostics_desktop_preview",
    training: "diagnostics_training_preferences",
});

function emptyEquipment() {
    return Object.fromEntries(CATEGORY_KEYS.map((key) => [key, ""]));
}

function settledValue(result, normalise) {
    if (result.status !== "fulfilled") {
        return null;
    }
    try {
        return normalise(result.value);
    } catch {
        return null;
    }
}

/**
 * @param {HTMLElement} host
 * @param {{native: boolean, invoke: Function, notify: Function, getUser?: Function, players?: object[],
 *   createStudio?: Function}} services `createStudio` makes the card studio (tests pass a stand-in).
 */
export function createMyEquipment(host, services) {
    const { native, invoke, notify } = services;
    const getUser = services.getUser ?? (() => null);
    const players = services.players ?? PRO_EQUIPMENT_PLAYERS;
    const createStudio = services.createStudio ?? createEquipmentShare;
    const state = {
        visible: false,
        loading: false,
        opening: false,
        readNumber: 0,
        loaded: false,
        expanded: false,
        equipment: emptyEquipment(),
        inventory: null,
        peripherals: null,
        desktopPreview: null,
        trainingPreferences: null,
        issues: [],
        error: "",
        dirty: new Set(),
        saving: new Set(),
        failed: new Set(),
        libraryStarted: false,
        libraryUpdating: false,
        destroyed: false,
    };
    let accountId = null;
    let store = null;
    let studio = null;
    // Every redraw below replaces controls; none lands between a press and its release.
    const redraws = createRedrawHold(host);

    function userId() {
        const id = getUser()?.id;
        return typeof id === "number" || typeof id === "string" ? String(id) : "";
    }

    // The image library of the signed-in account; a new account gets a new one.
    function library() {
        const id = userId();
        if (!store || id !== accountId) {
            store?.destroy();
            accountId = id;
            store = createEquipmentImageStore({
                catalog: EQUIPMENT_CATALOG,
                accountId: id,
                indexedDBImpl: databaseFactory(),
                onChange: () => refreshPictures(),
            });
            state.libraryStarted = false;
        }
        return store;
    }

    function databaseFactory() {
        try {
            return window.indexedDB ?? null;
        } catch {
            return null;
        }
    }

    function picture(category) {
        const resolved = library().resolve(category, state.equipment[category]);
        return resolved && !state.failed.has(resolved.src) ? resolved : null;
    }

    function view() {
        return {
            native,
            loading: state.loading,
            opening: state.opening,
            library: { updating: state.libraryUpdating },
            error: state.error,
            issues: state.issues,
            equipment: state.equipment,
            dirty: state.dirty,
            saving: state.saving,
            failed: state.failed,
            expanded: state.expanded,
            players: Array.isArray(players) ? players : [],
            matches: matchPlayers(state.equipment, players),
            picture,
            options: (category) => library().getOptions(category),
            choices: (category) => detectedChoices(category, state.inventory, state.peripherals),
        };
    }

    const render = redraws.hold(() => {
        if (state.destroyed) {
            return;
        }
        const kept = keepInteraction(host);
        host.innerHTML = pageMarkup(view());
        restoreInteraction(host, kept);
    });

    function cardElement(category) {
        return host.querySelector(`.equipment-card[data-category="${category}"]`);
    }

    // Redraws the parts of one card that depend on its name, leaving its input alone.
    const refreshCard = redraws.hold((category) => {
        const element = cardElement(category);
        if (!element) {
            return;
        }
        const parts = cardParts(view(), category);
        for (const [part, markup] of Object.entries(parts)) {
            const target = element.querySelector(`[data-part="${part}"]`);
            if (target) {
                target.innerHTML = markup;
            }
        }
    });

    const refreshMatches = redraws.hold(() => {
        const section = host.querySelector('[data-part="matches"]');
        if (section) {
            section.innerHTML = matchesMarkup(view());
        }
    });

    const refreshPictures = redraws.hold(() => {
        if (state.destroyed) {
            return;
        }
        const current = view();
        for (const category of CATEGORY_KEYS) {
            const element = cardElement(category);
            const pictureTarget = element?.querySelector('[data-part="picture"]');
            if (pictureTarget) {
                pictureTarget.innerHTML = pictureMarkup(current, category);
            }
            const photoTarget = element?.querySelector('[data-part="photo"]');
            if (photoTarget && !photoTarget.contains(host.ownerDocument.activeElement)) {
                photoTarget.innerHTML = photoMarkup(current, category);
            }
        }
        const button = host.querySelector("#equipment-library");
        if (button) {
            button.disabled = state.libraryUpdating;
            button.textContent = t(state.libraryUpdating ? TEXTS.libraryUpdating : TEXTS.libraryUpdate);
        }
    });

    function prepareAll() {
        const current = library();
        return Promise.allSettled(CATEGORY_KEYS.filter((category) => state.equipment[category] !== "")
            .map((category) => current.prepare(category, state.equipment[category])));
    }

    async function startLibrary() {
        const current = library();
        state.libraryStarted = true;
        try {
            await current.load();
            await prepareAll();
            await current.update();
            await prepareAll();
        } catch {
            // The library keeps what it has; a failed start says nothing.
        }
    }

    async function updateLibrary() {
        if (!native || state.libraryUpdating) {
            return;
        }
        const current = library();
        state.libraryUpdating = true;
        state.failed.clear();
        refreshPictures();
        let ok = false;
        try {
            await current.update({ force: true });
            ok = !current.getStatus().offline;
        } catch {
            ok = false;
        }
        await prepareAll();
        state.libraryUpdating = false;
        if (state.destroyed || current !== store) {
            return;
        }
        refreshPictures();
        notify(ok ? TEXTS.libraryUpdated : TEXTS.libraryOffline);
    }

    async function read() {
        if (!state.visible || state.loading || !native || state.destroyed) {
            return;
        }
        state.loading = true;
        state.error = "";
        const number = ++state.readNumber;
        render();
        const calls = [COMMANDS.peripherals, COMMANDS.inventory, COMMANDS.preview, COMMANDS.training];
        const [peripherals, inventory, preview, training]
            = await Promise.allSettled(calls.map((name) => Promise.resolve().then(() => invoke(name))));
        if (state.destroyed || number !== state.readNumber) {
            return;
        }
        state.peripherals = settledValue(peripherals, normalizePeripherals);
        state.inventory = settledValue(inventory, normalizeDeviceInventory);
        state.desktopPreview = settledValue(preview, normalizeDesktopPreview);
        state.trainingPreferences = training.status === "fulfilled" ? training.value : null;
        state.issues = [...(state.peripherals?.issues ?? [])];
        if (peripherals.status !== "fulfilled") {
            state.error = TEXTS.scanFailed;
        }
        if (!state.inventory) {
            state.issues.push(TEXTS.noInventory);
        }
        const detected = detectedEquipment(state.inventory, state.peripherals);
        for (const category of CATEGORY_KEYS) {
            if (!state.dirty.has(category)) {
                state.equipment[category] = safeText(detected[category]);
            }
        }
        state.loading = false;
        state.loaded = true;
        render();
        prepareAll();
    }

    function studioInstance() {
        studio ??= createStudio({ invoke, notify, locale: getLocale() });
        return studio;
    }

    async function openCard(button) {
        if (!native || state.opening || state.destroyed) {
            return;
        }
        state.opening = true;
        button.disabled = true;
        const number = state.readNumber;
        try {
            const preferences = await invoke(COMMANDS.training);
            if (number === state.readNumber) {
                state.trainingPreferences = preferences;
            }
        } catch {
            // The earlier reading stays.
        }
        state.opening = false;
        if (state.destroyed) {
            return;
        }
        const trigger = host.querySelector("#equipment-card") ?? button;
        trigger.disabled = false;
        if (!state.visible || number !== state.readNumber) {
            return;
        }
        studioInstance().open({
            inventory: state.inventory,
            desktopPreview: state.desktopPreview,
            peripherals: state.peripherals,
            equipment: { ...state.equipment },
            user: getUser(),
            trainingPreferences: state.trainingPreferences,
            trigger,
            locale: getLocale(),
        });
    }

    function setName(category, name) {
        state.equipment[category] = safeText(name);
        state.dirty.add(category);
        refreshCard(category);
        refreshMatches();
        library().prepare(category, state.equipment[category]).catch(() => {});
    }

    async function changePhoto(category, change, successText) {
        const current = library();
        state.saving.add(category);
        refreshCard(category);
        try {
            await change(current);
            if (current === store) {
                notify(current.getStatus().persistent ? successText : TEXTS.photoMemoryOnly);
            }
        } catch (error) {
            if (error?.code !== "CANCELLED") {
                notify(PHOTO_FAILURES[error?.code] ?? PHOTO_FAILED);
            }
        } finally {
            state.saving.delete(category);
            if (!state.destroyed) {
                refreshCard(category);
            }
        }
    }

    function photoChosen(input) {
        const category = input.dataset.file;
        const file = input.files?.[0];
        input.value = "";
        if (file) {
            const name = state.equipment[category];
            changePhoto(category, (current) => current.setPhoto(category, name, file), TEXTS.photoSaved);
        }
    }

    function onClick(event) {
        const button = event.target.closest?.("button");
        if (!button || button.disabled || !host.contains(button)) {
            return;
        }
        const { id } = button;
        if (id === "equipment-refresh") {
            read();
        } else if (id === "equipment-card") {
            openCard(button);
        } else if (id === "equipment-library") {
            updateLibrary();
        } else if (id === "equipment-more") {
            state.expanded = !state.expanded;
            refreshMatches();
            host.querySelector("#equipment-more")?.focus({ preventScroll: true });
        } else if (id.startsWith("equipment-photo-")) {
            host.querySelector(`input[data-file="${button.id.slice("equipment-photo-".length)}"]`)?.click();
        } else if (id.startsWith("equipment-restore-")) {
            const category = id.slice("equipment-restore-".length);
            const name = state.equipment[category];
            changePhoto(category, (current) => current.removePhoto(category, name), TEXTS.photoRestored);
        }
    }

    function onInput(event) {
        const category = event.target.dataset?.input;
        if (CATEGORY_KEYS.includes(category)) {
            state.expanded = false;
            setName(category, event.target.value);
        }
    }

    function onChange(event) {
        const target = event.target;
        if (target.dataset?.file && CATEGORY_KEYS.includes(target.dataset.file)) {
            photoChosen(target);
            return;
        }
        const category = target.dataset?.chooser;
        if (!CATEGORY_KEYS.includes(category)) {
            return;
        }
        const choice = detectedChoices(category, state.inventory, state.peripherals)[Number(target.value)];
        if (target.value !== "" && choice) {
            setName(category, choice.name);
            const input = host.querySelector(`#equipment-input-${category}`);
            if (input) {
                input.value = state.equipment[category];
            }
        }
    }

    // A picture that does not load gives way to the silhouette, a portrait to the player's initial.
    function onError(event) {
        const image = event.target;
        if (image?.tagName !== "IMG" || !host.contains(image)) {
            return;
        }
        state.failed.add(image.getAttribute("src"));
        if (image.hasAttribute("data-portrait")) {
            refreshMatches();
        } else {
            refreshPictures();
        }
    }

    host.addEventListener("click", onClick);
    host.addEventListener("input", onInput);
    host.addEventListener("change", onChange);
    host.addEventListener("error", onError, true);
    const stopLocale = onLocaleChange((locale) => {
        studio?.setLocale(locale);
        if (state.visible) {
            render();
        }
    });

    function setVisible(flag) {
        if (state.destroyed) {
            return;
        }
        state.visible = flag === true;
        if (!state.visible) {
            studio?.close();
            return;
        }
        render();
        if (native && !state.libraryStarted) {
            startLibrary();
        }
        if (state.loaded) {
            prepareAll();
        } else {
            read();
        }
    }

    function destroy() {
        if (state.destroyed) {
            return;
        }
        state.destroyed = true;
        state.readNumber += 1;
        stopLocale();
        redraws.stop();
        host.removeEventListener("click", onClick);
        host.removeEventListener("input", onInput);
        host.removeEventListener("change", onChange);
        host.removeEventListener("error", onError, true);
        studio?.destroy();
        store?.destroy();
        studio = null;
        store = null;
        state.equipment = emptyEquipment();
        state.inventory = state.peripherals = state.desktopPreview = state.trainingPreferences = null;
        state.dirty.clear();
        state.saving.clear();
        state.failed.clear();
        host.replaceChildren();
    }

    return { render, setVisible, destroy };
}
