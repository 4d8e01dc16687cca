#pragma once

#include "records/json_value.h"

#include <functional>
#include <memory>
#include <string>

namespace kavrion::shell {

class Runtime;

// Which web view a page call came from.
struct CallOrigin {
    std::string window_label;
    std::string webview_label;
};

// Hands the answer to the calling page: on the main thread, after the call's signal returned.
using ReplySink = std::function<void(bool resolved, std::string const& text)>;

inline constexpr std::string_view dropped_call_text = "the command ended without an answer";

// Answers one page call exactly once, from any thread: resolve with JSON text or reject with one
// text. Later answers are ignored; a call that nobody answered is rejected when its last copy goes.
class Responder {
public:
    Responder(Runtime& runtime, ReplySink sink);

    void resolve(std::string json_text) const { answer(true, std::move(json_text)); }
    void reject(std::string text) const { answer(false, std::move(text)); }

private:
    struct State;
    void answer(bool resolved, std::string text) const;

    std::shared_ptr<State> m_state;
};

struct InvokeRequest {
    CallOrigin origin;
    std::string command;
    records::JsonValue arguments;
    Responder responder;
};

}
