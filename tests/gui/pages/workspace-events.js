// Hands every workspace event this page receives back to the native side with the "seen" command,
// once it listens to all of them ("listening").
const bridge = window.__KAVRION__;
const events = [
  "workspace-navigation",
  "workspace-loaded",
  "workspace-login-required",
  "workspace-open-request",
  "workspace-navigation-blocked",
  "workspace-error",
  "desktop-quick-open",
];
for (const event of events)
  await bridge.listen(event, ({ payload }) => bridge.invoke("seen", { event, payload }));
await bridge.invoke("listening", {});
