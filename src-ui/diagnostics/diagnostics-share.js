// The way from the diagnostics panel to the equipment card studio: the training settings are read
// first (a failure reads as none), then the studio, loaded on first use, opens with what the panel
// knows, unless the panel was hidden, restarted or started sampling meanwhile.
import {getLocale} from "../i18n/i18n.js";
import {diagnosticDetail} from "../i18n/i18n-diagnostics-messages.js";

const STUDIO_MODULE = "../equipment/equipment-share.js";

export function createShareEntry(page) {
    const { state, deps } = page;
    let studio = null;
    let opening = false;

    async function studioInstance() {
        if (!studio) {
            const { createEquipmentShare } = await import(STUDIO_MODULE);
            studio = createEquipmentShare({ invoke: deps.invoke, notify: deps.notify, locale: getLocale() });
        }
        return studio;
    }

    async function open() {
        if (opening || !page.isIdle()) {
            return;
        }
        opening = true;
        const revision = state.revision;
        const visibility = page.visibility;
        const stillWanted = () => !page.destroyed && page.visible && page.visibility === visibility
            && state.revision === revision && state.stage !== "sampling";
        try {
            const trainingPreferences = await page.call("diagnostics_training_preferences").catch(() => null);
            if (!stillWanted()) {
                return;
            }
            const shown = await studioInstance();
            if (stillWanted()) {
                shown.open({
                    inventory: state.inventory,
                    desktopPreview: state.desktopPreview,
                    user: deps.getUser?.() ?? null,
                    trainingPreferences,
                    trigger: page.host.querySelector('[data-diagnostics-action="share"]'),
                    locale: getLocale(),
                });
            }
        } catch (error) {
            deps.notify(diagnosticDetail(page.shortError(error)));
        } finally {
            opening = false;
        }
    }

    return {
        open,
        close: () => studio?.close(),
        setLocale: (locale) => studio?.setLocale(locale),
        destroy() {
            studio?.destroy();
            studio = null;
        },
    };
}
