// Builds the assistant's pages for the front-end folder the client packs: one script and one style
// sheet with fixed names, so that the pages and the packer name the same files on every build.
import path from "node:path";
import {fileURLToPath} from "node:url";
import react from "@vitejs/plugin-react";
import {defineConfig} from "vite";
import {stagingDir} from "./scripts/build-folders.js";

const here = path.dirname(fileURLToPath(import.meta.url));

// The deployment values come from the module the client build generates from its own settings; a
// build outside it takes the checked-in placeholders.
const deploymentModule = process.env.KAVRION_DEPLOYMENT_MODULE || path.join(here, "../src-ui/deployment.js");

// The smoke-test page is the main window's page in smoke-test mode and stays empty: no style sheet.
const bareSmokePage = {
    name: "kavrion-bare-smoke-page",
    enforce: "post",
    generateBundle(_, bundle) {
        const page = bundle["native-smoke.html"];
        page.source = String(page.source).replace(/\s*<link rel="stylesheet"[^>]*>/g, "");
    },
};

export default defineConfig({
    root: here,
    base: "/mini/",
    logLevel: "warn",
    plugins: [react(), bareSmokePage],
    resolve: {
        alias: { "@kavrion/deployment": path.resolve(deploymentModule) },
    },
    build: {
        outDir: stagingDir,
        emptyOutDir: true,
        cssCodeSplit: false,
        modulePreload: false,
        reportCompressedSize: false,
        rolldownOptions: {
            input: {
                index: path.join(here, "index.html"),
                "native-smoke": path.join(here, "native-smoke.html"),
            },
            output: {
                entryFileNames: "assets/mini.js",
                assetFileNames: "assets/mini[extname]",
            },
        },
    },
});
