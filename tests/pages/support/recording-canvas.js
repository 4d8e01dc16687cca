// A canvas for jsdom, which has none: its 2-D context logs every call, keeps the drawing state that
// the card uses, and measures every character as half the font's size wide.
const STATE = ["font", "fillStyle", "strokeStyle", "lineWidth", "textAlign", "textBaseline", "filter", "letterSpacing"];

export function fontSize(font) {
    return Number(/(\d+(?:\.\d+)?)px/.exec(font)?.[1] ?? 10);
}

export function recordingContext() {
    const calls = [];
    const stack = [];
    const state = { font: "10px sans-serif", fillStyle: "#000", strokeStyle: "#000", lineWidth: 1, textAlign: "start",
        textBaseline: "alphabetic", filter: "none", letterSpacing: "0px" };
    const context = {
        calls,
        // The texts drawn, with where and how.
        texts: () => calls.filter((call) => call.name === "fillText").map(({ args, state: drawn }) => ({
            text: args[0], x: args[1], y: args[2], ...drawn,
        })),
        measureText: (text) => ({ width: Array.from(text).length * fontSize(state.font) / 2 }),
        createLinearGradient: (...args) => {
            calls.push({ name: "createLinearGradient", args });
            return { addColorStop: (...stop) => calls.push({ name: "addColorStop", args: stop }) };
        },
        save: () => {
            stack.push({...state});
            calls.push({ name: "save", args: [] });
        },
        restore: () => {
            Object.assign(state, stack.pop());
            calls.push({ name: "restore", args: [] });
        },
    };
    for (const name of STATE) {
        Object.defineProperty(context, name, { get: () => state[name], set: (value) => { state[name] = value; } });
    }
    const methods = ["scale", "translate", "beginPath", "roundRect", "rect", "arc", "clip", "fill", "stroke",
        "fillRect", "moveTo", "lineTo", "fillText", "drawImage"];
    for (const name of methods) {
        context[name] = (...args) => calls.push({ name, args, state: {...state } });
    }
    context.depth = () => stack.length;
    return context;
}

// A canvas element stand-in whose context is a recording one (or none).
export function recordingCanvas({ withContext = true } = {}) {
    const context = withContext ? recordingContext() : null;
    return { width: 300, height: 150, context, getContext: (kind) => (kind === "2d" ? context : null) };
}
