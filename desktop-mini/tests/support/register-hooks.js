// Loaded with `node --import` before the page tests: JSX through esbuild, and the deployment values
// from the client build's generated module (the checked-in placeholders when there is no build).
import {register} from "node:module";

register("./module-hooks.js", import.meta.url);
