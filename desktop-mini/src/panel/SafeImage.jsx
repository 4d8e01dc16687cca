import {useState} from "react";
import {safeMediaUrl} from "../data/media.js";
import {Icon} from "../look/Icon.jsx";

// A service picture: only addresses the media rule lets through, tried in order; an icon stands in
// when none is left. It loads lazily unless eager and fades in once loaded.
export function SafeImage({sources, alt = "", icon = "image", eager = false, className = ""}) {
    const addresses = sources.map(safeMediaUrl).filter((address) => address !== "");
    const key = addresses.join(" ");
    const [state, setState] = useState({ key, tried: 0, loaded: false });
    const current = state.key === key ? state : { key, tried: 0, loaded: false };
    const address = addresses[current.tried];
    if (!address) {
        return (
            <span className={`safe-image is-missing ${className}`} role={alt ? "img" : undefined} aria-label={alt || undefined}>
                <Icon name={icon} size={20} />
            </span>
        );
    }
    return (
        <img
            className={`safe-image${current.loaded ? " is-loaded" : ""} ${className}`}
            src={address}
            alt={alt}
            loading={eager ? "eager" : "lazy"}
            decoding="async"
            draggable="false"
            onLoad={() => setState({ ...current, loaded: true })}
            onError={() => setState({ ...current, tried: current.tried + 1, loaded: false })}
        />
    );
}
