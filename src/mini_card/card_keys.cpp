/*
 * Keeps the card's pair of page-key shortcuts registered only while the card is open and turns
 * pages on their presses. register_card_keys, one at a time under sync_lock, compares
 * registered_keys with the wanted pair, calls the facility with no card lock held and records each
 * outcome in registered_keys. on_card_shortcut acts only on shortcuts found in that list. key_held
 * makes one press turn one page until its release, and keys_error in the state tells the card why
 * keys are missing.
 */
#include "mini_card/card_keys.h"

#include "common/window_labels.h"
#include "mini/summon_hotkey.h"
#include "platform/shell/app.h"
#include "platform/shell/window_requests.h"

#include <algorithm>

namespace kavrion::mini_card {

namespace {

    using Shortcuts = std::vector<hotkeys::Shortcut>;

    bool contains(Shortcuts const& shortcuts, hotkeys::Shortcut const& shortcut)
    {
        return std::ranges::count(shortcuts, shortcut) > 0;
    }

    // The registered list changes one outcome at a time, after each facility call has returned.
    void drop_registered(CardState& card, hotkeys::Shortcut const& shortcut)
    {
        if (auto registered = card.registered_keys.lock())
            std::erase(**registered, shortcut);
    }

    void add_registered(CardState& card, hotkeys::Shortcut const& shortcut)
    {
        if (auto registered = card.registered_keys.lock(); registered && !contains(**registered, shortcut))
            (*registered)->push_back(shortcut);
    }

    // Whether every wanted key is held now.
    bool bring_keys_in_line(
        hotkeys::GlobalShortcuts& facility, CardState& card, Shortcuts const& registered, Shortcuts const& wanted)
    {
        // Unregister failures are ignored: the key leaves the list either way.
        for (auto const& shortcut : registered) {
            if (!contains(wanted, shortcut)) {
                (void)facility.unregister_shortcut(shortcut);
                drop_registered(card, shortcut);
            }
        }
        bool all = true;
        for (auto const& shortcut : wanted) {
            // Keys already held are kept as they are, not registered again.
            if (contains(registered, shortcut))
                continue;
            if (facility.register_shortcut(shortcut))
                add_registered(card, shortcut);
            else
                all = false;
        }
        return all;
    }

    std::optional<std::string> keys_error(CardSnapshot const& snapshot, bool wanted, bool available, bool all_held)
    {
        // No error while the card is closed or when the mode gives an empty pair.
        if (!snapshot.open || !wanted)
            return std::nullopt;
        // A missing facility is reported before any occupied key.
        if (!available)
            return std::string(keys_unavailable_text);
        if (!all_held)
            return std::string(keys_occupied_text);
        return std::nullopt;
    }

    void forget_held_key(CardState& card)
    {
        if (auto held = card.key_held.lock())
            **held = false;
    }

}

void register_card_keys(shell::App& app)
{
    auto const card = app.state<CardState>();
    if (!card)
        return;
    // When the sync lock cannot be taken the whole sync is skipped, with no event sent.
    auto syncing = card->sync_lock.lock();
    if (!syncing)
        return;
    auto const snapshot = snapshot_card_state(*card);
    auto const pair = card_key_pair(snapshot.keys);
    auto* facility = card->shortcuts_available ? mini::shortcut_facility(app) : nullptr;
    // A closed card wants nothing, so every held page key is released; without the facility no
    // call is made and the list stays.
    Shortcuts const wanted = snapshot.open && facility ? pair : Shortcuts {};
    Shortcuts registered;
    {
        auto held = card->registered_keys.lock();
        if (!held)
            return;
        registered = **held;
    }
    // Without a facility all_held is true, yet keys_error still reports keys_unavailable_text
    // through facility being null.
    bool const all_held = !facility || bring_keys_in_line(*facility, *card, registered, wanted);
    // A release lost while the card was closed or the key unregistered must not swallow the next press.
    forget_held_key(*card);

    CardSnapshot updated;
    {
        auto state = card->state.lock();
        if (!state)
            return;
        (*state)->keys_error = keys_error(snapshot, !pair.empty(), facility != nullptr, all_held);
        updated = **state;
    }
    // Sent after the state lock is released, with the state as just written.
    emit_card_state(app, updated);
}

void sync_card_keys_and_wait(shell::App& app)
{
    try {
        // run_blocking waits for the sync; any exception is swallowed, leaving the previous state
        // in place.
        app.tasks().run_blocking([&app] { register_card_keys(app); });
    } catch (...) {
    }
}

bool on_card_shortcut(shell::App& app, hotkeys::Shortcut const& shortcut, bool pressed)
{
    auto const card = app.state<CardState>();
    if (!card)
        return false;
    auto const snapshot = snapshot_card_state(*card);
    if (!snapshot.open)
        return false;
    {
        auto registered = card->registered_keys.lock();
        // Only keys in the registered list count, so a mode key another program holds never turns
        // pages here.
        if (!registered || !contains(**registered, shortcut))
            return false;
    }
    auto const pair = card_key_pair(snapshot.keys);
    auto const found = std::ranges::find(pair, shortcut);
    if (found == pair.end())
        return false;
    // The first key of the pair turns back (-1), the second forward (1).
    int const direction = found == pair.begin() ? -1 : 1;
    {
        auto held = card->key_held.lock();
        // A latch that cannot be locked still consumes the event but turns no page.
        if (!held)
            return true;
        // Example: a press with held false turns a page and sets held; repeated presses see held
        // true and turn nothing; the release sets held false.
        bool const turns = pressed && !**held;
        **held = pressed;
        if (!turns)
            return true;
    }
    shell::emit_to(app.runtime(), mini_card_label, card_step_event, std::to_string(direction));
    return true;
}

bool hotkey_conflicts_card_keys(shell::App& app, hotkeys::Shortcut const& shortcut)
{
    auto const card = app.state<CardState>();
    // Looks at the mode's pair whether or not the card is open or its keys registered.
    return card && contains(card_key_pair(snapshot_card_state(*card).keys), shortcut);
}

}
