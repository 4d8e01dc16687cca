#pragma once

// The fixed-length array forms: a fixed array, a record's array form, a tagged union's [tag, content].

#include "records/text_source.h"
#include "records/token.h"

#include <cstddef>

namespace kavrion::records {

// Reads an array of at most `count` elements, read(i) reading the i-th, after the caller has seen
// its "[". The array may end early only at an index where may_end(i) allows it; anywhere else a
// short array fails with "invalid length <i>, expected <expected()>", and a longer one with what the
// source says of the element that follows.
template<typename Source, typename Read, typename MayEnd, typename Expected>
bool read_fixed_elements(Source& source, std::size_t count, Read read, MayEnd may_end, Expected expected)
{
    if (!source.begin_array())
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        Next const next = source.next_element();
        if (next == Next::Failed)
            return false;
        if (next == Next::End) {
            if (may_end(i))
                break;
            source.end_array();
            source.fail(message::invalid_length(i, expected()));
            return false;
        }
        if (!read(i))
            return false;
    }
    if (!source.end_array()) {
        source.fail_array_too_long();
        return false;
    }
    return true;
}

// For the forms whose every element is required.
inline bool no_early_end(std::size_t) { return false; }

}
