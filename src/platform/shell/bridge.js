// The bridge as the application's pages see it: window.__KAVRION__ with invoke(name, args) and
// listen(event, handler), and window.__KAVRION_DELIVER__, through which the native side delivers
// events. Injected at document start into the top frame of the application's own pages only, called
// with its window's settings: the frame key that begins every message (frames inside the page do
// not know it), and the largest call the native side takes with the text that refuses a larger one.
//
// Calls and answers travel as JSON text, except a reply of raw bytes, which the page receives as an
// array buffer; a rejection reaches the page as the plain text, and each
// event's payload is parsed only here, never placed into script text.
((settings) => {
    if (window.__KAVRION__ || !window.webkit || !window.webkit.messageHandlers
        || !window.webkit.messageHandlers.kavrion)
        return;
    const channel = window.webkit.messageHandlers.kavrion;
    // The native side counts a call's UTF-8 bytes: one to three for each UTF-16 unit, four for a
    // surrogate pair. Only a text between the two bounds needs counting.
    const isOversized = (text) => {
        const limit = settings.maxCallBytes;
        if (text.length > limit)
            return true;
        if (text.length * 3 <= limit)
            return false;
        let bytes = 0;
        for (let i = 0; i < text.length && bytes <= limit; ++i) {
            const unit = text.charCodeAt(i);
            if (unit < 0x80) {
                bytes += 1;
            } else if (unit < 0x800) {
                bytes += 2;
            } else if (unit >= 0xd800 && unit < 0xdc00 && (text.charCodeAt(i + 1) & 0xfc00) === 0xdc00) {
                bytes += 4;
                ++i;
            } else {
                bytes += 3;
            }
        }
        return bytes > limit;
    };
    // The native side sends a rejection's text as a JSON string, so that it arrives whole, NULs
    // included; anything else (the engine's own failures) is passed on as it is.
    const rejectionText = (error) => {
        const message = error && typeof error.message === "string" ? error.message : String(error);
        try {
            const text = JSON.parse(message);
            if (typeof text === "string")
                return text;
        } catch {
            // not one of ours
        }
        return message;
    };
    // A reply is JSON text, or raw bytes (an image) that the native side sends as one character per
    // byte and the page receives as an array buffer.
    const replyValue = (reply) => {
        if (typeof reply === "string")
            return JSON.parse(reply);
        const characters = String(reply.bytes);
        const bytes = new Uint8Array(characters.length);
        for (let i = 0; i < characters.length; ++i)
            bytes[i] = characters.charCodeAt(i);
        return bytes.buffer;
    };
    const handlers = new Map();
    let nextId = 1;
    const invoke = (cmd, args) => {
        let message;
        try {
            message = settings.frameKey + JSON.stringify({ cmd: String(cmd), args: args === undefined ? {} : args });
        } catch (error) {
            return Promise.reject(String(error && error.message ? error.message : error));
        }
        // Posting it would copy the whole of it into the native side before it could be refused.
        if (isOversized(message))
            return Promise.reject(settings.oversizedCallText);
        return channel.postMessage(message).then(replyValue, (error) => Promise.reject(rejectionText(error)));
    };
    const listen = async (event, handler) => {
        if (typeof handler !== "function")
            throw "handler must be a function";
        await invoke("plugin:event|listen", { event });
        const id = nextId++;
        if (!handlers.has(event))
            handlers.set(event, new Map());
        handlers.get(event).set(id, handler);
        return () => {
            const forEvent = handlers.get(event);
            if (!forEvent || !forEvent.delete(id))
                return;
            invoke("plugin:event|unlisten", { event, id }).catch(() => {});
        };
    };
    const deliver = (event, payloadText) => {
        const forEvent = handlers.get(event);
        if (!forEvent || forEvent.size === 0)
            return;
        const payload = JSON.parse(payloadText);
        for (const handler of Array.from(forEvent.values())) {
            try {
                handler({ event, payload });
            } catch (error) {
                console.error(error);
            }
        }
    };
    Object.defineProperty(window, "__KAVRION_DELIVER__", { value: deliver });
    Object.defineProperty(window, "__KAVRION__", { value: Object.freeze({ invoke, listen }) });
})
