// Puts the built pages in place. A file whose bytes changed is written to a temporary of this process,
// flushed and renamed over the old one; an unchanged file is left as it is, its time too, so that the
// other builds do not pack it again; a file the build no longer makes is removed. A reader sees the old
// file or the new one, never a missing or half-written one. Links in the folder are never followed:
// one where a page goes is replaced by the page, the others are left.
import {closeSync, fsyncSync, lstatSync, mkdirSync, openSync, readFileSync, renameSync, rmSync, unlinkSync,
        writeSync} from "node:fs";
import path from "node:path";
import {pathToFileURL} from "node:url";
import {installDir, regularFiles, stagingDir} from "./build-folders.js";

const TEMPORARY = /^\..+\.(\d+)\.tmp$/;

function readIfRegular(file) {
    try {
        return lstatSync(file).isFile() ? readFileSync(file) : null;
    } catch (error) {
        if (error.code === "ENOENT") {
            return null;
        }
        throw error;
    }
}

function replace(target, bytes) {
    mkdirSync(path.dirname(target), { recursive: true });
    const temporary = path.join(path.dirname(target), `.${path.basename(target)}.${process.pid}.tmp`);
    try {
        const fd = openSync(temporary, "wx", 0o644);
        try {
            writeSync(fd, bytes);
            fsyncSync(fd);
        } finally {
            closeSync(fd);
        }
        renameSync(temporary, target);
    } catch (error) {
        rmSync(temporary, { force: true });
        throw error;
    }
}

function writerIsRunning(pid) {
    try {
        process.kill(pid, 0);
        return true;
    } catch (error) {
        return error.code === "EPERM";
    }
}

// Another build's temporary stays while its writer runs.
function isOtherWritersTemporary(name) {
    const match = TEMPORARY.exec(path.basename(name));
    return match !== null && writerIsRunning(Number(match[1]));
}

export function installPages(from, to) {
    const built = regularFiles(from);
    for (const name of built) {
        const bytes = readFileSync(path.join(from, name));
        const target = path.join(to, name);
        const installed = readIfRegular(target);
        if (!installed || !installed.equals(bytes)) {
            replace(target, bytes);
        }
    }
    const current = new Set(built);
    for (const name of regularFiles(to)) {
        if (!current.has(name) && !isOtherWritersTemporary(name)) {
            unlinkSync(path.join(to, name));
        }
    }
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
    installPages(stagingDir, installDir);
}
