// The brand mark: a tall slanted bar and a short block beside its foot, filled in the current colour.
export function BrandMark() {
    return (
        <svg className="brand-mark" viewBox="0 0 30 34" aria-hidden="true" focusable="false">
            <path d="M8.2 0h9.6L9.6 34H0z" />
            <path d="M20.2 15.6H30L25.9 34h-9.8z" />
        </svg>
    );
}
