// Where the pages are built, and where the client's packer takes them from. Every build of the client
// (the tests', the fuzz targets', the release) builds the pages in a folder of its own and then puts
// them in place file by file: builds side by side never empty the shared folder while another one's
// tests read from it.
import {readdirSync} from "node:fs";
import path from "node:path";
import {fileURLToPath} from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));

export const stagingDir = process.env.KAVRION_MINI_STAGING_DIR || path.join(here, "../dist");
export const installDir = path.join(here, "../../src-ui/mini");

// The regular files under `folder`, as paths relative to it; a missing folder has none.
export function regularFiles(folder, prefix = "") {
    let entries;
    try {
        entries = readdirSync(path.join(folder, prefix), { withFileTypes: true });
    } catch (error) {
        if (error.code === "ENOENT") {
            return [];
        }
        throw error;
    }
    return entries.flatMap((entry) => {
        const name = prefix + entry.name;
        if (entry.isDirectory()) {
            return regularFiles(folder, `${name}/`);
        }
        return entry.isFile() ? [name] : [];
    });
}
