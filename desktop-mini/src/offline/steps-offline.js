// The steps of a stored copy, each marked with the stored image it is shown from.
import {normaliseDetail, isImageItem} from "../data/normalise.js";
import {buildSteps, previewStep, videoStep} from "../data/steps.js";

const SOURCE_IMAGE_LIMIT = 40;
export const PREVIEW_IMAGE = "preview";

// { detail, steps } or null when the stored lineup is not a valid detail of the entry's lineup.
export function stepsWithOffline(lineup, entry) {
    const detail = normaliseDetail(lineup);
    if (detail === null || detail.id !== entry?.id) {
        return null;
    }
    const storedImages = Array.isArray(entry.images) ? entry.images : [];
    const hasPreview = Boolean(entry.preview);
    if (storedImages.length === 0 && hasPreview && detail.previewImage) {
        const steps = [{ ...previewStep(detail), offline: PREVIEW_IMAGE }];
        if (detail.video?.url) {
            steps.push(videoStep(detail.video));
        }
        return { detail, steps };
    }
    // The stored indexes count every source image; the steps count only the valid ones.
    const sourcePositions = [];
    lineup.images.slice(0, SOURCE_IMAGE_LIMIT).forEach((item, position) => {
        if (isImageItem(item)) {
            sourcePositions.push(position);
        }
    });
    const stored = new Set(storedImages.map((image) => image.index));
    let imagePosition = 0;
    const steps = buildSteps(detail).map((step) => {
        if (step.kind !== "image") {
            return step;
        }
        if (detail.images.length === 0) {
            return hasPreview ? { ...step, offline: PREVIEW_IMAGE } : step;
        }
        const source = sourcePositions[imagePosition++];
        return stored.has(source) ? { ...step, offline: source } : step;
    });
    return { detail, steps };
}
