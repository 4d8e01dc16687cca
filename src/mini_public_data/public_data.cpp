/*
 * Creates the shared PublicData from a client, a cancel counter and the panel check. It registers
 * that data as app state and exposes raising and watching its cancel counter.
 */
#include "mini_public_data/public_data.h"

#include "platform/shell/app.h"

namespace kavrion::mini_public_data {

Result<std::shared_ptr<PublicData>> build_public_data_client(PanelOpenCheck panel_open)
{
    auto client = PublicClient::create();
    if (!client)
        return Error(client_failed_text);
    // Nothing is allocated when the client cannot be made.
    auto data = std::make_shared<PublicData>();
    data->client = std::move(client);
    data->panel_open = std::move(panel_open);
    return data;
}

Result<void> register_public_data(shell::App& app, PanelOpenCheck panel_open)
{
    auto data = build_public_data_client(std::move(panel_open));
    if (!data)
        return data.error();
    app.states().manage(std::move(*data));
    return {};
}

void signal_public_cancel(PublicData& data) { data.cancel.raise(); }

tasks::ChangeCounter::Watcher subscribe_public_cancel(PublicData const& data) { return data.cancel.watch(); }

void cancel_public_fetches(shell::App& app)
{
    // When no PublicData state is registered, nothing happens.
    if (auto const data = app.state<PublicData>())
        signal_public_cancel(*data);
}

}
