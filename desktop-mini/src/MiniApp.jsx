import {isNative} from "./bridge.js";
import {Ball} from "./ball/Ball.jsx";
import {useMiniState} from "./mini-state.js";
import {Panel} from "./panel/Panel.jsx";

// The ball and the panel share the assistant state; the surface decides which one shows it.
export function MiniApp({surface}) {
    const mini = useMiniState();
    return surface === "ball" ? <Ball mini={mini} preview={!isNative} /> : <Panel mini={mini} />;
}
