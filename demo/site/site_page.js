// The script of every sample page. It follows the theme and the language that the client syncs into
// the site (the storage keys, cookie, root attributes and events of the client's sync scripts), shows
// the tool that the address's query names, puts a lineup chosen by "?lineup=" first and marks it, shows
// the trainer's exit hint while the trainer fills the screen and keeps its settings in the site's
// storage, and tells the service what it shows: the page posts its address, title, language, theme,
// exit hint, chosen lineup and whether it has the keyboard to /probe, whose log the tests read.
(() => {
    "use strict";

    const THEME_KEY = "kavrion.theme";
    const LANGUAGE_KEY = "kavrion.language.v1";
    const LANGUAGE_EVENT = "kavrion-languagechange";
    const THEMES = ["light", "dark"];
    const LANGUAGES = ["zh-CN", "zh-TW", "en", "ja", "ko"];
    const SOURCE_LANGUAGE = "zh-CN";
    const TRAINER_KEY = "kavrion.aim.settings.v1";
    const root = document.documentElement;
    const translations = JSON.parse(document.getElementById("site-texts").textContent);
    const query = new URLSearchParams(location.search);

    const stored = (key) => {
        try {
            return localStorage.getItem(key);
        } catch {
            return null;
        }
    };
    const cookie = (key) => {
        const pair = document.cookie.split("; ").find((entry) => entry.startsWith(`${key}=`));
        return pair ? pair.slice(key.length + 1) : null;
    };
    const firstOf = (allowed, values) => values.find((value) => allowed.includes(value));

    function report() {
        const hint = document.querySelector(".exit-hint");
        const chosen = document.querySelector(".is-chosen");
        const shown = {
            page: location.pathname + location.search,
            title: document.title,
            language: root.lang,
            theme: root.dataset.theme ?? "dark",
            hint: hint && !hint.hidden ? hint.textContent : null,
            chosenLineup: chosen ? Number(chosen.dataset.lineup) : null,
            focused: document.hasFocus(),
        };
        fetch("/probe", { method: "POST", body: JSON.stringify(shown) }).catch(() => {});
    }

    function showLanguage(value) {
        const language = firstOf(LANGUAGES, [value]) ?? SOURCE_LANGUAGE;
        root.lang = language;
        for (const element of document.querySelectorAll("[data-t]")) {
            const source = element.dataset.t;
            element.textContent = language === SOURCE_LANGUAGE ? source : (translations[source]?.[language] ?? source);
        }
    }

    function showTheme(value) {
        if (THEMES.includes(value)) {
            root.dataset.theme = value;
        }
    }

    // The heading whose query the address carries, the most particular first; else the page's own.
    function showHeading() {
        const headings = [...document.querySelectorAll("section.heading")];
        const carried = (heading) => [...new URLSearchParams(heading.dataset.query)].every(
            ([name, value]) => query.get(name) === value);
        const wanted = headings.filter(carried).sort((a, b) => b.dataset.query.length - a.dataset.query.length)[0]
            ?? headings[0];
        for (const heading of headings) {
            heading.hidden = heading !== wanted;
        }
        document.querySelector("title").dataset.t = wanted.querySelector("h1").dataset.t;
    }

    function showChosenLineup() {
        const id = query.get("lineup");
        const card = id && document.querySelector(`.lineups .card[data-lineup="${CSS.escape(id)}"]`);
        if (!card) {
            return;
        }
        const chosen = document.querySelector(".lineups .chosen");
        chosen.querySelector(".cards").append(card);
        chosen.hidden = false;
        card.classList.add("is-chosen");
        card.setAttribute("aria-current", "true");
    }

    function followFullScreen() {
        const hint = document.querySelector(".exit-hint");
        if (!hint) {
            return;
        }
        const fillsScreen = () => innerWidth >= screen.width && innerHeight >= screen.height;
        hint.hidden = !fillsScreen();
        addEventListener("resize", () => {
            if (hint.hidden === fillsScreen()) {
                hint.hidden = !fillsScreen();
                report();
            }
        });
    }

    function startTrainer() {
        const form = document.querySelector("form.settings");
        if (!form) {
            return;
        }
        const arena = document.querySelector(".arena");
        const hits = arena.querySelector(".hits");
        const place = (target) => {
            target.style.left = `${10 + Math.random() * 80}%`;
            target.style.top = `${25 + Math.random() * 65}%`;
        };
        for (const target of arena.querySelectorAll(".target")) {
            place(target);
            target.addEventListener("click", () => {
                hits.value = String(Number(hits.value) + 1);
                place(target);
            });
        }
        const showSaved = (settings) => {
            form.elements.dpi.value = settings.dpi;
            form.elements.sensitivity.value = settings.sensitivity;
            form.querySelector(".saved").textContent = `${settings.dpi} DPI · ${settings.sensitivity} · eDPI ${
                Math.round(settings.dpi * settings.sensitivity)}`;
        };
        const save = (settings) => {
            try {
                localStorage.setItem(TRAINER_KEY, JSON.stringify(settings));
            } catch {
                // The settings stay on the page.
            }
            showSaved(settings);
        };
        let settings;
        try {
            settings = JSON.parse(stored(TRAINER_KEY));
        } catch {
            settings = null;
        }
        if (settings && typeof settings === "object" && Number.isFinite(settings.dpi)
            && Number.isFinite(settings.sensitivity)) {
            showSaved(settings);
        } else {
            save(JSON.parse(form.dataset.defaults));
        }
        form.addEventListener("submit", (event) => {
            event.preventDefault();
            save({ dpi: Number(form.elements.dpi.value), sensitivity: Number(form.elements.sensitivity.value) });
        });
    }

    showTheme(root.dataset.theme ?? stored(THEME_KEY));
    showHeading();
    showChosenLineup();
    showLanguage(firstOf(LANGUAGES, [stored(LANGUAGE_KEY), cookie(LANGUAGE_KEY), root.lang]));
    followFullScreen();
    startTrainer();
    report();

    addEventListener("focus", report);
    addEventListener("blur", report);
    addEventListener(LANGUAGE_EVENT, (event) => {
        showLanguage(event.detail?.locale);
        report();
    });
    addEventListener("storage", (event) => {
        if (event.key === THEME_KEY) {
            showTheme(event.newValue);
            report();
        }
    });
})();
