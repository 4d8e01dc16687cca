// Tries to take the main window to the http form of the application's origin, then reports whether
// the page is still the one it was.
const before = location.href;
location.href = "http://oriel.localhost/";
await new Promise((resolve) => setTimeout(resolve, 1000));
await window.__KAVRION__.invoke("report", { results: { stayed: location.href === before } });
