// The preview's offline store: copies kept in memory, with the sizes a real copy would roughly have
// and its download paced like one, so that the pages show their whole save flow in a plain browser.
import {isLineupImageAddress} from "./site.js";

export const LIMIT_BYTES = 536870912;
export const STEP_IMAGE_BYTES = 72000;
export const PREVIEW_IMAGE_BYTES = 40000;
export const DETAIL_BYTES = 1500;
export const PROGRESS_INTERVAL_MS = 160;
const IMAGE_LIMIT = 40;
const IMAGE_TYPE = "image/webp";
const ORIGIN_ORDER = ["card", "favorite", "manual"];

export const OFFLINE_TEXTS = Object.freeze({
    withdrawn: "这个点位已下线，已删除本机副本",
    unreachable: "步骤图暂时无法下载，请检查网络后重试",
    unrecognised: "点位详情格式无法识别",
    failed: "离线保存失败，请重试",
    noImage: "这张步骤图没有保存到本机",
    brokenImage: "离线图片已损坏，请重新保存",
});

const higherOrigin = (a, b) => (ORIGIN_ORDER.indexOf(a) >= ORIGIN_ORDER.indexOf(b) ? a : b);
const text = (lineup, key) => (typeof lineup[key] === "string" ? lineup[key] : "");

// The step images worth keeping (the first 40 elements, image kind or none, on the service's
// media addresses) and, only when there is none, the preview image.
function imagesOf(lineup) {
    const steps = [];
    const images = Array.isArray(lineup.images) ? lineup.images.slice(0, IMAGE_LIMIT) : [];
    images.forEach((image, index) => {
        const isImage = image !== null && typeof image === "object" && (image.kind === undefined || image.kind === "image");
        if (isImage && isLineupImageAddress(image.url)) {
            steps.push({ index, url: image.url });
        }
    });
    const preview = steps.length === 0 && isLineupImageAddress(lineup.previewImage) ? lineup.previewImage : null;
    return { steps, preview };
}

function entryOf(lineup, id, origin, images, now) {
    const site = text(lineup, "site");
    const contentType = text(lineup, "contentType");
    const steps = images.steps.map(({index}) => ({ index, bytes: STEP_IMAGE_BYTES, mime: IMAGE_TYPE }));
    const preview = images.preview ? { index: 0, bytes: PREVIEW_IMAGE_BYTES, mime: IMAGE_TYPE } : null;
    return {
        id,
        origin,
        title: text(lineup, "title"),
        mapId: text(lineup, "mapId"),
        agentId: text(lineup, "agentId"),
        abilityId: text(lineup, "abilityId"),
        side: text(lineup, "side"),
        ...(site ? { site } : {}),
        contentType: contentType === "smoke" || contentType === "wallbang" ? contentType : "utility",
        updatedAtIso: text(lineup, "updatedAtIso"),
        images: steps,
        ...(preview ? { preview } : {}),
        bytes: steps.length * STEP_IMAGE_BYTES + (preview ? PREVIEW_IMAGE_BYTES : 0) + DETAIL_BYTES,
        detailBytes: DETAIL_BYTES,
        savedAt: now,
        openedAt: now,
    };
}

export function createPreviewOffline({win, events, fetch, wait, now}) {
    const copies = new Map(); // lineup id -> { entry, lineup, images }

    const totalBytes = () => [...copies.values()].reduce((sum, copy) => sum + copy.entry.bytes, 0);
    const send = (lineupId, state, own = {}) =>
        events.emit("mini:offline", { lineupId, state, ...own, count: copies.size, queued: 0, totalBytes: totalBytes() });
    const status = () => ({
        available: true,
        entries: [...copies.values()].map((copy) => structuredClone(copy.entry)).sort((a, b) => b.savedAt - a.savedAt),
        queue: [],
        active: null,
        totalBytes: totalBytes(),
        limitBytes: LIMIT_BYTES,
    });

    async function fetchLineup(lineupId) {
        const address = new URL(`/api/lineups/${lineupId}`, win.location.origin);
        const response = await fetch(address, { credentials: "omit", headers: { accept: "application/json" } });
        if (response.status === 404) {
            copies.delete(lineupId);
            throw OFFLINE_TEXTS.withdrawn;
        }
        if (!response.ok) {
            throw OFFLINE_TEXTS.unreachable;
        }
        const lineup = (await response.json().catch(() => null))?.lineup;
        if (lineup === null || typeof lineup !== "object" || lineup.id !== lineupId) {
            throw OFFLINE_TEXTS.unrecognised;
        }
        return lineup;
    }

    async function download(lineupId, origin) {
        send(lineupId, "queued");
        const lineup = await fetchLineup(lineupId);
        const images = imagesOf(lineup);
        const total = images.steps.length + (images.preview ? 1 : 0);
        for (let done = 1; done <= total; ++done) {
            await wait(PROGRESS_INTERVAL_MS);
            send(lineupId, "downloading", { done, total });
        }
        const kept = copies.get(lineupId)?.entry.origin ?? origin;
        const copy = { entry: entryOf(lineup, lineupId, higherOrigin(origin, kept), images, now()), lineup, images };
        copies.set(lineupId, copy);
        return copy;
    }

    // Resolves with the stored copy, or sends "failed" and rejects with the failure's text.
    async function save(lineupId, origin = "manual", repair = false) {
        const stored = repair ? null : copies.get(lineupId);
        try {
            if (stored) {
                stored.entry.origin = higherOrigin(origin, stored.entry.origin);
            }
            const copy = stored ?? (await download(lineupId, origin));
            send(lineupId, "ready", { entry: copy.entry });
            return copy;
        } catch (failure) {
            const error = typeof failure === "string" ? failure : OFFLINE_TEXTS.failed;
            send(lineupId, "failed", { error });
            throw error;
        }
    }

    function startSave(lineupId, origin, repair) {
        save(lineupId, origin, repair).catch(() => {});
    }

    function remove(lineupId, condition = () => true) {
        const copy = copies.get(lineupId);
        if (copy && condition(copy.entry)) {
            copies.delete(lineupId);
            send(lineupId, "removed");
        }
        return status();
    }

    async function readImage(args) {
        const images = copies.get(args?.lineupId)?.images;
        const index = args?.index ?? null;
        const address = index === null ? images?.preview : images?.steps.find((step) => step.index === index)?.url;
        if (!address) {
            throw OFFLINE_TEXTS.noImage;
        }
        try {
            const response = await fetch(address);
            if (!response.ok) {
                throw new Error(`status ${response.status}`);
            }
            return await response.arrayBuffer();
        } catch {
            throw OFFLINE_TEXTS.brokenImage;
        }
    }

    return {
        has: (lineupId) => copies.has(lineupId),
        startSave,
        commands: {
            offline_status: status,
            offline_save(args) {
                const answer = status();
                startSave(args?.lineupId, args?.origin ?? "manual", args?.repair === true);
                return answer;
            },
            offline_remove: (args) => remove(args?.lineupId),
            offline_unfavorite: (args) => remove(args?.lineupId, (entry) => entry.origin === "favorite"),
            offline_clear() {
                copies.clear();
                send(0, "reset");
                return status();
            },
            offline_cancel: status,
            offline_reconcile: status,
            async offline_read_detail(args) {
                const copy = copies.get(args?.lineupId) ?? (await save(args?.lineupId, "card"));
                return structuredClone({ entry: copy.entry, lineup: copy.lineup });
            },
            offline_read_image: readImage,
        },
    };
}
