#include "platform/shell/gtk/page_replies.h"

#include "platform/shell/bridge.h"

namespace kavrion::shell {

namespace {

    // Each byte as the character of the same number, in UTF-8.
    std::string byte_characters(std::string const& bytes)
    {
        std::string text;
        text.reserve(bytes.size() * 2);
        for (auto const c : bytes) {
            auto const byte = static_cast<unsigned char>(c);
            if (byte < 0x80) {
                text += static_cast<char>(byte);
            } else {
                text += static_cast<char>(0xc0 | (byte >> 6));
                text += static_cast<char>(0x80 | (byte & 0x3f));
            }
        }
        return text;
    }

    JSCValue* new_string(JSCContext* context, std::string const& text)
    {
        auto bytes = copy_bytes(text.data(), text.size());
        return jsc_value_new_string_from_bytes(context, bytes.get());
    }

    // A resolved call's value in the page: the JSON text as a string that the bridge parses. The
    // engine carries a reply to the page as plain values (an array buffer arrives as an empty
    // object), so raw bytes go as {bytes: one character per byte}, which the bridge turns back into
    // an array buffer.
    JSCValue* reply_value(JSCContext* context, Answer const& answer)
    {
        if (answer.form == ReplyForm::Json)
            return new_string(context, answer.text);
        auto* carrier = jsc_value_new_object(context, nullptr, nullptr);
        auto characters = adopt(new_string(context, byte_characters(answer.text)));
        jsc_value_object_set_property(carrier, "bytes", characters.get());
        return carrier;
    }

}

std::uint64_t PageReplies::hold(WebKitScriptMessageReply* reply, JSCValue* message)
{
    auto const id = m_next_id++;
    m_waiting.emplace(
        id, Waiting { ReplyPtr(webkit_script_message_reply_ref(reply)), retain(jsc_value_get_context(message)) });
    return id;
}

void PageReplies::answer(std::uint64_t id, Answer const& answer)
{
    auto const waiting = m_waiting.find(id);
    if (waiting == m_waiting.end())
        return;
    Waiting const held = std::move(waiting->second);
    m_waiting.erase(waiting);
    if (answer.resolved) {
        auto const value = adopt(reply_value(held.context.get(), answer));
        webkit_script_message_reply_return_value(held.reply.get(), value.get());
    } else {
        webkit_script_message_reply_return_error_message(
            held.reply.get(), bridge::rejection_message(answer.text).c_str());
    }
}

}
