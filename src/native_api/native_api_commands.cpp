#include "native_api/native_api_commands.h"

#include "desktop/trusted_caller.h"
#include "native_api/api_proxy.h"
#include "native_api/api_state.h"
#include "records/api_records.h"

namespace kavrion::native_api {

namespace {

    using namespace commands;

    CommandReply api_request(CommandContext const& context, records::ApiRequest const& request, ApiState& state)
    {
        auto response = proxy_api_request(context.app, state, request);
        if (!response)
            return response.error();
        return records::api_response_to_json(*response);
    }

    constexpr CommandEntry rows[] = {
        { "api_request", Runs::Async, require_trusted_caller,
            bind<&api_request>(arg<records::ApiRequest>("request"), state<ApiState>("state")) },
    };

}

std::span<commands::CommandEntry const> native_api_commands() { return rows; }

}
