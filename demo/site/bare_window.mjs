// The client's page modules look at their window when they load: a bare one, with no stored language,
// starts their catalogue in its source language. Imported before them.
globalThis.window = {
    document: { documentElement: { setAttribute() {} } },
    localStorage: { getItem: () => null },
    addEventListener() {},
};
