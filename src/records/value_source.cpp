/*
 * Offers TextSource's reading calls over a JsonValue that was already parsed. m_current points at
 * the value the next call reads. m_frames holds one frame per open array or object, with an index
 * or member iterator. take, skip_value and the begin calls clear m_current, and next_element and
 * next_key set it to the next child. A value must therefore be peeked, then taken, skipped or
 * opened, before the container moves on.
 */
#include "records/value_source.h"

namespace kavrion::records {

ValueSource::ValueSource(JsonValue const& value)
    : m_current(&value)
{
}

Token const& ValueSource::peek_value()
{
    // The token is reset first, so with a failure or no current value its kind stays Invalid.
    // discarded and binary values read as Null.
    m_token = Token {};
    if (m_failed || !m_current)
        return m_token;
    JsonValue const& value = *m_current;
    switch (value.type()) {
    case JsonValue::value_t::null:
    case JsonValue::value_t::discarded:
    case JsonValue::value_t::binary:
        m_token.kind = TokenKind::Null;
        break;
    case JsonValue::value_t::boolean:
        m_token.kind = TokenKind::Bool;
        m_token.boolean = value.get<bool>();
        break;
    case JsonValue::value_t::number_unsigned:
        m_token.kind = TokenKind::Unsigned;
        m_token.unsigned_value = value.get<std::uint64_t>();
        break;
    case JsonValue::value_t::number_integer: {
        auto const number = value.get<std::int64_t>();
        // A non-negative signed number becomes Unsigned, so 5 gives the same kind whichever way
        // the value stores it, as TextSource reports it.
        if (number >= 0) {
            m_token.kind = TokenKind::Unsigned;
            m_token.unsigned_value = static_cast<std::uint64_t>(number);
        } else {
            m_token.kind = TokenKind::Signed;
            m_token.signed_value = number;
        }
        break;
    }
    case JsonValue::value_t::number_float:
        m_token.kind = TokenKind::Float;
        m_token.float_value = value.get<double>();
        break;
    case JsonValue::value_t::string:
        m_token.kind = TokenKind::String;
        // The view points into the string held by the JsonValue, so it lives as long as that
        // value.
        m_token.text = value.get_ref<std::string const&>();
        break;
    case JsonValue::value_t::array:
        m_token.kind = TokenKind::BeginArray;
        break;
    case JsonValue::value_t::object:
        m_token.kind = TokenKind::BeginObject;
        break;
    }
    return m_token;
}

// The parent frame has already moved past this value, so dropping the pointer is all taking needs.
void ValueSource::take() { m_current = nullptr; }

bool ValueSource::begin_array()
{
    if (m_failed || !m_current || !m_current->is_array())
        return false;
    // Clearing m_current makes a second begin call fail until next_element hands out a child.
    m_frames.push_back({ m_current, 0, {} });
    m_current = nullptr;
    return true;
}

// Expects the top frame to be an array opened by begin_array.
Next ValueSource::next_element()
{
    if (m_failed)
        return Next::Failed;
    Frame& frame = m_frames.back();
    if (frame.index >= frame.container->size())
        return Next::End;
    m_current = &(*frame.container)[frame.index++];
    return Next::Item;
}

// End from next_element keeps the frame. end_array pops it only once every element has been handed
// out, so a reader that stops early gets false. It can then call fail_array_too_long, whose
// message gives the whole size, e.g. "invalid length 4, expected fewer elements in array".
bool ValueSource::end_array()
{
    if (m_failed)
        return false;
    Frame const& frame = m_frames.back();
    if (frame.index < frame.container->size())
        return false;
    m_frames.pop_back();
    return true;
}

void ValueSource::fail_array_too_long()
{
    fail("invalid length " + std::to_string(m_frames.back().container->size()) + ", expected fewer elements in array");
}

bool ValueSource::begin_object()
{
    if (m_failed || !m_current || !m_current->is_object())
        return false;
    m_frames.push_back({ m_current, 0, m_current->cbegin() });
    m_current = nullptr;
    return true;
}

// Unlike arrays, End pops the frame here, as TextSource consumes "}" on End. Keys come in the
// object's iteration order.
Next ValueSource::next_key(std::string_view& key)
{
    if (m_failed)
        return Next::Failed;
    Frame& frame = m_frames.back();
    if (frame.member == frame.container->cend()) {
        m_frames.pop_back();
        return Next::End;
    }
    key = frame.member.key();
    m_current = &frame.member.value();
    ++frame.member;
    return Next::Item;
}

// Nothing needs walking: the child is simply dropped.
bool ValueSource::skip_value()
{
    if (m_failed)
        return false;
    take();
    return true;
}

std::optional<ValueSource> ValueSource::defer_value()
{
    if (m_failed || !m_current)
        return std::nullopt;
    // The deferred source points at the same JsonValue, so it is valid only while that value
    // lives.
    ValueSource deferred(*m_current);
    take();
    return deferred;
}

void ValueSource::fail(std::string message)
{
    // The first failure wins; later messages are ignored.
    if (m_failed)
        return;
    m_failed = true;
    m_message = std::move(message);
}

}
