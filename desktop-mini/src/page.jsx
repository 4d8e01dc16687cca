import {StrictMode} from "react";
import {createRoot} from "react-dom/client";
import {isNative} from "./bridge.js";
import {CardPage} from "./card/CardPage.jsx";
import {MiniApp} from "./MiniApp.jsx";
import {surfaceOf} from "./surface.js";

// Picks the surface from the page address, marks the document with it and renders it.
export function mountPage(rootElement, search) {
    const surface = surfaceOf(search);
    const {dataset} = rootElement.ownerDocument.documentElement;
    dataset.surface = surface;
    dataset.native = String(isNative);
    const root = createRoot(rootElement);
    root.render(<StrictMode>{surface === "card" ? <CardPage /> : <MiniApp surface={surface} />}</StrictMode>);
    return root;
}
