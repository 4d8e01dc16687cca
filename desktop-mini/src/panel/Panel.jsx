import {BrandMark} from "../look/BrandMark.jsx";

// The panel's frame: it holds the assistant state (its first state request is what tells the native
// side the panel's page is ready) and shows the last failed command in a banner.
export function Panel({mini}) {
    return (
        <main className="panel">
            <header className="panel-header">
                <BrandMark />
                <h1 className="panel-title">点位速查</h1>
            </header>
            {mini.error && (
                <p className="panel-error" role="alert">
                    {mini.error}
                </p>
            )}
        </main>
    );
}
