// Module resolution for the diagnostics page's tests: the equipment card studio, which the page loads
// on first use, resolves to the recording stand-in of fixtures/fake-equipment-share.js.
const STUDIO = /\/equipment\/equipment-share\.js$/;

let fake;

export function initialize(data) {
    fake = data.fake;
}

export async function resolve(specifier, context, nextResolve) {
    if (STUDIO.test(specifier)) {
        return { url: fake, shortCircuit: true };
    }
    return nextResolve(specifier, context);
}
