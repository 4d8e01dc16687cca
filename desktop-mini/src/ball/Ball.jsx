import {useRef} from "react";
import {BrandMark} from "../look/BrandMark.jsx";

export const BALL_TITLE = "Kavrion · 点位速查";
export const BALL_LABEL = "Kavrion · 点位速查，点击展开，拖动调整位置";
// Straight-line distance in screen pixels a press must travel before it becomes a drag.
export const DRAG_THRESHOLD = 5;

const PRIMARY_BUTTON = 0;
const PRIMARY_HELD = 1;

// The floating ball: a click toggles the panel, a drag moves the window, a right click opens the
// assistant menu. Distances are measured on the screen, because the page itself moves with the
// window once the native drag has started. The press captures the pointer: a busy machine hands
// the page only the latest of the moves made meanwhile, which may already lie outside the small
// ball, and the drag must still start.
export function Ball({mini, preview}) {
    const {state, action} = mini;
    const press = useRef(null);
    const dragged = useRef(false);

    const onPointerDown = (event) => {
        if (event.button !== PRIMARY_BUTTON) {
            return;
        }
        press.current = { x: event.screenX, y: event.screenY };
        dragged.current = false;
        event.currentTarget.setPointerCapture(event.pointerId);
    };
    const onPointerMove = (event) => {
        const from = press.current;
        if (!from || dragged.current || (event.buttons & PRIMARY_HELD) === 0) {
            return;
        }
        if (Math.hypot(event.screenX - from.x, event.screenY - from.y) < DRAG_THRESHOLD) {
            return;
        }
        dragged.current = true;
        press.current = null;
        action("mini_start_drag");
    };
    const forgetPress = () => {
        press.current = null;
    };
    const onClick = () => {
        if (!dragged.current) {
            action("mini_toggle_panel");
        }
        dragged.current = false;
    };
    const onContextMenu = (event) => {
        event.preventDefault();
        action("mini_show_menu");
    };

    return (
        <div className="ball-stage">
            <button
                type="button"
                className={`ball ball-${state.settings.ballSize}`}
                style={{ "--ball-opacity": state.settings.opacity }}
                title={BALL_TITLE}
                aria-label={BALL_LABEL}
                onPointerDown={onPointerDown}
                onPointerMove={onPointerMove}
                onPointerUp={forgetPress}
                onPointerCancel={forgetPress}
                onClick={onClick}
                onContextMenu={onContextMenu}
            >
                <BrandMark />
            </button>
            {preview && <span className="ball-caption">{BALL_TITLE}</span>}
        </div>
    );
}
