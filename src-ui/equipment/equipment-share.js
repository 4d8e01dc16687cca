// The equipment card: its model and renderer, and the studio, a modal dialog in which the user edits
// the card over a live half-size preview and saves the full-size picture through the native side.
// One studio per page; everything but the default cover and the shared peripherals read is per opening.
import {createRedrawHold} from "../common/redraw-hold.js";
import {onLocaleChange} from "../i18n/i18n.js";
import {equipmentCardLabel, normalizeEquipmentLocale} from "./equipment-labels.js";
import {
    CATEGORIES,
    createEquipmentCardModel,
    deviceDisplayName,
    displayModelName,
    EQUIPMENT_CARD_WIDTH,
    LIMITS,
    MODEL_NOT_ENTERED,
    MODEL_UNKNOWN,
    normalizeEquipmentCardModel,
    normalizePeripherals,
} from "./equipment-model.js";
import {edpiText, renderEquipmentCard} from "./equipment-render.js";
import {linkStudioSheet, wrapTab} from "./studio-dialog.js";
import {
    captionMarkup,
    dialogMarkup,
    editorMarkup,
    edpiLine,
    footerMarkup,
    headerMarkup,
    nicknameInitial,
    PREVIEW_SIZE,
} from "./studio-markup.js";
import {deviceChoosers, readPeripherals} from "./studio-peripherals.js";
import {studioPictures} from "./studio-pictures.js";

export {EQUIPMENT_CARD_HEIGHT, EQUIPMENT_CARD_WIDTH} from "./equipment-model.js";
export {
    createEquipmentCardModel,
    deviceDisplayName,
    normalizeEquipmentCardModel,
    normalizePeripherals,
} from "./equipment-model.js";
export {equipmentCardLabel, normalizeEquipmentLocale} from "./equipment-labels.js";
export {renderEquipmentCard} from "./equipment-render.js";
export {sanitizeEquipmentImage} from "./equipment-media.js";

const TEXTS = Object.freeze({
    initial: "名片仅在本机生成",
    noDevice: "至少选择一件想展示的设备",
    noModel: "填写型号，或隐藏未识别的设备",
    choosePlace: "请选择图片保存位置",
    saved: "名片已保存，可以发送给朋友。",
    savedToast: "装备名片已保存",
    cancelled: "已取消保存",
    saveFailed: "图片暂时未能保存，请重试。",
    previewFailed: "图片预览暂不可用，请重新打开。",
});

function rootTheme() {
    return window.document.documentElement.getAttribute("data-theme") === "light" ? "light" : "dark";
}

// The first message that keeps the card from being saved, or null.
function validationMessage(model) {
    const shown = CATEGORIES.filter((category) => model[category.showField]);
    if (shown.length === 0) {
        return TEXTS.noDevice;
    }
    const missing = shown.some((category) => [MODEL_NOT_ENTERED, MODEL_UNKNOWN].includes(model[category.nameField]));
    return missing ? TEXTS.noModel : null;
}

export function createEquipmentShare({ invoke, notify, locale } = {}) {
    const studio = {
        uiLocale: normalizeEquipmentLocale(locale ?? window.document.documentElement.lang),
        destroyed: false,
        openNumber: 0,
        peripherals: null,
        pendingRead: null,
        defaultCover: null,
        defaultCoverLoad: null,
        session: null,
    };
    linkStudioSheet();

    const L = (key, variables) => equipmentCardLabel(key, studio.uiLocale, variables);
    const isCurrent = (session) => studio.session === session && session.number === studio.openNumber;

    function cardInput(session) {
        const cardLocale = session.cardLocale === "auto" ? studio.uiLocale : session.cardLocale;
        return { ...session.fields, locale: cardLocale };
    }

    function cardImages(session, model) {
        return {
            avatarImage: model.avatarDataUrl ? session.images.avatar : null,
            coverImage: model.coverDataUrl ? session.images.cover : null,
            wallpaperImage: model.showWallpaper ? session.images.wallpaper : null,
            defaultCoverImage: studio.defaultCover,
        };
    }

    function view(session) {
        const model = normalizeEquipmentCardModel(cardInput(session));
        const validation = validationMessage(model);
        const waitingWallpaper = model.showWallpaper && !session.images.wallpaper;
        return {
            L,
            model,
            fields: session.fields,
            cardLocale: session.cardLocale,
            saving: session.saving,
            readState: session.readState,
            issues: studio.peripherals?.issues ?? [],
            choosers: deviceChoosers(studio, session, L),
            wallpaperReady: model.wallpaper.status === "ready",
            edpi: model.dpi !== null && model.sensitivity !== null ? edpiText(model.dpi, model.sensitivity) : null,
            statusText: validation ? L(validation) : L(session.status),
            canSave: !session.saving && session.mediaBusy === 0 && validation === null && !waitingWallpaper,
        };
    }

    // Rebuilds the dialog's texts and editor, keeping both scroll positions, the focused control with
    // its selection, and the status.
    function rebuild(session) {
        const { dialog } = session;
        const editor = dialog.querySelector("[data-editor]");
        const body = dialog.querySelector("[data-body]");
        const scroll = [editor.scrollTop, body.scrollTop];
        const focused = dialog.contains(window.document.activeElement) ? window.document.activeElement : null;
        const focusKey = focused?.dataset.key ?? null;
        const selection = focused && typeof focused.selectionStart === "number"
            ? [focused.selectionStart, focused.selectionEnd] : null;
        const openDetails = [...editor.querySelectorAll("details[open]")].map((details) => details.dataset.key);
        const current = view(session);
        dialog.querySelector("[data-header]").innerHTML = headerMarkup(current);
        editor.innerHTML = editorMarkup(current);
        dialog.querySelector("[data-caption]").innerHTML = captionMarkup(current);
        dialog.querySelector("[data-footer]").innerHTML = footerMarkup(current);
        dialog.querySelector("[data-preview]").setAttribute("aria-label", L("装备名片实时预览"));
        dialog.querySelector("[data-preview-error]").textContent = L(TEXTS.previewFailed);
        for (const key of openDetails) {
            editor.querySelector(`details[data-key="${key}"]`)?.setAttribute("open", "");
        }
        [editor.scrollTop, body.scrollTop] = scroll;
        const again = focusKey ? dialog.querySelector(`[data-key="${focusKey}"]`) : null;
        if (again && !again.disabled) {
            again.focus();
            if (selection) {
                again.setSelectionRange?.(...selection);
            }
        }
        scheduleDraw(session);
    }

    // A rebuild replaces the switches and buttons: one that falls between a press and its release
    // waits for the release.
    function refresh(session) {
        session.rebuild(session);
    }

    // The parts that follow typing, without rebuilding the control being typed into.
    function update(session) {
        const current = view(session);
        const { dialog } = session;
        dialog.querySelector("[data-status]").textContent = current.statusText;
        dialog.querySelector("[data-action='save']").disabled = !current.canSave;
        dialog.querySelector("[data-edpi]").textContent = edpiLine(current);
        const initial = dialog.querySelector("[data-avatar-initial]");
        if (initial) {
            initial.textContent = nicknameInitial(session.fields.nickname);
        }
        scheduleDraw(session);
    }

    function draw(session) {
        const canvas = session.dialog.querySelector("[data-preview]");
        const failure = session.dialog.querySelector("[data-preview-error]");
        try {
            const input = cardInput(session);
            renderEquipmentCard(canvas, input, {
                width: PREVIEW_SIZE.width, ...cardImages(session, normalizeEquipmentCardModel(input)),
            });
            failure.hidden = true;
        } catch {
            failure.hidden = false;
        }
    }

    function scheduleDraw(session) {
        if (session.frame !== null) {
            return;
        }
        session.frame = window.requestAnimationFrame(() => {
            session.frame = null;
            if (isCurrent(session)) {
                draw(session);
            }
        });
    }

    const pictures = studioPictures(studio, { isCurrent, refresh, update, scheduleDraw });

    async function save(session) {
        const current = view(session);
        if (!isCurrent(session) || !current.canSave) {
            return;
        }
        session.saving = true;
        session.status = TEXTS.choosePlace;
        refresh(session);
        const canvas = window.document.createElement("canvas");
        try {
            const input = cardInput(session);
            renderEquipmentCard(canvas, input, {
                width: EQUIPMENT_CARD_WIDTH, ...cardImages(session, normalizeEquipmentCardModel(input)),
            });
            const dataUrl = canvas.toDataURL("image/png");
            const reply = await invoke("diagnostics_save_equipment_card", { dataUrl });
            if (isCurrent(session)) {
                const saved = reply?.saved === true;
                session.status = saved ? TEXTS.saved : TEXTS.cancelled;
                if (saved) {
                    notify?.(L(TEXTS.savedToast));
                }
            }
        } catch {
            session.status = TEXTS.saveFailed;
        } finally {
            canvas.width = 1;
            canvas.height = 1;
            session.saving = false;
            if (isCurrent(session)) {
                refresh(session);
            }
        }
    }

    function onInput(session, target) {
        const field = target.dataset.field;
        if (!field || field === "cardLocale") {
            return;
        }
        const limit = field === "nickname" ? LIMITS.nickname : LIMITS.name;
        session.fields[field] = ["dpi", "sensitivity"].includes(field) ? target.value : target.value.slice(0, limit);
        session.dirty.add(field);
        update(session);
    }

    function choose(session, target) {
        const category = CATEGORIES.find(({ id }) => id === target.dataset.chooser);
        const candidate = deviceChoosers(studio, session, L)[category.id]?.[Number(target.value)];
        if (!candidate) {
            return;
        }
        session.fields[category.nameField]
            = candidate.display ? displayModelName(candidate.display) : deviceDisplayName(candidate.device);
        session.dirty.add(category.nameField);
        refresh(session);
    }

    function onChange(session, target) {
        if (target.dataset.file) {
            const file = target.files?.[0];
            target.value = "";
            if (file) {
                pictures.choosePicture(session, target.dataset.file, file);
            }
        } else if (target.dataset.chooser) {
            choose(session, target);
        } else if (target.dataset.field === "cardLocale") {
            session.cardLocale = target.value;
            refresh(session);
        } else if (target.dataset.check === "showWallpaper") {
            pictures.showWallpaper(session, target.checked);
        } else if (target.dataset.check) {
            session.fields[target.dataset.check] = target.checked;
            refresh(session);
        }
    }

    const ACTIONS = Object.freeze({
        close: () => close(),
        save: (session) => save(session),
        avatar: (session) => session.dialog.querySelector("[data-file='avatar']").click(),
        cover: (session) => session.dialog.querySelector("[data-file='cover']").click(),
        "default-cover": (session) => pictures.clearPicture(session, "cover"),
        initial: (session) => pictures.clearPicture(session, "avatar"),
    });

    function onClick(session, event) {
        const toggle = event.target.closest("[data-toggle]");
        if (toggle) {
            session.fields[toggle.dataset.toggle] = session.fields[toggle.dataset.toggle] === false;
            refresh(session);
            return;
        }
        const action = event.target.closest("[data-action]")?.dataset.action;
        if (action && !session.saving) {
            ACTIONS[action]?.(session);
        }
    }

    function onKeydown(session, event) {
        if (event.key === "Escape") {
            event.preventDefault();
            close();
        } else if (event.key === "Tab") {
            wrapTab(session.dialog, event);
        }
    }

    function buildDialog(session) {
        const dialog = window.document.createElement("dialog");
        dialog.className = "equipment-studio";
        dialog.setAttribute("aria-labelledby", "equipment-studio-title");
        session.dialog = dialog;
        session.redraws = createRedrawHold(dialog);
        session.rebuild = session.redraws.hold(rebuild);
        dialog.innerHTML = dialogMarkup(view(session));
        dialog.addEventListener("input", (event) => onInput(session, event.target));
        dialog.addEventListener("change", (event) => onChange(session, event.target));
        dialog.addEventListener("click", (event) => onClick(session, event));
        dialog.addEventListener("keydown", (event) => onKeydown(session, event));
        dialog.addEventListener("submit", (event) => event.preventDefault());
        dialog.addEventListener("cancel", (event) => {
            event.preventDefault();
            close();
        });
        return dialog;
    }

    function watchPage(session) {
        const root = window.document.documentElement;
        const observer = new window.MutationObserver((records) => {
            const theme = rootTheme();
            if (session.fields.theme !== theme) {
                session.fields.theme = theme;
                scheduleDraw(session);
            }
            if (records.some((record) => record.attributeName === "lang")) {
                setLocale(root.lang);
            }
        });
        observer.observe(root, { attributes: true, attributeFilter: ["data-theme", "lang"] });
        session.unwatch.push(() => observer.disconnect(), onLocaleChange((language) => setLocale(language)));
    }

    async function open(options = {}) {
        if (studio.destroyed || studio.session) {
            return;
        }
        const session = {
            number: ++studio.openNumber,
            dialog: null,
            redraws: null,
            rebuild: null,
            trigger: options.trigger ?? null,
            cardLocale: "auto",
            inventory: options.inventory ?? null,
            fields: null,
            dirty: new Set(),
            saving: false,
            readState: "idle",
            status: TEXTS.initial,
            images: { avatar: null, cover: null, wallpaper: null },
            mediaBusy: 0,
            requests: { avatar: 0, cover: 0 },
            frame: null,
            unwatch: [],
        };
        studio.session = session;
        await linkStudioSheet();
        if (!isCurrent(session)) {
            return;
        }
        const given = typeof options.locale === "string" && options.locale !== "" ? options.locale : null;
        studio.uiLocale = normalizeEquipmentLocale(given ?? window.document.documentElement.lang);
        if (options.peripherals) {
            studio.peripherals = normalizePeripherals(options.peripherals);
        }
        session.fields = createEquipmentCardModel({
            ...options, peripherals: studio.peripherals, theme: rootTheme(), locale: studio.uiLocale,
        });
        const equipment = options.equipment ?? {};
        for (const category of CATEGORIES) {
            if (typeof equipment[category.id] === "string") {
                session.dirty.add(category.nameField);
            }
        }
        window.document.body.append(buildDialog(session));
        session.dialog.showModal();
        session.dialog.querySelector("[data-action='close']").focus();
        watchPage(session);
        pictures.loadDefaultCover(session);
        readPeripherals(studio, session, { invoke, isCurrent, refresh });
        pictures.loadAccountAvatar(session, options.user);
        refresh(session);
    }

    function close() {
        const session = studio.session;
        if (!session || session.saving) {
            return;
        }
        studio.openNumber += 1;
        studio.session = null;
        if (session.frame !== null) {
            window.cancelAnimationFrame(session.frame);
        }
        session.unwatch.forEach((stop) => stop());
        session.redraws?.stop();
        if (session.dialog) {
            session.dialog.close();
            session.dialog.remove();
        }
        session.trigger?.focus?.();
    }

    function setLocale(value) {
        const next = normalizeEquipmentLocale(value);
        if (next === studio.uiLocale) {
            return;
        }
        studio.uiLocale = next;
        if (studio.session?.dialog) {
            refresh(studio.session);
        }
    }

    function destroy() {
        if (studio.session) {
            studio.session.saving = false;
        }
        close();
        studio.destroyed = true;
        studio.peripherals = null;
        studio.pendingRead = null;
    }

    return { open, close, destroy, setLocale };
}
