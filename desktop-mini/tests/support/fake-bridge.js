// A stand-in for the client's script bridge, installed as window.__KAVRION__: it records every
// command, answers each one as the test scripted it, and delivers events to its subscribers the
// way the client does (the handler gets { event, payload }).
import "./dom.js";

function createFakeBridge() {
    const answers = new Map();
    const subscribers = new Map();
    let held = null;

    const fake = {
        calls: [],
        ended: [],
        // answer(args) gives the reply; a thrown value or a rejected promise is the rejection.
        answer(name, answer) {
            answers.set(name, answer);
        },
        invoke(name, args) {
            fake.calls.push({ name, args });
            const answer = answers.get(name);
            return Promise.resolve().then(() => (answer ? answer(args) : null));
        },
        listen(event, handler) {
            const subscribe = () => {
                const handlers = subscribers.get(event) ?? new Set();
                subscribers.set(event, handlers);
                handlers.add(handler);
                return () => {
                    handlers.delete(handler);
                    fake.ended.push(event);
                };
            };
            return held ? held.promise.then(subscribe) : Promise.resolve(subscribe());
        },
        emit(event, payload) {
            for (const handler of [...(subscribers.get(event) ?? [])]) {
                handler({ event, payload });
            }
        },
        subscriberCount: (event) => subscribers.get(event)?.size ?? 0,
        // Keeps new subscriptions pending until the returned function is called.
        holdSubscriptions() {
            let release;
            held = { promise: new Promise((resolve) => (release = resolve)) };
            return () => {
                held = null;
                release();
            };
        },
        reset() {
            answers.clear();
            fake.calls.length = 0;
            fake.ended.length = 0;
        },
        commandNames: () => fake.calls.map((call) => call.name),
    };
    return fake;
}

export const bridge = createFakeBridge();

window.__KAVRION__ = Object.freeze({
    invoke: (name, args) => bridge.invoke(name, args),
    listen: (event, handler) => bridge.listen(event, handler),
});
