import {useEffect, useState} from "react";

const SAVING_KEYS = new Set(["ArrowLeft", "ArrowRight", "Home", "End", "PageUp", "PageDown"]);
const percent = (opacity) => Math.round(opacity * 100);

// The ball's opacity: moving the slider only changes the shown value; it is saved when the pointer
// or a moving key is released on it.
export function OpacitySlider({opacity, onSave}) {
    const [shown, setShown] = useState(percent(opacity));
    useEffect(() => setShown(percent(opacity)), [opacity]);
    const commit = () => {
        if (shown !== percent(opacity)) {
            onSave(shown / 100);
        }
    };
    return (
        <div className="opacity-row">
            <label className="opacity-label" htmlFor="ball-opacity">
                不透明度<output>{`${shown}%`}</output>
            </label>
            <input
                id="ball-opacity"
                type="range"
                min="35"
                max="100"
                step="1"
                value={shown}
                style={{ "--fill": `${((shown - 35) / 65) * 100}%` }}
                onChange={(event) => setShown(Number(event.target.value))}
                onPointerUp={commit}
                onKeyUp={(event) => SAVING_KEYS.has(event.key) && commit()}
            />
            <span className="opacity-ends"><span>更轻盈</span><span>更清晰</span></span>
        </div>
    );
}
