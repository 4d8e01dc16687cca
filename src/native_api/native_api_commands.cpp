#include "native_api/native_api_commands.h"

#include "native_api/api_proxy.h"
#include "native_api/api_state.h"
#include "records/api_records.h"

namespace kavrion::native_api {

Result<commands::BoundCommand> read_api_request(commands::CommandCall const& call)
{
    auto request = call.argument<records::ApiRequest>(0);
    if (!request)
        return request.error();
    auto state = call.state<ApiState>("state");
    if (!state)
        return state.error();
    return commands::BoundCommand(
        [request = std::move(*request), state = std::move(*state)](commands::CommandContext const& context) {
            auto response = proxy_api_request(context.app, *state, request);
            if (!response)
                return commands::CommandReply(response.error());
            return commands::CommandReply(records::api_response_to_json(*response));
        });
}

}
