// Makes 1,000 calls that do nothing, one after another, through whichever channel the page has:
// the client's bridge, or a bare script message handler that answers at once. The native side
// times the gaps between their arrivals: each is one whole round trip.
const calls = 1000;
const bridge = window.__KAVRION__;
const bare = window.webkit.messageHandlers.bare;
const call = bridge
  ? (name, args) => bridge.invoke(name, args)
  : (name, args) => bare.postMessage(JSON.stringify({ cmd: name, args }));

await call("loaded", {});
for (let i = 0; i <= calls; i++) await call("noop", {});
await call("report", {});
