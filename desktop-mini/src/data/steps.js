// The tutorial steps of a lineup detail, and the role a step's description names.
import {imageUrls, safeMediaUrl} from "./media.js";

const FILE_NAMED_IMAGE = /\.(?:png|jpe?g|webp|gif|avif)$/i;
const FILE_NAMED_VIDEO = /\.(?:mp4|webm|mov|m4v)$/i;
export const PREVIEW_STEP_ID = "preview";
export const PREVIEW_STEP_TITLE = "点位预览";
const VIDEO_TITLE = "视频演示";
const IMAGE_TITLE_PREFIX = "步骤 ";

function titleOf(name, fileNamed, fallback) {
    const trimmed = typeof name === "string" ? name.trim() : "";
    return trimmed === "" || fileNamed.test(trimmed) ? fallback : name;
}

function imageStep(id, title, description, address, thumbnail) {
    const {url, previewUrl, thumbnailUrl} = imageUrls(address, thumbnail);
    return { id, kind: "image", url, previewUrl, thumbnailUrl, title, description };
}

export function previewStep(detail) {
    return imageStep(PREVIEW_STEP_ID, PREVIEW_STEP_TITLE, "", detail.previewImage);
}

export function videoStep(video) {
    return {
        id: video.id || "video",
        kind: "video",
        url: video.url,
        previewUrl: video.url,
        thumbnailUrl: safeMediaUrl(video.thumbnailUrl),
        title: titleOf(video.name, FILE_NAMED_VIDEO, VIDEO_TITLE),
        description: video.description,
    };
}

// Image steps in the detail's order (or its preview image when it has none), then its video.
export function buildSteps(detail) {
    const steps = detail.images.map((image, position) =>
        imageStep(
            image.id || `image-${position}`,
            titleOf(image.name, FILE_NAMED_IMAGE, IMAGE_TITLE_PREFIX + (position + 1)),
            image.description,
            image.url,
            image.thumbnailUrl,
        ));
    if (steps.length === 0 && detail.previewImage) {
        steps.push(previewStep(detail));
    }
    if (detail.video?.url) {
        steps.push(videoStep(detail.video));
    }
    return steps;
}

const ROLES = ["站位", "瞄点", "投掷", "效果", "场景"];
const SYNONYMS = new Map([
    ["站位图", "站位"],
    ["描点图", "瞄点"],
    ["瞄点图", "瞄点"],
    ["描点", "瞄点"],
    ["操作步骤", "投掷"],
    ["效果图", "效果"],
    ["补充说明", "场景"],
]);
const LABELS = new Map([["效果", "落点"]]);
const LEADING_TAG = /^\s*(?:【\s*([^\s】]{1,6})\s*】|\[\s*([^\s\]]{1,6})\s*\])/u;
const LEADING_MARK = /^[:：·、-]\s*/u;
const SEE_PICTURE = new Set(["如图", "看图", "见图", "如图所示", "按图", "照图"]);
const FILLER = /[\s，。,.!！~～、…]/gu;

function roleOf(tag) {
    if (ROLES.includes(tag)) {
        return tag;
    }
    return SYNONYMS.get(tag) ?? null;
}

// { role, label, text }: the role a leading tag names (null without one) and the text after it; a
// text that only says "see the picture" is empty.
export function parseStepText(description) {
    const source = typeof description === "string" ? description : "";
    const tag = LEADING_TAG.exec(source);
    const role = tag ? roleOf(tag[1] ?? tag[2]) : null;
    let text = role ? source.slice(tag[0].length).trim().replace(LEADING_MARK, "") : source.trim();
    if (SEE_PICTURE.has(text.replace(FILLER, ""))) {
        text = "";
    }
    return { role, label: role ? (LABELS.get(role) ?? role) : "", text };
}
