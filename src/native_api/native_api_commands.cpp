#include "native_api/native_api_commands.h"

#include "commands/trusted_caller.h"
#include "native_api/api_body.h"
#include "native_api/api_proxy.h"
#include "native_api/api_state.h"
#include "records/api_records.h"

#include <memory>

namespace kavrion::native_api {

namespace {

    using namespace commands;

    // The request, held once however often the command is copied and wiped when its last holder
    // goes, so that a call refused before it ran leaves the password behind no more than one that ran.
    struct WipedRequestArg {
        using Held = std::shared_ptr<records::ApiRequest>;
        std::string_view name;

        static Result<Held> read(CommandCall const& call, std::size_t position)
        {
            auto read = call.argument<records::ApiRequest>(position);
            if (!read)
                return read.error();
            Held held(new records::ApiRequest(std::move(*read)), [](records::ApiRequest* request) {
                wipe_api_request(*request);
                delete request;
            });
            wipe_api_request(*read); // short texts stay where they were when they move
            return held;
        }
        static records::ApiRequest& pass(Held const& value) { return *value; }
    };

    CommandReply api_request(CommandContext const& context, records::ApiRequest& request, ApiState& state)
    {
        auto response = proxy_api_request(context.app, state, request);
        wipe_api_request(request);
        if (!response)
            return response.error();
        return records::api_response_to_json(*response);
    }

    constexpr CommandEntry rows[] = {
        { "api_request", Runs::Async, require_trusted_caller,
            bind<&api_request>(WipedRequestArg { "request" }, state<ApiState>("state")) },
    };

}

std::span<commands::CommandEntry const> native_api_commands() { return rows; }

}
