// A frameless window's page: reports that it painted, moves and resizes its window from its drag
// area and grip, and runs the window words it is sent.
const bridge = window.__KAVRION__;
const act = (action) => bridge.invoke("window_action", { action }).catch(() => {});

document.getElementById("drag").addEventListener("mousedown", (event) => {
  if (event.button === 0) act("drag");
});
document.getElementById("grip").addEventListener("mousedown", (event) => {
  if (event.button === 0) act("resize-se");
});
await bridge.listen("fixture-action", (event) => act(event.payload.action));
// A hidden web view paints no frames, so "ready" cannot wait for an animation frame.
act("ready");
