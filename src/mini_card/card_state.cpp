/*
 * Helpers around the registered CardState: looking it up, copying its snapshot, emitting that
 * snapshot to the card and panel windows, mapping a page-key mode to its shortcut pair and
 * reporting which lineup the open card shows.
 */
#include "mini_card/card_state.h"

#include "common/window_labels.h"
#include "platform/hotkeys/hotkey_text.h"
#include "platform/shell/app.h"
#include "platform/shell/window_requests.h"

#include <array>
#include <utility>

namespace kavrion::mini_card {

namespace {

    using KeyTexts = std::pair<std::string_view, std::string_view>;

    // By CardKeys, in its order; off has no keys.
    constexpr std::array<KeyTexts, 3> key_pair_texts {
        KeyTexts { "Alt+ArrowLeft", "Alt+ArrowRight" },
        KeyTexts { "Ctrl+Alt+ArrowLeft", "Ctrl+Alt+ArrowRight" },
        KeyTexts { "Alt+PageUp", "Alt+PageDown" },
    };

}

Result<std::shared_ptr<CardState>> card_state(shell::App& app)
{
    // The shared pointer comes from the app's registered states; a missing one becomes the
    // card-unavailable error.
    if (auto card = app.state<CardState>())
        return card;
    return Error(card_unavailable_text);
}

CardSnapshot snapshot_card_state(CardState& card) { return *card.state.lock_even_if_poisoned(); }

void emit_card_state(shell::App& app, CardSnapshot const& snapshot)
{
    // Serialized once, and the same payload goes to both windows.
    auto const payload = records::mini_card::serialize_card_snapshot(snapshot);
    for (auto label : { mini_card_label, mini_panel_label })
        shell::emit_to(app.runtime(), label, card_event, payload);
}

std::vector<hotkeys::Shortcut> card_key_pair(CardKeys keys)
{
    // A mode at or past index 3 has no keys and gets an empty list.
    auto const mode = static_cast<std::size_t>(keys);
    if (mode >= key_pair_texts.size())
        return {};
    std::vector<hotkeys::Shortcut> pair;
    for (auto text : { key_pair_texts[mode].first, key_pair_texts[mode].second }) {
        // A text that fails to parse is dropped, so the list can hold fewer than two shortcuts.
        if (auto shortcut = hotkeys::parse_hotkey(text))
            pair.push_back(*shortcut);
    }
    return pair;
}

std::optional<std::uint32_t> open_card_lineup(shell::App& app)
{
    auto const card = app.state<CardState>();
    if (!card)
        return std::nullopt;
    auto const snapshot = snapshot_card_state(*card);
    // A closed card gives none, whatever lineup_id holds.
    return snapshot.open ? snapshot.lineup_id : std::nullopt;
}

}
