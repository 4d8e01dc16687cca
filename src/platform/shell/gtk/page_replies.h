#pragma once

#include "platform/shell/gtk/gobject_ptr.h"
#include "platform/shell/invoke.h"

#include <cstdint>
#include <map>
#include <memory>
#include <webkit2/webkit2.h>

namespace kavrion::shell {

// The replies that pages wait for, each held until its call is answered. Main thread only: a
// reply, its message's script context and every value made for it are held and let go there.
//
// A reply's value must be made in the script context of the message it answers: the engine takes
// it apart in that context, and a context of the client's own would be a second script engine in
// the process, one the web inspector even offers as a target. The engine lets go of a message's
// context once it has been idle for a while, so each reply holds its context until it is answered.
class PageReplies {
public:
    // Holds the reply, and the context of the message it answers, until answer() is called with the
    // number it returns.
    std::uint64_t hold(WebKitScriptMessageReply* reply, JSCValue* message);
    void answer(std::uint64_t id, Answer const& answer);

private:
    struct ReplyUnref {
        void operator()(WebKitScriptMessageReply* reply) const { webkit_script_message_reply_unref(reply); }
    };
    using ReplyPtr = std::unique_ptr<WebKitScriptMessageReply, ReplyUnref>;

    struct Waiting {
        ReplyPtr reply;
        GObjectPtr<JSCContext> context;
    };

    std::map<std::uint64_t, Waiting> m_waiting;
    std::uint64_t m_next_id = 0;
};

}
