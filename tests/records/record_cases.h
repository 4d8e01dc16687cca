/*
 * Runs tables of cases against the record readers, with one EXPECT_EQ per case. Each case names
 * its input and gives either the exact failure text or "(read)", which stands for success.
 * SCOPED_TRACE labels any failure with the case name.
 */
#pragma once

// Table helpers shared by the record tests: text in, record or exact message out.

#include "records/record_io.h"

#include <gtest/gtest.h>
#include <string>

namespace kavrion::records::testing {

struct MessageCase {
    char const* name;
    std::string input;
    char const* message;
};

template<typename T>
void expect_text_messages(std::initializer_list<MessageCase> cases)
{
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = read_record_text<T>(c.input);
        EXPECT_EQ(read.ok() ? "(read)" : read.error().text(), c.message);
    }
}

template<typename T>
void expect_argument_messages(std::initializer_list<MessageCase> cases)
{
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto value = parse_json_value(c.input);
        // The input is first parsed as a JSON value, and a parse failure stops that case, so
        // argument cases test only the record reading that starts from an already-parsed value.
        ASSERT_TRUE(value.ok()) << value.error().text();
        auto read = read_record_argument<T>(*value);
        EXPECT_EQ(read.ok() ? "(read)" : read.error().text(), c.message);
    }
}

// Every text reads, and reads the same record.
template<typename T>
void expect_same_record(T const& expected, std::initializer_list<char const*> texts)
{
    for (char const* text : texts) {
        SCOPED_TRACE(text);
        auto read = read_record_text<T>(text);
        ASSERT_TRUE(read.ok()) << read.error().text();
        EXPECT_TRUE(*read == expected);
    }
}

}
