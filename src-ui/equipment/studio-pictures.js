// The studio's pictures for one opening: the default cover (loaded once per studio and kept), a picked
// avatar or cover, the account avatar and the desktop wallpaper. A newer job of the same kind, or a
// closed dialog, drops an older job's result.
import {accountAvatarAddress, loadImage, redrawImage, sanitizeEquipmentImage} from "./equipment-media.js";
import {normalizeEquipmentCardModel} from "./equipment-model.js";

// Relative to the page, as every picture path of the main window's modules.
const DEFAULT_COVER = "assets/sage.webp";
const STATUS_LIMIT = 130;
const TEXTS = Object.freeze({
    processing: "正在处理图片",
    pictureDone: "图片已更新，仅用于本次名片",
    pictureFailed: "图片无法读取，请换一张",
    wallpaperFailed: "个人壁纸暂时无法显示，已使用默认封面。",
    avatarFailed: "账号头像暂时无法读取，可以点击头像更换。",
});

// hooks: isCurrent(session), refresh(session) after a change of the editor, update(session) after a
// change of the status or the save button, scheduleDraw(session) after a change of the card alone.
export function studioPictures(studio, { isCurrent, refresh, update, scheduleDraw }) {
    function loadDefaultCover(session) {
        if (studio.defaultCover || studio.defaultCoverLoad) {
            return;
        }
        studio.defaultCoverLoad = loadImage(DEFAULT_COVER).then((image) => {
            studio.defaultCover = image;
            if (isCurrent(session)) {
                scheduleDraw(session);
            }
        }, () => {}).finally(() => {
            studio.defaultCoverLoad = null;
        });
    }

    // Runs one picture job of a kind; a newer job of the same kind or a closed dialog drops its result.
    async function pictureJob(session, kind, work, failureText) {
        const request = ++session.requests[kind];
        session.mediaBusy += 1;
        update(session);
        const stale = () => !isCurrent(session) || session.requests[kind] !== request;
        try {
            const dataUrl = await work();
            const image = await loadImage(dataUrl);
            if (stale()) {
                return;
            }
            session.fields[`${kind}DataUrl`] = dataUrl;
            session.images[kind] = image;
            if (kind === "cover") {
                session.fields.showWallpaper = false;
            }
            if (failureText === null) {
                session.status = TEXTS.pictureDone;
            }
        } catch (error) {
            if (!stale()) {
                const text = typeof error?.message === "string" && error.message !== "" ? error.message : "";
                session.status = failureText ?? (text.slice(0, STATUS_LIMIT) || TEXTS.pictureFailed);
            }
        } finally {
            session.mediaBusy -= 1;
            if (isCurrent(session)) {
                refresh(session);
            }
        }
    }

    function choosePicture(session, kind, file) {
        session.status = TEXTS.processing;
        pictureJob(session, kind, () => sanitizeEquipmentImage(file, kind), null);
    }

    function loadAccountAvatar(session, user) {
        const address = accountAvatarAddress(user?.avatar);
        if (address) {
            pictureJob(session, "avatar", async () => redrawImage(await loadImage(address, { anonymous: true }), "avatar"),
                TEXTS.avatarFailed);
        }
    }

    function clearPicture(session, kind) {
        session.requests[kind] += 1;
        session.fields[`${kind}DataUrl`] = null;
        session.images[kind] = null;
        if (kind === "cover") {
            session.fields.showWallpaper = false;
        }
        refresh(session);
    }

    function showWallpaper(session, on) {
        session.fields.showWallpaper = on;
        refresh(session);
        if (!on || session.images.wallpaper) {
            return;
        }
        const { dataUrl } = normalizeEquipmentCardModel(session.fields).wallpaper;
        loadImage(dataUrl ?? "").then((image) => {
            if (isCurrent(session)) {
                session.images.wallpaper = image;
                refresh(session);
            }
        }, () => {
            if (isCurrent(session)) {
                session.fields.showWallpaper = false;
                session.status = TEXTS.wallpaperFailed;
                refresh(session);
            }
        });
    }

    return { loadDefaultCover, choosePicture, loadAccountAvatar, clearPicture, showWallpaper };
}
