#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion::records {

enum class Layout {
    Compact, // no white space at all: replies, registry values, protected files
    Pretty, // one entry per line, two-space indentation: the settings files
};

// Writes one JSON value piece by piece; commas, line breaks and indentation are its business.
class JsonWriter {
public:
    explicit JsonWriter(Layout layout = Layout::Compact);

    void null();
    void boolean(bool value);
    void unsigned_integer(std::uint64_t value);
    void signed_integer(std::int64_t value);
    void floating(double value); // null when not finite
    void string(std::string_view value);

    void begin_object();
    void key(std::string_view key);
    void end_object();
    void begin_array();
    void end_array();

    // Room for the whole text at once, so that one holding a secret is never copied while it grows.
    void reserve(std::size_t capacity) { m_out.reserve(capacity); }
    std::string take() { return std::move(m_out); }

private:
    void before_value();
    void begin_entry();
    void close(char bracket);
    void newline_and_indent();

    Layout m_layout;
    std::string m_out;
    std::vector<bool> m_has_entries; // per open container
    bool m_after_key = false;
};

}
