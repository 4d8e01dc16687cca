/*
 * Reads a described record from one of two forms: an object with keys in any order, or an array
 * holding the values in field order. Both forms reach the members through read_field_at, which
 * maps a field's position to its member. The object form marks each key it sees in a bitmask. It
 * uses that mask to reject repeats where the source reports them, and afterwards to find required
 * fields that never appeared.
 */
#pragma once

// Records in their object form (keys in any order) and their array form (values in key order).

#include "records/array_elements.h"
#include "records/record_traits.h"
#include "records/text_source.h"
#include "records/token.h"

namespace kavrion::records {

template<typename Source, typename T>
bool read_value(Source& source, T& out);
template<typename Source>
bool fail_type(Source& source, Token const& found, std::string_view expected);

template<typename Source, DescribedRecord R>
bool read_field_at(Source& source, R& out, std::size_t index)
{
    bool read = false;
    std::size_t i = 0;
    // The fold stops at the first field whose running position equals index. An index past the
    // last field reads nothing, so the result stays false.
    std::apply(
        [&](auto const&... f) {
            (void)((i++ == index ? (read = read_value(source, out.*(f.member)), true) : false) || ...);
        },
        RecordForm<R>::fields);
    return read;
}

template<typename Source, DescribedRecord R>
bool read_object_form(Source& source, R& out)
{
    constexpr auto keys = record_keys<R>();
    // The seen set is a single 64-bit mask, so a record can have at most 64 keys.
    static_assert(keys.size() <= 64);
    if (!source.begin_object())
        return false;

    std::uint64_t seen = 0;
    std::string_view key;
    for (;;) {
        Next const next = source.next_key(key);
        if (next == Next::Failed)
            return false;
        if (next == Next::End)
            break;
        std::size_t index = 0;
        // A linear search over the record's keys. A key that matches none is either skipped whole
        // or rejected, as the record's policy chooses.
        while (index < keys.size() && keys[index] != key)
            ++index;
        if (index == keys.size()) {
            if (record_unknown_keys<R>() == UnknownKeys::Skip) {
                if (!source.skip_value())
                    return false;
                continue;
            }
            source.fail(message::unknown_field(key, list_of(keys)));
            return false;
        }
        std::uint64_t const bit = std::uint64_t(1) << index;
        // Only sources that report repeats reject them. Otherwise a repeated key is read again
        // over its earlier value.
        if (Source::sees_repeated_keys && (seen & bit)) {
            source.fail(message::duplicate_field(key));
            return false;
        }
        seen |= bit;
        if (!read_field_at(source, out, index))
            return false;
    }

    constexpr auto presences = record_presences<R>();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // A record marked defaulted excuses every missing key. Fields whose presence is Optional,
        // Defaulted or OmittedWhenEmpty may always be absent.
        if (!(seen & (std::uint64_t(1) << i)) && presences[i] == Presence::Required && !record_is_defaulted<R>()) {
            source.fail(message::missing_field(keys[i]));
            return false;
        }
    }
    return true;
}

// Values in key order; the array may stop early only where every later field takes its default.
template<typename Source, DescribedRecord R>
bool read_array_form(Source& source, R& out)
{
    constexpr std::size_t count = field_count<R>();
    // rest_defaulted(from) is true when every field from that position on takes its default. With
    // three fields where only the last takes one, an array of two values may stop early, but an
    // array of one may not.
    auto const rest_defaulted = [](std::size_t from) {
        for (std::size_t i = from; i < count; ++i) {
            if (!takes_default<R>(i))
                return false;
        }
        return true;
    };
    return read_fixed_elements(
        source, count, [&](std::size_t i) { return read_field_at(source, out, i); }, rest_defaulted,
        [] { return record_expectation<R>() + " with " + std::to_string(count) + " elements"; });
}

template<typename Source, DescribedRecord R>
bool read_record(Source& source, R& out)
{
    // The first token picks the form. Anything other than an object or an array fails with the
    // record's expectation text.
    Token const& token = source.peek_value();
    if (token.kind == TokenKind::BeginObject)
        return read_object_form(source, out);
    if (token.kind == TokenKind::BeginArray)
        return read_array_form(source, out);
    return fail_type(source, token, record_expectation<R>());
}

}
