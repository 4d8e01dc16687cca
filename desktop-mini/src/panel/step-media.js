// Which address a step's picture is shown from, and the step the card opens on.
import {mediaFallbackUrl} from "../data/media.js";
import {IMAGE_FAILED} from "../offline/use-offline-images.js";

const hasStored = (step) => step.offline !== undefined;

// The stored copy's object address once it is read, nothing while it is being read, else the
// service's address (`previewUrl` on the stage, `url` in the enlarged view).
export function stepAddress(step, images, which) {
    if (hasStored(step)) {
        const stored = images[step.offline];
        if (stored === undefined) {
            return { address: "", waiting: true, stored: false };
        }
        if (stored !== IMAGE_FAILED) {
            return { address: stored.url, waiting: false, stored: true };
        }
    }
    return { address: step[which] || step.url, waiting: false, stored: false };
}

// The addresses tried in turn: the first, then its fallback once. A stored picture that fails falls
// back to the service's full address instead.
export function addressChain(step, images, which) {
    const first = stepAddress(step, images, which);
    if (first.waiting) {
        return null;
    }
    if (first.stored) {
        return [first.address, step.url, mediaFallbackUrl(step.url)].filter(Boolean);
    }
    return [first.address, mediaFallbackUrl(first.address)].filter(Boolean);
}

// The card counts only image steps: the image steps up to and including the current one, less one.
export function pinStep(steps, current) {
    const images = steps.slice(0, current + 1).filter((step) => step.kind === "image").length;
    return Math.max(0, images - 1);
}

export const stepNumber = (position) => String(position + 1).padStart(2, "0");
