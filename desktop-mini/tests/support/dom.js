// A jsdom window on the application's page origin as the page's globals. Import it before React and
// before any page module; a test file that wants the native side installs the fake bridge first.
import {after} from "node:test";
import {JSDOM} from "jsdom";

export const PAGE_URL = "https://oriel.localhost/mini/index.html";

export const dom = new JSDOM('<!doctype html><html><body><div id="root"></div></body></html>', { url: PAGE_URL });

globalThis.window = dom.window;
globalThis.document = dom.window.document;
globalThis.navigator = dom.window.navigator;
globalThis.HTMLElement = dom.window.HTMLElement;
globalThis.Element = dom.window.Element;
globalThis.Node = dom.window.Node;
globalThis.IS_REACT_ACT_ENVIRONMENT = true;

// The window's own timers would keep the test process alive after the last test.
after(() => dom.window.close());
