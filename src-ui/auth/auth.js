// The account gate's controller: sign-in, registration in two steps, email verification, the
// forgotten-password request and the password reset, with the states in which a sign-in or a
// registration has to be confirmed again. The login session itself lives on the native side; this page
// never sees its cookie. Form values live in memory only, and the secrets among them are dropped as
// soon as a reply no longer needs them.
import {createAuthFlows, SECOND_MS, secondsUntil} from "./auth-flows.js";
import {createAuthPresentation} from "./auth-presentation.js";
import {authMarkup, countdownCaption, viewKey} from "./auth-view.js";
import {LEGACY_ORIGIN} from "../deployment.js";
import {onLocaleChange} from "../i18n/i18n.js";

const MODE_BUTTONS = Object.freeze(["login", "register", "verify", "forgot", "reset"]);
const SECRETS = Object.freeze(["password", "confirm", "code", "link"]);
const TEXT_FIELDS = Object.freeze(["nickname", "email", ...SECRETS]);

function blankValues() {
    return {
        nickname: "",
        email: "",
        password: "",
        confirm: "",
        code: "",
        link: "",
        terms: false,
        rememberSession: false
    };
}

export function createAuth(options = {}) {
    const state = {
        mode: "login",
        step: 1,
        busy: false,
        values: blankValues(),
        errors: {},
        notice: "",
        retrySession: false,
        registrationCheck: false,
        announce: null,
        capsField: null,
        revealed: {},
        countdownEnd: 0,
        nextCheckAt: 0,
        requestId: 0,
    };
    let host = null;
    let presentation = null;
    let ticker = null;
    let stopLocale = null;
    let shownView = "";

    const now = () => Date.now();
    const current = (id) => host !== null && id === state.requestId;

    function clearSecrets() {
        for (const name of SECRETS) {
            state.values[name] = "";
        }
        state.revealed = {};
    }

    function viewState() {
        return {
            ...state,
            motionOn: presentation?.motionOn() ?? true,
            countdown:
                { resend: secondsUntil(state.countdownEnd, now()), check: secondsUntil(state.nextCheckAt, now()) },
        };
    }

    function readForm() {
        for (const input of host?.querySelectorAll(".auth-card input[name]") ?? []) {
            if (input.type === "checkbox") {
                state.values[input.name] = input.checked;
            } else if (TEXT_FIELDS.includes(input.name)) {
                state.values[input.name] = input.value;
            }
        }
    }

    function render({ focus = null, select = false } = {}) {
        if (!host) {
            return;
        }
        const key = viewKey(state);
        presentation.render(
            authMarkup(viewState()), { viewChanged: key !== shownView, focus, select, capsField: state.capsField });
        shownView = key;
        state.announce = null;
    }

    function tick() {
        for (const button of host?.querySelectorAll("[data-countdown]") ?? []) {
            const kind = button.dataset.countdown;
            const seconds = secondsUntil(kind === "check" ? state.nextCheckAt : state.countdownEnd, now());
            button.disabled = state.busy || seconds > 0;
            button.textContent = countdownCaption(kind, seconds);
        }
    }

    // One request at a time: the counter makes every earlier reply stale.
    function begin() {
        state.busy = true;
        state.requestId += 1;
        render();
        return state.requestId;
    }

    function end(id, renderOptions) {
        if (current(id)) {
            state.busy = false;
            render(renderOptions);
        }
    }

    const flows = createAuthFlows({
        api: options.api,
        options,
        state,
        now,
        current,
        begin,
        end,
        render,
        clearSecrets,
        readForm,
    });

    function changeMode(mode) {
        if (state.busy || !MODE_BUTTONS.includes(mode)) {
            return;
        }
        readForm();
        options.onModeChange?.(mode);
        state.requestId += 1;
        clearSecrets();
        Object.assign(state, { mode, step: 1, errors: {}, notice: "", retrySession: false, registrationCheck: false });
        state.nextCheckAt = 0;
        state.values.terms = false;
        render({ focus: "first" });
    }

    function backToFirstStep() {
        if (state.busy) {
            return;
        }
        readForm();
        clearSecrets();
        state.step = 1;
        state.errors = {};
        render({ focus: "first" });
    }

    function toggleReveal(name) {
        state.revealed[name] = state.revealed[name] !== true;
        presentation.reveal(name, state.revealed[name], state.mode);
    }

    const actions = {
        resend: flows.resend,
        back: backToFirstStep,
        "retry-session": () => options.onRetrySession?.(),
        "check-registration": flows.checkRegistration,
        motion: () => {
            options.onMotionToggle?.();
            render();
            presentation.motionChanged();
        },
    };

    function onClick(event) {
        const button = event.target.closest?.("button");
        if (!button || button.disabled || !host.contains(button)) {
            return;
        }
        if (button.dataset.authMode) {
            changeMode(button.dataset.authMode);
        } else if (button.dataset.authLink) {
            options.onExternal?.(`${LEGACY_ORIGIN}/${button.dataset.authLink === "terms" ? "terms" : "privacy"}`);
        } else if (button.dataset.authAction === "reveal") {
            toggleReveal(button.dataset.field);
        } else if (Object.hasOwn(actions, button.dataset.authAction ?? "")) {
            actions[button.dataset.authAction]();
        }
    }

    function onSubmit(event) {
        event.preventDefault();
        flows.submit();
    }

    function listen() {
        host.addEventListener("click", onClick);
        host.addEventListener("submit", onSubmit);
        host.addEventListener("input", readForm);
        host.addEventListener("change", readForm);
        ticker = setInterval(tick, SECOND_MS);
        stopLocale = onLocaleChange(() => render());
    }

    function unlisten() {
        host?.removeEventListener("click", onClick);
        host?.removeEventListener("submit", onSubmit);
        host?.removeEventListener("input", readForm);
        host?.removeEventListener("change", readForm);
        clearInterval(ticker);
        stopLocale?.();
        stopLocale = null;
    }

    function mount(element, { mode = "login", error = "", notice = "", canRetry = false } = {}) {
        if (host !== element) {
            unlisten();
            presentation?.destroy();
            host = element;
            presentation = createAuthPresentation(host, {
                onCapsChange: (field) => { state.capsField = field; },
            });
            listen();
        }
        state.requestId += 1;
        clearSecrets();
        Object.assign(state, {
            mode: mode === "restore" || MODE_BUTTONS.includes(mode) ? mode : "login",
            step: 1,
            busy: false,
            errors: error ? { form: error } : {},
            notice: notice || "",
            retrySession: canRetry === true,
            registrationCheck: false,
        });
        render();
        presentation.mounted();
    }

    function destroy() {
        state.requestId += 1;
        unlisten();
        presentation?.destroy();
        presentation = null;
        host = null;
        clearSecrets();
        state.values.rememberSession = false;
        state.busy = false;
    }

    return Object.freeze({
        mount,
        destroy,
        setVisible: (visible) => presentation?.setVisible(visible),
    });
}
