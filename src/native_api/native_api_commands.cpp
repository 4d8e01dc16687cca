#include "native_api/native_api_commands.h"

#include "native_api/api_body.h"
#include "native_api/api_proxy.h"
#include "native_api/api_state.h"
#include "records/api_records.h"

#include <memory>

namespace kavrion::native_api {

namespace {

    // One request however often the command is copied, wiped when its last holder goes, so that a
    // call refused before it ran leaves the password behind no more than one that ran.
    std::shared_ptr<records::ApiRequest> hold_request(records::ApiRequest& read)
    {
        std::shared_ptr<records::ApiRequest> held(
            new records::ApiRequest(std::move(read)), [](records::ApiRequest* request) {
                wipe_api_request(*request);
                delete request;
            });
        wipe_api_request(read); // short texts stay where they were when they move
        return held;
    }

}

Result<commands::BoundCommand> read_api_request(commands::CommandCall const& call)
{
    auto read = call.argument<records::ApiRequest>(0);
    if (!read)
        return read.error();
    auto request = hold_request(*read);
    auto state = call.state<ApiState>("state");
    if (!state)
        return state.error();
    return commands::BoundCommand(
        [request = std::move(request), state = std::move(*state)](commands::CommandContext const& context) {
            auto response = proxy_api_request(context.app, *state, *request);
            wipe_api_request(*request);
            if (!response)
                return commands::CommandReply(response.error());
            return commands::CommandReply(records::api_response_to_json(*response));
        });
}

}
