// The native side's workspace events as one controller hears them: only those naming its workspace,
// and none from a view older than one it has already heard from, so the late events of a replaced
// view cannot undo what its successor reported.

/**
 * Registers one handler per reaction. Returns `registered`, which settles once every registration has
 * (failed registrations are ignored), and `stop`, which ends those made so far; one that completes
 * after `stop` is ended at once.
 * @param {object} feed id, listen (the bridge's), state (the controller's: disposed, generation),
 *     reactions (event name → handler of the accepted payload)
 */
export function followWorkspaceEvents({id, listen, state, reactions}) {
    const unsubscribes = [];
    let stopped = false;

    function accepts(payload) {
        if (state.disposed || payload?.id !== id) {
            return false;
        }
        if (Number.isSafeInteger(payload.generation)) {
            if (payload.generation < state.generation) {
                return false;
            }
            state.generation = payload.generation;
        }
        return true;
    }

    const end = (unsubscribe) => {
        try {
            unsubscribe();
        } catch {
            // The bridge forgets the handlers of a closed page by itself.
        }
    };

    function subscribe(name) {
        const handler = (event) => {
            if (accepts(event?.payload)) {
                reactions[name](event.payload);
            }
        };
        return Promise.resolve()
            .then(() => listen(name, handler))
            .then((unsubscribe) => {
                if (typeof unsubscribe !== "function") {
                    return;
                }
                if (stopped) {
                    end(unsubscribe);
                } else {
                    unsubscribes.push(unsubscribe);
                }
            })
            .catch(() => {});
    }

    return {
        registered: Promise.all(Object.keys(reactions).map(subscribe)),
        stop() {
            stopped = true;
            unsubscribes.splice(0).forEach(end);
        },
    };
}
