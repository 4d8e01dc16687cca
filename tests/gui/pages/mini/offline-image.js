// Reads the stored preview of lineup 7 as the offline library does, and reports what arrived.
const bridge = window.__KAVRION__;
const report = (results) => bridge.invoke("report", { results });
bridge.invoke("offline_read_image", { lineupId: 7 }).then(
    (image) => report({
        arrayBuffer: image instanceof ArrayBuffer,
        length: image.byteLength,
        first: Array.from(new Uint8Array(image, 0, 4)),
        last: new Uint8Array(image)[image.byteLength - 1],
    }),
    (error) => report({ rejected: String(error) }));
