// Writes build-source.json beside the built pages: where they were built from and, per built file,
// its size and SHA-256. Fails when the build produced anything but one script and one style sheet
// under assets/, because the pages and the client's packer rely on exactly those two.
import {createHash} from "node:crypto";
import {readFileSync, writeFileSync} from "node:fs";
import path from "node:path";
import {regularFiles, stagingDir as outDir} from "./build-folders.js";

const RECORD = "build-source.json";

const files = regularFiles(outDir).filter((name) => name !== RECORD).sort();
const assets = files.filter((name) => name.startsWith("assets/"));
if (assets.length !== 2 || !assets.some((name) => name.endsWith(".js")) || !assets.some((name) => name.endsWith(".css"))) {
    console.error(`write-build-source: expected one script and one style sheet under assets/, found ${assets.join(", ")}`);
    process.exit(1);
}

const record = {
    source: "desktop-mini/dist",
    files: files.map((file) => {
        const bytes = readFileSync(path.join(outDir, file));
        return { file, bytes: bytes.length, sha256: createHash("sha256").update(bytes).digest("hex") };
    }),
};
writeFileSync(path.join(outDir, RECORD), `${JSON.stringify(record, null, 2)}\n`);
