#pragma once

#include "platform/shell/gtk/gobject_ptr.h"
#include "platform/shell/invoke.h"

#include <cstdint>
#include <map>
#include <memory>
#include <webkit2/webkit2.h>

namespace kavrion::shell {

// The replies that pages wait for, each held until its call is answered. Main thread only: a
// reply, and every value made for it, is made and let go there. The values are made in a script
// context of this object's own: the context of a page's message is the engine's, which it may let
// go of once the message's signal has returned (and with it the values made in it).
class PageReplies {
public:
    // Holds a reference to the reply until answer() is called with the number it returns.
    std::uint64_t hold(WebKitScriptMessageReply* reply);
    void answer(std::uint64_t id, Answer const& answer);

private:
    struct ReplyUnref {
        void operator()(WebKitScriptMessageReply* reply) const { webkit_script_message_reply_unref(reply); }
    };
    using ReplyPtr = std::unique_ptr<WebKitScriptMessageReply, ReplyUnref>;

    JSCContext* context();

    GObjectPtr<JSCContext> m_context; // made with the first answer
    std::map<std::uint64_t, ReplyPtr> m_waiting;
    std::uint64_t m_next_id = 0;
};

}
