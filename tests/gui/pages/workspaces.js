// Shows, moves and hides two workspace views through the bridge; after each step the native side
// looks at the views ("checkpoint") before the page goes on, then the page reports what it got.
const bridge = window.__KAVRION__;
const results = {};

async function settle(promise) {
  try {
    return { resolved: await promise };
  } catch (error) {
    return { rejected: error };
  }
}

const steps = [
  ["activateMaps", "activate_workspace",
    { id: "full-maps", bounds: { x: 20, y: 60, width: 500, height: 300 }, theme: "light" }],
  ["activateTools", "activate_workspace",
    { id: "full-tools", bounds: { x: 40, y: 80, width: 400, height: 250 }, theme: "dark" }],
  ["resizeTools", "resize_workspace", { bounds: { x: 40, y: 80, width: 320, height: 200 } }],
  ["hideAll", "hide_workspace", {}],
];
await bridge.invoke("checkpoint", { name: "loaded" });
for (const [name, command, args] of steps) {
  results[name] = await settle(bridge.invoke(command, args));
  await bridge.invoke("checkpoint", { name });
}
await bridge.invoke("report", { results });
