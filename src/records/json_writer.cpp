/*
 * Builds JSON text piece by piece in one string. Each value call first checks whether it completes
 * a key; if not, begin_entry adds the separating comma and, in pretty layout, a line break
 * indented two spaces per open container. m_has_entries is a stack with one flag for each open
 * object or array, recording whether anything has been written inside it. m_after_key lets the
 * value that follows a key skip that separator.
 */
#include "records/json_writer.h"

#include "records/number_text.h"
#include "records/utf8.h"

#include <cmath>

namespace kavrion::records {

namespace {

    constexpr std::string_view replacement_character = "\xEF\xBF\xBD";

    void append_escaped(std::string& out, std::string_view text)
    {
        static constexpr char hex[] = "0123456789abcdef";
        std::size_t i = 0;
        while (i < text.size()) {
            auto const byte = static_cast<unsigned char>(text[i]);
            if (byte >= 0x80) {
                // Text from the system may not be UTF-8; what is not stays out of the JSON.
                std::size_t const length = utf8_sequence_length(text.substr(i));
                if (length == 0) {
                    out += replacement_character;
                    ++i;
                } else {
                    out.append(text.substr(i, length));
                    i += length;
                }
                continue;
            }
            switch (byte) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += hex[byte >> 4];
                    out += hex[byte & 0xF];
                } else {
                    out += static_cast<char>(byte);
                }
            }
            ++i;
        }
    }

}

JsonWriter::JsonWriter(Layout layout)
    : m_layout(layout)
{
}

void JsonWriter::newline_and_indent()
{
    m_out += '\n';
    m_out.append(m_has_entries.size() * 2, ' ');
}

void JsonWriter::begin_entry()
{
    // At top level no container is open, so no comma or line break is ever written.
    if (m_has_entries.empty())
        return;
    if (m_has_entries.back())
        m_out += ',';
    m_has_entries.back() = true;
    if (m_layout == Layout::Pretty)
        newline_and_indent();
}

void JsonWriter::before_value()
{
    // A value right after key() stays on the key's line, because begin_entry already ran for the
    // key.
    if (m_after_key) {
        m_after_key = false;
        return;
    }
    begin_entry();
}

void JsonWriter::null()
{
    before_value();
    m_out += "null";
}

void JsonWriter::boolean(bool value)
{
    before_value();
    m_out += value ? "true" : "false";
}

void JsonWriter::unsigned_integer(std::uint64_t value)
{
    before_value();
    m_out += std::to_string(value);
}

void JsonWriter::signed_integer(std::int64_t value)
{
    before_value();
    m_out += std::to_string(value);
}

void JsonWriter::floating(double value)
{
    before_value();
    m_out += std::isfinite(value) ? format_f64(value) : "null";
}

void JsonWriter::string(std::string_view value)
{
    before_value();
    m_out += '"';
    append_escaped(m_out, value);
    m_out += '"';
}

void JsonWriter::key(std::string_view key)
{
    begin_entry();
    m_out += '"';
    append_escaped(m_out, key);
    m_out += m_layout == Layout::Pretty ? "\": " : "\":";
    m_after_key = true;
}

void JsonWriter::begin_object()
{
    before_value();
    m_out += '{';
    m_has_entries.push_back(false);
}

void JsonWriter::begin_array()
{
    before_value();
    m_out += '[';
    m_has_entries.push_back(false);
}

void JsonWriter::close(char bracket)
{
    bool const had_entries = m_has_entries.back();
    m_has_entries.pop_back();
    // An empty container closes right after its opening bracket, as in {}. A non-empty one puts
    // its bracket on its own line at the parent's indent, which is why the flag is popped before
    // indenting.
    if (had_entries && m_layout == Layout::Pretty)
        newline_and_indent();
    m_out += bracket;
}

void JsonWriter::end_object() { close('}'); }
void JsonWriter::end_array() { close(']'); }

}
