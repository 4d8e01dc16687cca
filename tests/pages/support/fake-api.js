// A stand-in for the page's API client whose replies the test settles by hand, request by request,
// and a storage in memory whose reads and writes can be made to fail.

export function fakeApi() {
    const pending = [];
    const api = {
        calls: [],
        request(request) {
            api.calls.push(request);
            return new Promise((resolve, reject) => pending.push({ path: request.path, resolve, reject }));
        },
        // Settles the oldest open request of that path and lets the store act on it.
        async reply(path, data) {
            take(path).resolve(data);
            await settled();
        },
        async fail(path, error = new Error("连接失败 请稍后重试")) {
            take(path).reject(error);
            await settled();
        },
        paths: () => api.calls.map((call) => call.path),
        open: () => pending.map((entry) => entry.path),
    };
    function take(path) {
        const index = pending.findIndex((entry) => entry.path === path);
        if (index < 0) {
            throw new Error(`no open request for ${path}`);
        }
        return pending.splice(index, 1)[0];
    }
    return api;
}

// Enough turns of the job queue for a store to apply a settled reply and finish its load.
export function settled() {
    return new Promise((resolve) => setImmediate(resolve));
}

export function memoryStorage(initial = {}) {
    const values = new Map(Object.entries(initial).map(([key, value]) => [key, JSON.stringify(value)]));
    return {
        failWrites: false,
        writes: [],
        read(key, fallback) {
            return values.has(key) ? JSON.parse(values.get(key)) : fallback;
        },
        write(key, value) {
            this.writes.push(key);
            if (this.failWrites) {
                return false;
            }
            values.set(key, JSON.stringify(value));
            return true;
        },
        value(key) {
            return values.has(key) ? JSON.parse(values.get(key)) : undefined;
        },
    };
}
