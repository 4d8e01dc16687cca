#pragma once

#include "records/json_value.h"
#include "records/text_source.h"
#include "records/token.h"

#include <optional>
#include <string>
#include <vector>

namespace kavrion::records {

// Reads records from a value that was parsed before (a command's arguments). A member repeated in
// the page's JSON is already reduced to its last value, and messages carry no position.
class ValueSource {
public:
    static constexpr bool sees_repeated_keys = false;

    explicit ValueSource(JsonValue const& value);

    Token const& peek_value();
    void take();
    bool begin_array();
    Next next_element();
    bool end_array();
    void fail_array_too_long();
    bool begin_object();
    Next next_key(std::string_view& key);
    bool skip_value();
    std::optional<ValueSource> defer_value(); // see TextSource::defer_value

    void fail(std::string message);
    bool failed() const { return m_failed; }
    std::string message() const { return m_message; }
    std::string const& reason() const { return m_message; }

private:
    struct Frame {
        JsonValue const* container;
        std::size_t index; // arrays
        JsonValue::const_iterator member; // objects
    };

    JsonValue const* m_current;
    std::vector<Frame> m_frames;
    Token m_token;
    bool m_failed = false;
    std::string m_message;
};

}
