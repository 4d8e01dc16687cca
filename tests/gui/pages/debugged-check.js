// Has a call answered and another refused, says so in its title, which the engine's remote debugging server lists, and
// reports what it received.
const bridge = window.__KAVRION__;
const results = {};
try {
  results.echo = await bridge.invoke("echo_back", { text: "answered" });
  await bridge.invoke("refuse_me", {});
} catch (error) {
  results.refused = error;
}
document.title = "calls answered";
await bridge.invoke("report", { results });
