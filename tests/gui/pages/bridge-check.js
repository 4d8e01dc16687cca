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
