// One resource sample of a performance run as the analysis uses it, and the byte sizes the diagnostics
// pages show. A sample's fields outside their ranges become null; a sample without a usable time is
// dropped whole.
import {t} from "../i18n/i18n.js";
import "../i18n/i18n-diagnostics-messages.js";
import {cutText, finite, isPlainObject, textList} from "./diagnostics-values.js";

export const GIB = 1024 ** 3;
const MIB = 1024 ** 2;
const UNREAD = "未读取";

const DRIVE_LABEL = "系统盘";
const DRIVE_LABEL_LENGTH = 40;
const PLAN_NAME_LENGTH = 100;
const ISSUE_LENGTH = 220;
const ISSUE_COUNT = 8;

const percent = (value) => finite(value, 0, 100);

// "1.0 GB" from one GiB on, else whole MiB as "512 MB"; "未读取" for what is no size.
export function formatBytes(value) {
    const bytes = finite(value);
    if (bytes === null) {
        return t(UNREAD);
    }
    return bytes >= GIB ? `${(bytes / GIB).toFixed(1)} GB` : `${Math.round(bytes / MIB)} MB`;
}

function systemDrive(raw) {
    if (!isPlainObject(raw)) {
        return null;
    }
    const totalBytes = finite(raw.totalBytes, 1);
    const freeBytes = totalBytes === null ? null : finite(raw.freeBytes, 0, totalBytes);
    if (freeBytes === null) {
        return null;
    }
    const label = typeof raw.label === "string" && raw.label !== "" ? raw.label : DRIVE_LABEL;
    return { label: cutText(label, DRIVE_LABEL_LENGTH), totalBytes, freeBytes };
}

function power(raw) {
    if (!isPlainObject(raw)) {
        return null;
    }
    const text = (value) => (typeof value === "string" ? value : "");
    return {
        schemeId: text(raw.schemeId).toLowerCase(),
        schemeName: cutText(text(raw.schemeName), PLAN_NAME_LENGTH),
        onAc: typeof raw.onAc === "boolean" ? raw.onAc : null,
    };
}

export function normalizeDiagnosticSample(raw) {
    if (!isPlainObject(raw)) {
        return null;
    }
    const timestampMs = finite(raw.timestampMs);
    if (timestampMs === null) {
        return null;
    }
    const memoryTotalBytes = finite(raw.memoryTotalBytes, 1);
    const memoryAvailableBytes = finite(raw.memoryAvailableBytes, 0, memoryTotalBytes ?? 0);
    const memoryKnown = memoryTotalBytes !== null && memoryAvailableBytes !== null;
    return {
        timestampMs,
        cpuPercent: percent(raw.cpuPercent),
        memoryTotalBytes,
        memoryAvailableBytes,
        memoryPercent: memoryKnown ? (1 - memoryAvailableBytes / memoryTotalBytes) * 100 : null,
        commitPercent: percent(raw.commitPercent),
        pagesInputPerSec: finite(raw.pagesInputPerSec),
        diskLatencyMs: finite(raw.diskLatencyMs),
        diskQueueLength: finite(raw.diskQueueLength),
        systemDrive: systemDrive(raw.systemDrive),
        power: power(raw.power),
        issues: textList(raw.issues, ISSUE_LENGTH, ISSUE_COUNT),
    };
}
