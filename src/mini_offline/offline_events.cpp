/*
 * Builds one offline event from the caller's state, optional progress, error and entry, adds the
 * store's current totals, serialises it once and sends that same payload to every window in
 * event_windows.
 */
#include "mini_offline/offline_events.h"

#include "common/window_labels.h"
#include "mini_offline/offline_state.h"
#include "mini_offline/store_limits.h"
#include "platform/shell/app.h"
#include "platform/shell/window_requests.h"

#include <array>

namespace kavrion::mini_offline {

namespace {

    constexpr std::array event_windows { mini_panel_label, mini_card_label };

    // Fills the totals: the number of stored entries, the number of waiting requests and
    // stored_bytes of the entries. When the store is missing or its lock fails, the event keeps
    // its default totals.
    void add_totals(shell::App& app, records::offline::OfflineEvent& event)
    {
        auto const offline = app.state<Offline>();
        if (!offline)
            return;
        auto locked = offline->lists.lock();
        if (!locked)
            return;
        event.count = (*locked)->entries.size();
        event.queued = (*locked)->queue.size();
        event.total_bytes = stored_bytes((*locked)->entries);
    }

}

void emit_offline_event(shell::App& app, std::uint32_t lineup_id, records::offline::OfflineEventState state,
    std::optional<Progress> progress, std::optional<std::string> error,
    std::optional<records::offline::OfflineEntry> entry)
{
    records::offline::OfflineEvent event { .lineup_id = lineup_id, .state = state };
    if (progress) {
        event.done = progress->done;
        event.total = progress->total;
    }
    event.error = std::move(error);
    event.entry = std::move(entry);
    // The totals are read last, so they reflect the store as it is when the event is sent.
    add_totals(app, event);
    auto const payload = records::offline::write_offline_event(event);
    for (auto const label : event_windows)
        shell::emit_to(app.runtime(), label, offline_event_name, payload);
}

}
