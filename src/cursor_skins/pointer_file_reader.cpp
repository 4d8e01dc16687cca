/*
 * Parses the two pointer formats from borrowed bytes without copying any image data. The static
 * directory is read at fixed offsets; the animated form is read by walking RIFF chunks. Every
 * length and offset is compared with the bytes that remain before a subspan is taken. Failures are
 * split into truncated input and malformed input. Results hold spans into the caller's buffer, so
 * that buffer must outlive them.
 */
#include "cursor_skins/pointer_file_reader.h"

#include "cursor_skins/pointer_format.h"

#include <algorithm>
#include <optional>

namespace kavrion::cursor_skins {

namespace {

    constexpr std::string_view truncated_text = "指针文件不完整";
    constexpr std::string_view malformed_text = "指针文件格式无效";

    using namespace pointer_format;

    using ByteSpan = std::span<std::uint8_t const>;

    std::uint16_t u16_at(ByteSpan bytes, std::size_t at)
    {
        // Little-endian. Callers have already checked that at + 1 lies inside the bytes.
        return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
    }

    std::uint32_t u32_at(ByteSpan bytes, std::size_t at)
    {
        return std::uint32_t { bytes[at] } | std::uint32_t { bytes[at + 1] } << 8
            | std::uint32_t { bytes[at + 2] } << 16 | std::uint32_t { bytes[at + 3] } << 24;
    }

    bool code_is(ByteSpan bytes, std::size_t at, std::string_view code)
    {
        // Compares only code.size() bytes from `at`. Each caller first checks that the span holds
        // at least that many.
        return std::equal(code.begin(), code.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    }

    // The chunks of a RIFF container's data, in order; nothing when one reaches past the data.
    std::optional<std::vector<RiffChunk>> chunks_of(ByteSpan data)
    {
        std::vector<RiffChunk> chunks;
        std::size_t at = 0;
        while (at < data.size()) {
            // A tail of one to seven bytes after the last chunk is treated as a cut-off header,
            // not skipped.
            if (data.size() - at < chunk_header_size)
                return std::nullopt;
            std::uint32_t const length = u32_at(data, at + chunk_code_size);
            // Written as a subtraction from the bytes that remain, so a length near 2^32 cannot
            // wrap the sum.
            if (length > data.size() - at - chunk_header_size)
                return std::nullopt;
            RiffChunk chunk;
            std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(at), chunk_code_size, chunk.code.begin());
            chunk.data = data.subspan(at + chunk_header_size, length);
            // Example: with 20 bytes and one chunk of length 11, `at` becomes min(20, 8 + 11 + 1)
            // = 20, which ends the loop. With 19 bytes the missing pad byte is clamped away.
            chunks.push_back(chunk);
            // A padding byte missing at the very end of the container is forgiven.
            at = std::min(data.size(), at + chunk_header_size + length + length % 2);
        }
        return chunks;
    }

    bool is_code(RiffChunk const& chunk, std::string_view code)
    {
        return std::string_view(chunk.code.data(), chunk_code_size) == code;
    }

    bool is_list_of(RiffChunk const& chunk, std::string_view type)
    {
        // A LIST chunk's data starts with its four-byte list type, and its sub-chunks follow that
        // type.
        return is_code(chunk, "LIST") && chunk.data.size() >= chunk_code_size && code_is(chunk.data, 0, type);
    }

    AnimationHeader animation_header_of(ByteSpan data)
    {
        AnimationHeader header;
        // Pointers to the fields in declaration order. Field i is read at offset 4 × i, from 0 to
        // 32, so the caller must have checked that 36 bytes are present.
        std::array<std::uint32_t*, 9> const fields { &header.header_size, &header.frame_count, &header.step_count,
            &header.width, &header.height, &header.bit_count, &header.planes, &header.display_rate, &header.flags };
        for (std::size_t i = 0; i < fields.size(); ++i)
            *fields[i] = u32_at(data, 4 * i);
        return header;
    }

}

Result<std::vector<PointerDirectoryEntry>> read_pointer_directory(ByteSpan bytes)
{
    if (bytes.size() < directory_header_size)
        return Error(truncated_text);
    // The reserved word must be zero and the type must be the pointer type. A directory with no
    // images is malformed.
    if (u16_at(bytes, 0) != 0 || u16_at(bytes, 2) != directory_type || u16_at(bytes, 4) == 0)
        return Error(malformed_text);
    std::size_t const count = u16_at(bytes, 4);
    // Example: three images give 6 + 16 × 3 = 54, the first offset at which image data may begin.
    std::size_t const directory_end = directory_header_size + directory_entry_size * count;
    if (bytes.size() < directory_end)
        return Error(truncated_text);
    std::vector<PointerDirectoryEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t const at = directory_header_size + directory_entry_size * i;
        std::uint32_t const size = u32_at(bytes, at + 8);
        std::uint32_t const offset = u32_at(bytes, at + 12);
        // Data that starts inside the header or directory, or that has zero size, is malformed
        // rather than truncated.
        if (size == 0 || offset < directory_end)
            return Error(malformed_text);
        // Two comparisons are used so that offset + size cannot wrap.
        if (offset > bytes.size() || size > bytes.size() - offset)
            return Error(truncated_text);
        // Bytes 2 and 3 of each entry, the colour count and reserved byte in the writer, are not
        // kept. Width and height stay as stored.
        entries.push_back({ bytes[at], bytes[at + 1], u16_at(bytes, at + 4), u16_at(bytes, at + 6), offset,
            bytes.subspan(offset, size) });
    }
    return entries;
}

Result<AnimatedPointer> read_animated_pointer(ByteSpan bytes)
{
    if (bytes.size() < chunk_header_size + chunk_code_size)
        return Error(truncated_text);
    if (!code_is(bytes, 0, "RIFF") || !code_is(bytes, chunk_header_size, "ACON"))
        return Error(malformed_text);
    AnimatedPointer pointer;
    pointer.riff_length = u32_at(bytes, chunk_code_size);
    // The form length counts the four-byte "ACON" type, so it must be at least 4. It must also fit
    // in what follows the eight-byte header.
    if (pointer.riff_length < chunk_code_size || pointer.riff_length > bytes.size() - chunk_header_size)
        return Error(truncated_text);
    auto const chunks
        = chunks_of(bytes.subspan(chunk_header_size + chunk_code_size, pointer.riff_length - chunk_code_size));
    if (!chunks)
        return Error(truncated_text);

    bool has_header = false;
    bool has_frames = false;
    for (RiffChunk const& chunk : *chunks) {
        // Only the first "anih" and the first "fram" list are used. An "INFO" list is taken while
        // no INFO chunks have been kept yet.
        if (is_code(chunk, "anih") && !has_header) {
            if (chunk.data.size() < animation_header_size)
                return Error(truncated_text);
            pointer.header = animation_header_of(chunk.data);
            has_header = true;
        } else if (is_list_of(chunk, "INFO") && pointer.info.empty()) {
            auto info = chunks_of(chunk.data.subspan(chunk_code_size));
            if (!info)
                return Error(truncated_text);
            pointer.info = std::move(*info);
        } else if (is_list_of(chunk, "fram") && !has_frames) {
            auto frames = chunks_of(chunk.data.subspan(chunk_code_size));
            if (!frames)
                return Error(truncated_text);
            for (RiffChunk const& frame : *frames) {
                // Chunks of the frame list whose code is not "icon" are dropped.
                if (is_code(frame, "icon"))
                    pointer.frames.push_back(frame.data);
            }
            has_frames = true;
        }
    }
    // A "fram" list without "icon" chunks fails here, like a missing list.
    if (!has_header || pointer.frames.empty())
        return Error(malformed_text);
    return pointer;
}

}
