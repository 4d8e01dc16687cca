import {useEffect, useRef} from "react";

// The panel's keys on the whole page: Escape closes the panel unless something on the page took it
// first; Ctrl+F (or the Windows key with F) never reaches the web view and, while the list shows,
// goes to the search field.
export function usePanelKeys({mini, browsing, searchRef}) {
    const current = useRef({ mini, browsing });
    current.current = { mini, browsing };
    useEffect(() => {
        const onKeyDown = (event) => {
            if (event.key === "Escape") {
                if (!event.defaultPrevented) {
                    current.current.mini.action("mini_close_panel");
                }
                return;
            }
            if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === "f") {
                event.preventDefault();
                if (current.current.browsing) {
                    searchRef.current?.focus();
                    searchRef.current?.select();
                }
            }
        };
        window.addEventListener("keydown", onKeyDown);
        return () => window.removeEventListener("keydown", onKeyDown);
    }, [searchRef]);
}
