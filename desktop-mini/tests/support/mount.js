// Mounting the whole page for an address query, as the page's own entry does, in a fresh element.
import {act} from "@testing-library/react";
import {mountPage} from "../../src/page.jsx";

export function mountFor(search) {
    const host = document.createElement("div");
    document.body.append(host);
    let root;
    act(() => {
        root = mountPage(host, search);
    });
    return {
        host,
        unmount() {
            act(() => root.unmount());
            host.remove();
        },
    };
}

// Lets pending replies and effects run.
export const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));
