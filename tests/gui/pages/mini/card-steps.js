// Hands every page turn the native side asks of the card back to the test, once it listens.
const bridge = window.__KAVRION__;
bridge.listen("mini:card-step", (event) => bridge.invoke("card_step_seen", { step: event.payload }))
    .then(() => bridge.invoke("card_page_ready", {}));
