// Drives the native side through the bridge and reports what it saw with the "report" command.
const bridge = window.__KAVRION__;
const results = { hasBridge: Boolean(bridge) };
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function settle(promise) {
  try {
    return { resolved: await promise };
  } catch (error) {
    return { rejected: error };
  }
}

// Script that arrives at run time has no nonce or hash: the policy must stop it.
const injected = document.createElement("script");
injected.textContent = "window.injectedRan = true;";
document.head.append(injected);
const image = document.createElement("img");
image.setAttribute("onerror", "window.handlerRan = true");
image.src = "data:,not-an-image";
document.body.append(image);

results.echo = await settle(bridge.invoke("echo_back", { text: "汉字 \"quoted\" </script>", n: 1.5 }));
// Texts keep every character both ways, NUL included, and an oversized call is refused whole.
results.nulInName = await settle(bridge.invoke("echo_back\u0000", {}));
results.nulEchoed = await settle(bridge.invoke("echo_back", { text: "a\u0000b" }));
results.oversized = await settle(bridge.invoke("echo_back", { text: "x".repeat(32 * 1024 * 1024) }));
// Only what comes through the bridge is heard: a message posted around it, by the page itself or
// by a frame of the page (the bridge object is only given to the top frame), is refused.
const raw = async (channel, message) => {
  try {
    return { resolved: await channel.postMessage(message) };
  } catch (error) {
    return { rejected: error.message };
  }
};
results.aroundTheBridge = await raw(window.webkit.messageHandlers.kavrion, '{"cmd":"echo_back","args":{}}');
const frame = document.createElement("iframe");
document.body.append(frame);
results.frameHasBridge = Boolean(frame.contentWindow.__KAVRION__);
results.frameCall = await raw(
  frame.contentWindow.webkit.messageHandlers.kavrion, JSON.stringify({ cmd: "echo_back", args: { from: "frame" } }));
// An answer given on a worker, which keeps the call's last copy until the page has the answer.
results.fromWorker = await settle(bridge.invoke("answer_on_a_worker", {}));
await bridge.invoke("answer_seen", {});
results.fail = await settle(bridge.invoke("refuse_me", {}));
results.unknown = await settle(bridge.invoke("no_such_command", {}));
results.windowOpen = window.open("https://example.com/") === null;

const event = new Promise((resolve) => {
  bridge.listen("fixture-event", (received) => resolve(received.payload)).then(() => bridge.invoke("emit_back", {}));
});
results.event = await Promise.race([event, pause(5000).then(() => "no event")]);

localStorage.setItem("fixture", "kept");
results.storage = localStorage.getItem("fixture");
results.dialog = typeof document.createElement("dialog").showModal;

const before = location.href;
location.href = "https://example.com/";
await pause(500);
results.stayed = location.href === before;
results.injectedRan = Boolean(window.injectedRan);
results.handlerRan = Boolean(window.handlerRan);

await bridge.invoke("report", { results });
