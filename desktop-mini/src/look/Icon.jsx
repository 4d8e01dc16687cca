import {createElement} from "react";
import {ICONS} from "./icons.js";

const DEFAULT_SIZE = 18;

// One line icon, stroked in the current text colour.
export function Icon({name, size = DEFAULT_SIZE, className}) {
    return (
        <svg
            className={className ? `icon ${className}` : "icon"}
            width={size}
            height={size}
            viewBox="0 0 24 24"
            fill="none"
            stroke="currentColor"
            strokeWidth="1.65"
            strokeLinecap="round"
            strokeLinejoin="round"
            aria-hidden="true"
            focusable="false"
        >
            {ICONS[name].map(([element, attributes], index) => createElement(element, { key: index, ...attributes }))}
        </svg>
    );
}
