// Module hooks of the page tests: .jsx files are compiled with esbuild as the page build does, and
// "@kavrion/deployment" resolves to the deployment module the client build generated.
import {existsSync} from "node:fs";
import {readFile} from "node:fs/promises";
import path from "node:path";
import {fileURLToPath, pathToFileURL} from "node:url";
import {transform} from "esbuild";

const root = fileURLToPath(new URL("../../../", import.meta.url));
const generated = path.join(process.env.KAVRION_GENERATED_UI || path.join(root, "build/test/generated/src-ui"), "deployment.js");
const deploymentUrl = pathToFileURL(existsSync(generated) ? generated : path.join(root, "src-ui/deployment.js")).href;

export async function resolve(specifier, context, nextResolve) {
    if (specifier === "@kavrion/deployment") {
        return { url: deploymentUrl, shortCircuit: true };
    }
    return nextResolve(specifier, context);
}

export async function load(url, context, nextLoad) {
    if (!url.startsWith("file:") || !url.split("?")[0].endsWith(".jsx")) {
        return nextLoad(url, context);
    }
    const source = await readFile(fileURLToPath(url), "utf8");
    const {code} = await transform(source, { loader: "jsx", jsx: "automatic", format: "esm", sourcefile: url });
    return { format: "module", source: code, shortCircuit: true };
}
