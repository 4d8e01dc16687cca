#pragma once

#include "records/token.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion::records {

// What comes next inside an array or an object.
enum class Next { Item, End, Failed };

// Reads JSON text one value at a time, without building a tree, so a record is filled straight
// from the bytes. Nesting is limited while reading (before anything recursive runs): the 128th
// opening bracket fails. Messages carry " at line L column C", the place where reading stopped.
class TextSource {
public:
    static constexpr bool sees_repeated_keys = true;
    static constexpr std::size_t max_depth = 127;

    explicit TextSource(std::string_view text);
    TextSource(TextSource const&) = default;
    TextSource(TextSource&&) = default;
    TextSource& operator=(TextSource const&) = default;
    TextSource& operator=(TextSource&&) = default;
    ~TextSource(); // wipes the decoded strings

    // The next value; a scalar is decoded but not yet taken. Kind Invalid when the source failed.
    Token const& peek_value();
    void take(); // consumes the peeked scalar
    bool begin_array(); // consumes the peeked "["
    Next next_element(); // End leaves "]" for end_array
    bool end_array(); // consumes "]" when it comes next
    void fail_array_too_long();
    bool begin_object(); // consumes the peeked "{"
    Next next_key(std::string_view& key); // End consumes "}"
    bool skip_value();
    // Skips the next value and returns a source that reads it later: content that comes before
    // the tag that says how to read it.
    std::optional<TextSource> defer_value();

    void fail(std::string message);
    bool failed() const { return m_failed; }
    bool finish(); // only white space may follow the value
    std::string message() const;
    std::string const& reason() const { return m_message; } // the message without its position

private:
    void skip_whitespace();
    bool at_end() const { return m_index >= m_text.size(); }
    char current() const { return m_text[m_index]; }
    void syntax_error(std::string_view text); // at the byte that the reader is looking at
    bool consume_pending_colon();
    bool parse_string(std::string_view& out);
    bool parse_escape();
    bool parse_hex4(unsigned& out);
    bool parse_number();
    bool parse_literal(std::string_view rest);
    bool open_container();
    // Past the comma before a container's next item (none before its first), with the closing
    // bracket known not to come next; refuses a missing comma and a trailing one.
    bool step_to_next_item(char close, std::string_view missing_comma);

    std::string_view m_text;
    std::size_t m_index = 0; // everything before it has been consumed
    std::size_t m_token_end = 0; // end of the peeked scalar
    bool m_peeked = false;
    bool m_colon_pending = false;
    std::vector<bool> m_first; // per open container: no element read yet
    Token m_token;
    std::string m_scratch; // decoded strings that held escapes
    bool m_failed = false;
    std::string m_message;
    std::size_t m_error_index = 0;
};

}
