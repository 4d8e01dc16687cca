/*
 * Gives Base64Bytes its JSON form. On reading, the next value must be a string that decode_base64
 * accepts, or the read fails as a type error or as a value error that names expected. On writing,
 * the bytes go out as encode_base64 text.
 */
#pragma once

#include "records/json_writer.h"
#include "records/record_reader.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion::records {

// Raw bytes whose JSON form is standard Base64 text with padding.
struct Base64Bytes {
    std::vector<std::uint8_t> data;
    bool operator==(Base64Bytes const&) const = default;
};

std::string encode_base64(std::span<std::uint8_t const> bytes);
// Only canonical standard Base64 with padding decodes; anything else gives nothing.
std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text);

template<>
struct CustomForm<Base64Bytes> {
    static constexpr std::string_view expected = "standard Base64 text";

    template<typename Source>
    static bool read(Source& source, Base64Bytes& out)
    {
        Token const& token = source.peek_value();
        if (token.kind != TokenKind::String)
            return fail_type(source, token, "a string");
        auto decoded = decode_base64(token.text);
        if (!decoded)
            return fail_value(source, token, expected);
        out.data = std::move(*decoded);
        // The token is taken only after decoding succeeds, so a failed read leaves it untaken.
        source.take();
        return true;
    }

    static void write(JsonWriter& writer, Base64Bytes const& value) { writer.string(encode_base64(value.data)); }
};

}
