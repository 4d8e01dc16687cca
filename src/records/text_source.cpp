/*
 * Implements TextSource, a pull reader over JSON text that callers drive one step at a time.
 * peek_value parses the next value's first token and caches it until take() consumes a scalar or
 * begin_array/begin_object open a container. next_element and next_key step through items and
 * check commas; a key leaves its colon to be consumed by the next peek. m_first keeps one flag per
 * open container saying whether its next item is the first. The first error is kept with its
 * position, and later calls fail or return the cached Invalid token.
 */
#include "records/text_source.h"

#include "common/secret_memory.h"
#include "records/text_syntax.h"

namespace kavrion::records {

namespace {

    bool is_whitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}

TextSource::TextSource(std::string_view text)
    : m_text(text)
{
}

// Escaped strings decoded into m_scratch may hold secrets, so the buffer is handed to wipe before
// it goes away.
TextSource::~TextSource() { wipe(m_scratch); }

void TextSource::skip_whitespace()
{
    while (!at_end() && is_whitespace(current()))
        ++m_index;
}

void TextSource::fail(std::string message)
{
    // Only the first failure is recorded, so message() describes the earliest error.
    if (m_failed)
        return;
    m_failed = true;
    m_message = std::move(message);
    m_error_index = m_index;
    // An Invalid token lets callers that peek see the failure.
    m_token.kind = TokenKind::Invalid;
}

void TextSource::syntax_error(std::string_view text)
{
    if (m_failed)
        return;
    fail(std::string(text));
    // Points one past m_index, clamped to the text, so message() gives a 1-based column: in "[1,]"
    // the trailing-comma error at ']' reports column 4.
    m_error_index = std::min(m_index + 1, m_text.size());
}

std::string TextSource::message() const
{
    std::size_t const end = std::min(m_error_index, m_text.size());
    // The line starts after the last newline before the error, and its number is one plus the
    // newlines before that start.
    std::size_t const line_start = [&] {
        auto const newline = m_text.substr(0, end).rfind('\n');
        return newline == std::string_view::npos ? 0 : newline + 1;
    }();
    std::size_t line = 1;
    for (std::size_t i = 0; i < line_start; ++i)
        line += m_text[i] == '\n';
    return m_message + " at line " + std::to_string(line) + " column " + std::to_string(end - line_start);
}

bool TextSource::consume_pending_colon()
{
    // next_key leaves the colon unread; it is checked here, before the value after it is parsed.
    if (!m_colon_pending)
        return true;
    skip_whitespace();
    if (at_end()) {
        syntax_error(syntax::eof_object);
        return false;
    }
    if (current() != ':') {
        syntax_error("expected `:`");
        return false;
    }
    ++m_index;
    m_colon_pending = false;
    return true;
}

Token const& TextSource::peek_value()
{
    // A failed source keeps returning its Invalid token, and a repeated peek returns the cached
    // token without parsing again.
    if (m_failed || m_peeked)
        return m_token;
    if (!consume_pending_colon())
        return m_token;
    skip_whitespace();
    if (at_end()) {
        syntax_error(syntax::eof_value);
        return m_token;
    }
    bool parsed = false;
    switch (current()) {
    case 'n':
        m_token.kind = TokenKind::Null;
        parsed = parse_literal("null");
        break;
    case 't':
        m_token.kind = TokenKind::Bool;
        m_token.boolean = true;
        parsed = parse_literal("true");
        break;
    case 'f':
        m_token.kind = TokenKind::Bool;
        m_token.boolean = false;
        parsed = parse_literal("false");
        break;
    case '"':
        m_token.kind = TokenKind::String;
        parsed = parse_string(m_token.text);
        break;
    case '[':
        m_token.kind = TokenKind::BeginArray;
        // For a bracket the token ends where it begins; open_container steps past the bracket
        // itself.
        m_token_end = m_index;
        parsed = true;
        break;
    case '{':
        m_token.kind = TokenKind::BeginObject;
        m_token_end = m_index;
        parsed = true;
        break;
    default:
        if (current() == '-' || (current() >= '0' && current() <= '9'))
            parsed = parse_number();
        else
            syntax_error("expected value");
    }
    m_peeked = parsed;
    return m_token;
}

void TextSource::take()
{
    if (!m_peeked)
        return;
    m_index = m_token_end;
    m_peeked = false;
}

bool TextSource::open_container()
{
    // Nesting depth is bounded by max_depth, which also bounds the recursion of skip_value.
    if (m_first.size() >= max_depth) {
        syntax_error("recursion limit exceeded");
        return false;
    }
    m_peeked = false;
    ++m_index;
    m_first.push_back(true);
    return true;
}

bool TextSource::begin_array()
{
    // The matching bracket must have been peeked; otherwise this returns false without recording
    // an error.
    if (m_failed || !m_peeked || m_token.kind != TokenKind::BeginArray)
        return false;
    return open_container();
}

bool TextSource::begin_object()
{
    if (m_failed || !m_peeked || m_token.kind != TokenKind::BeginObject)
        return false;
    return open_container();
}

Next TextSource::next_element()
{
    if (m_failed)
        return Next::Failed;
    skip_whitespace();
    if (at_end()) {
        syntax_error(syntax::eof_list);
        return Next::Failed;
    }
    // The closing bracket is left for end_array to consume, unlike next_key, which consumes '}'
    // and closes the object itself.
    if (current() == ']')
        return Next::End;
    return step_to_next_item(']', "expected `,` or `]`") ? Next::Item : Next::Failed;
}

bool TextSource::step_to_next_item(char close, std::string_view missing_comma)
{
    // The first item of a container needs no comma before it.
    if (m_first.back()) {
        m_first.back() = false;
        return true;
    }
    if (current() != ',') {
        syntax_error(missing_comma);
        return false;
    }
    ++m_index;
    skip_whitespace();
    if (at_end()) {
        syntax_error(syntax::eof_value);
        return false;
    }
    if (current() == close) {
        syntax_error("trailing comma");
        return false;
    }
    return true;
}

bool TextSource::end_array()
{
    if (m_failed)
        return false;
    skip_whitespace();
    if (at_end() || current() != ']')
        return false;
    ++m_index;
    m_first.pop_back();
    return true;
}

void TextSource::fail_array_too_long()
{
    skip_whitespace();
    if (at_end()) {
        syntax_error(syntax::eof_list);
        return;
    }
    // Tells a trailing comma, as in [1,2,] when no more elements are wanted, apart from real extra
    // content.
    if (current() == ',') {
        ++m_index;
        skip_whitespace();
        if (!at_end() && current() == ']') {
            syntax_error("trailing comma");
            return;
        }
    }
    syntax_error("trailing characters");
}

Next TextSource::next_key(std::string_view& key)
{
    if (m_failed)
        return Next::Failed;
    skip_whitespace();
    if (at_end()) {
        syntax_error(syntax::eof_object);
        return Next::Failed;
    }
    if (current() == '}') {
        ++m_index;
        m_first.pop_back();
        return Next::End;
    }
    if (!step_to_next_item('}', "expected `,` or `}`"))
        return Next::Failed;
    if (current() != '"') {
        syntax_error("key must be a string");
        return Next::Failed;
    }
    if (!parse_string(key))
        return Next::Failed;
    // Keys are consumed at once, unlike values; an escaped key's view points into m_scratch.
    m_index = m_token_end;
    m_colon_pending = true;
    return Next::Item;
}

bool TextSource::skip_value()
{
    Token const& token = peek_value();
    switch (token.kind) {
    case TokenKind::Invalid:
        return false;
    case TokenKind::BeginArray: {
        if (!begin_array())
            return false;
        Next next;
        while ((next = next_element()) == Next::Item) {
            if (!skip_value())
                return false;
        }
        // An array needs End from next_element and then end_array; an object is already closed
        // when next_key returns End.
        return next == Next::End && end_array();
    }
    case TokenKind::BeginObject: {
        if (!begin_object())
            return false;
        std::string_view key;
        Next next;
        while ((next = next_key(key)) == Next::Item) {
            if (!skip_value())
                return false;
        }
        return next == Next::End;
    }
    default:
        take();
        return true;
    }
}

std::optional<TextSource> TextSource::defer_value()
{
    if (peek_value().kind == TokenKind::Invalid)
        return std::nullopt;
    // After a peek, m_index stands on the value's first byte, past any whitespace and colon; after
    // skip_value it stands just past the value. The new source reads only that slice, so positions
    // in its errors count from the slice's start.
    std::size_t const start = m_index; // a peeked value starts where the reader stands
    if (!skip_value())
        return std::nullopt;
    return TextSource(m_text.substr(start, m_index - start));
}

bool TextSource::finish()
{
    if (m_failed)
        return false;
    // Only whitespace may follow the top-level value.
    skip_whitespace();
    if (!at_end()) {
        syntax_error("trailing characters");
        return false;
    }
    return true;
}

}
