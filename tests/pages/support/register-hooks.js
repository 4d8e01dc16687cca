// Loaded with `node --import` before the page tests. The pages import "./deployment.js", which the
// build writes again from its deployment values; the packer lays the generated folder over src-ui,
// and these hooks do the same for the tests. KAVRION_GENERATED_UI names another generated folder.
import {register} from "node:module";
import path from "node:path";
import {fileURLToPath, pathToFileURL} from "node:url";

const root = fileURLToPath(new URL("../../../", import.meta.url));
const generated = process.env.KAVRION_GENERATED_UI || path.join(root, "build/test/generated/src-ui");

register("./page-module-hooks.js", import.meta.url, {
    data: {
        sourceUrl: pathToFileURL(path.join(root, "src-ui") + path.sep).href,
        generatedUrl: pathToFileURL(path.resolve(generated) + path.sep).href,
        localisationUrl: pathToFileURL(path.join(root, "src-ui", "i18n", "i18n.js")).href,
        recorderUrl: new URL("./recording-i18n.js", import.meta.url).href,
    },
});
