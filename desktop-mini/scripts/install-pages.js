// Puts the built pages in place. A file whose bytes changed is written to a temporary of this process,
// flushed and renamed over the old one; an unchanged file is left as it is, its time too, so that the
// other builds do not pack it again; a file the build no longer makes is removed. A reader sees the old
// file or the new one, never a missing or half-written one. Links in the folder are never followed:
// one where a page goes is replaced by the page, one where a page's folder goes is refused, the others
// are left.
import {randomBytes} from "node:crypto";
import {closeSync, fsyncSync, lstatSync, mkdirSync, openSync, readFileSync, renameSync, unlinkSync,
        writeSync} from "node:fs";
import path from "node:path";
import {pathToFileURL} from "node:url";
import {installDir, regularFiles, stagingDir} from "./build-folders.js";

// ".<file>.<writer's pid>.<random part>.tmp"
const TEMPORARY = /^\..+\.(\d+)\.[0-9a-f]{16}\.tmp$/;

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

// Makes the folders below `to` down to the page's own, none of them through a link.
function makeFolders(to, name) {
    let folder = to;
    for (const part of path.dirname(name).split("/").filter((part) => part !== ".")) {
        folder = path.join(folder, part);
        try {
            mkdirSync(folder);
        } catch (error) {
            if (error.code !== "EEXIST") {
                throw error;
            }
        }
        if (!lstatSync(folder).isDirectory()) {
            throw new Error(`install-pages: ${folder} is not a folder`);
        }
    }
}

function writeAll(fd, bytes) {
    for (let offset = 0; offset < bytes.length;) {
        const written = writeSync(fd, bytes, offset, bytes.length - offset);
        if (written === 0) {
            throw new Error("install-pages: a write took none of the bytes");
        }
        offset += written;
    }
}

// The temporary is removed only once this process has made it: a file already at its name is another's.
function replace(target, bytes) {
    const temporary = path.join(path.dirname(target),
                                `.${path.basename(target)}.${process.pid}.${randomBytes(8).toString("hex")}.tmp`);
    const fd = openSync(temporary, "wx", 0o644);
    try {
        try {
            writeAll(fd, bytes);
            fsyncSync(fd);
        } finally {
            closeSync(fd);
        }
        renameSync(temporary, target);
    } catch (error) {
        unlinkSync(temporary);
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
    mkdirSync(to, { recursive: true });
    const built = regularFiles(from);
    for (const name of built) {
        const bytes = readFileSync(path.join(from, name));
        const target = path.join(to, name);
        makeFolders(to, name);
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
