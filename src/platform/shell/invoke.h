#pragma once

#include "records/json_value.h"

#include <cstdint>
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

// How a resolved call's answer reaches the page: JSON text that the page parses, or raw bytes that
// it receives as an array buffer. A rejection is always one text.
enum class ReplyForm : std::uint8_t { Json, Bytes };

struct Answer {
    bool resolved = false;
    std::string text; // the JSON text, the raw bytes or the rejection's text
    ReplyForm form = ReplyForm::Json;
};

// Hands the answer to the calling page: on the main thread, after the call's signal returned.
using ReplySink = std::function<void(Answer const& answer)>;

inline constexpr std::string_view dropped_call_text = "the command ended without an answer";

// Answers one page call exactly once, from any thread: resolve with JSON text (or raw bytes) or
// reject with one text. Later answers are ignored; a call that nobody answered is rejected when its
// last copy goes.
class Responder {
public:
    Responder(Runtime& runtime, ReplySink sink);

    void resolve(std::string body, ReplyForm form = ReplyForm::Json) const { answer({ true, std::move(body), form }); }
    void reject(std::string text) const { answer({ false, std::move(text) }); }

private:
    struct State;
    void answer(Answer answer) const;

    std::shared_ptr<State> m_state;
};

struct InvokeRequest {
    CallOrigin origin;
    std::string command;
    records::JsonValue arguments;
    Responder responder;
};

}
