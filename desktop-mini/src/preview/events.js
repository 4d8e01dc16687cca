// The preview's own event table. Every listener gets a deep copy of the payload, so that no listener
// can change the substitutes' state or another listener's copy.
export function createEventTable() {
    const listeners = new Map();
    return {
        listen(name, handler) {
            const handlers = listeners.get(name) ?? new Set();
            listeners.set(name, handlers);
            const entry = (payload) => handler(payload);
            handlers.add(entry);
            return () => handlers.delete(entry);
        },
        emit(name, payload) {
            for (const handler of [...(listeners.get(name) ?? [])]) {
                handler(structuredClone(payload));
            }
        },
    };
}
