/*
 * Tests the writers of still pointer files, animated pointer files and RIFF chunks against
 * read_pointer_directory and read_animated_pointer. Each round trip writes filler bytes in place
 * of PNG data, reads them back, and checks offsets, padding and header fields at exact byte
 * positions. The refusal tests start from a good file and either break one field with a small
 * patch helper or cut the file short. Each expects one of two error texts from the reader.
 */
#include "cursor_skins/pointer_file_reader.h"
#include "cursor_skins/pointer_files.h"

#include <gtest/gtest.h>

using namespace kavrion::cursor_skins;

namespace {

// Stand-ins for PNG files: the writers copy image bytes as they are.
Bytes filler(std::size_t size, std::uint8_t seed)
{
    // Byte i is seed + i modulo 256, so each image's bytes differ and an image put in the wrong
    // place shows up.
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i);
    return bytes;
}

std::vector<PointerImage> six_sizes()
{
    std::vector<PointerImage> frame;
    // 256 exercises the one-byte width field. The hotspots are i and 300 + i, and the PNG lengths
    // run from 101 to 111, all odd.
    std::uint32_t const sizes[] = { 32, 48, 64, 96, 128, 256 };
    for (std::size_t i = 0; i < 6; ++i) {
        frame.push_back({ sizes[i], static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(300 + i),
            filler(101 + 2 * i, static_cast<std::uint8_t>(i)) });
    }
    return frame;
}

std::string text_of(std::span<std::uint8_t const> bytes) { return { bytes.begin(), bytes.end() }; }
std::string text_of(std::array<char, 4> const& code) { return { code.begin(), code.end() }; }

}

TEST(PointerFiles, StaticPointerHasItsDirectoryThenTheImagesBackToBack)
{
    std::vector<PointerImage> const frame = six_sizes();
    Bytes const file = cursor_write_cur(frame);
    // Little-endian 16-bit fields: reserved 0, type 2 for a cursor rather than an icon, and six
    // entries.
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 6), (Bytes { 0, 0, 2, 0, 6, 0 }));
    auto const read = read_pointer_directory(file);
    ASSERT_TRUE(read.ok()) << read.error().text();
    ASSERT_EQ(read->size(), 6u);
    // 256 does not fit the one-byte width and height fields, so it is stored as 0.
    std::uint8_t const side_bytes[] = { 32, 48, 64, 96, 128, 0 };
    // 6 header bytes plus six 16-byte entries, so the first image starts at 102.
    std::uint32_t offset = 102;
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        PointerDirectoryEntry const& entry = (*read)[i];
        EXPECT_EQ(entry.width, side_bytes[i]);
        EXPECT_EQ(entry.height, side_bytes[i]);
        EXPECT_EQ(entry.hotspot_x, frame[i].hotspot_x);
        EXPECT_EQ(entry.hotspot_y, frame[i].hotspot_y);
        EXPECT_EQ(entry.data_offset, offset);
        EXPECT_EQ(Bytes(entry.data.begin(), entry.data.end()), frame[i].png);
        offset += static_cast<std::uint32_t>(frame[i].png.size());
    }
    // 102 + 101 + 103 + 105 + 107 + 109 + 111 = 738, so no bytes follow the last image.
    EXPECT_EQ(offset, file.size());
    // Colour count and reserved bytes of every entry.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(file[6 + 16 * i + 2] | file[6 + 16 * i + 3], 0);
}

TEST(PointerFiles, ChunksArePaddedToEvenLengthsThatTheirLengthFieldDoesNotCount)
{
    struct Case {
        char const* name;
        Bytes data;
        Bytes expected;
    };
    // The length is little-endian and counts only the data. An odd length gets one zero byte after
    // the data.
    Case const cases[] = {
        { "empty", {}, { 'i', 'c', 'o', 'n', 0, 0, 0, 0 } },
        { "odd", { 7 }, { 'i', 'c', 'o', 'n', 1, 0, 0, 0, 7, 0 } },
        { "even", { 7, 8 }, { 'i', 'c', 'o', 'n', 2, 0, 0, 0, 7, 8 } },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The leading byte shows that the chunk is appended, not written over the buffer.
        Bytes out { 0xaa };
        riff_push_chunk(out, "icon", c.data);
        Bytes expected { 0xaa };
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(out, expected);
    }
}

TEST(PointerFiles, AnimatedPointerCarriesItsTitleArtistHeaderAndFrames)
{
    struct Case {
        char const* name;
        std::string title;
        std::vector<Bytes> frames;
        std::uint32_t jiffies;
    };
    // The first title has 18 characters, 19 with its NUL, so it needs a pad byte, as do the
    // 11-byte and 13-byte frames. The second title is 18 bytes with its NUL and needs none.
    Case const cases[] = {
        { "odd title, an odd frame", "Kavrion Jett Arrow", { filler(11, 1), filler(12, 2), filler(13, 3) }, 8 },
        { "even title", "Kavrion jett Wait", { filler(40, 4), filler(41, 5) }, 5 },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes const file = cursor_write_ani(c.frames, c.jiffies, c.title);
        // Form type ACON sits at 8, then a LIST chunk starts at 12 with its list type INFO at 20.
        EXPECT_EQ(text_of(std::span(file).first(4)), "RIFF");
        EXPECT_EQ(text_of(std::span(file).subspan(8, 8)), "ACONLIST");
        EXPECT_EQ(text_of(std::span(file).subspan(20, 4)), "INFO");
        auto const read = read_animated_pointer(file);
        ASSERT_TRUE(read.ok()) << read.error().text();
        // The RIFF length counts everything after its own 8-byte header.
        EXPECT_EQ(read->riff_length, file.size() - 8);
        ASSERT_EQ(read->info.size(), 2u);
        EXPECT_EQ(text_of(read->info[0].code), "INAM");
        EXPECT_EQ(text_of(read->info[0].data), c.title + '\0');
        EXPECT_EQ(text_of(read->info[1].code), "IART");
        // The artist text is fixed at 8 bytes, NUL included.
        EXPECT_EQ(text_of(read->info[1].data), std::string("Kavrion\0", 8));
        AnimationHeader const& h = read->header;
        auto const count = static_cast<std::uint32_t>(c.frames.size());
        // Header size 36, frame and step counts equal to the frames given, width and height 0, 32
        // bits, 1 plane, the jiffies as display rate, and flag 1.
        EXPECT_EQ((std::array { h.header_size, h.frame_count, h.step_count, h.width, h.height, h.bit_count, h.planes,
                      h.display_rate, h.flags }),
            (std::array<std::uint32_t, 9> { 36, count, count, 0, 0, 32, 1, c.jiffies, 1 }));
        ASSERT_EQ(read->frames.size(), c.frames.size());
        for (std::size_t i = 0; i < c.frames.size(); ++i)
            EXPECT_EQ(Bytes(read->frames[i].begin(), read->frames[i].end()), c.frames[i]);
        // The "anih" chunk comes right after the INFO list, padding included.
        std::size_t const info_length = 4 + 8 + c.title.size() + 1 + (c.title.size() + 1) % 2 + 8 + 8;
        EXPECT_EQ(text_of(std::span(file).subspan(12 + 8 + info_length, 4)), "anih");
    }
}

namespace {

// The two texts the readers give: one for data that ends too soon, one for a layout that is wrong.
constexpr char const* truncated = "指针文件不完整";
constexpr char const* malformed = "指针文件格式无效";

// The bytes with the little-endian number at the offset replaced.
Bytes with_u32(Bytes bytes, std::size_t at, std::uint32_t value)
{
    // Little-endian, low byte first. at() throws rather than writing past the end.
    for (int i = 0; i < 4; ++i)
        bytes.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}

// Overwrites the bytes at the offset with the text, with no terminator added.
Bytes with_text(Bytes bytes, std::size_t at, std::string_view text)
{
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

Bytes first_bytes(Bytes const& bytes, std::size_t count)
{
    return { bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count) };
}

struct Refusal {
    char const* name;
    Bytes bytes;
    char const* expected;
};

// Shared by both readers. A failed ASSERT_FALSE returns from this helper, so the cases after a
// wrongly accepted one do not run.
template<typename Reader>
void expect_refused(std::span<Refusal const> cases, Reader read)
{
    for (Refusal const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const result = read(c.bytes);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().text(), c.expected);
    }
}

}

TEST(PointerFileReader, RefusesStaticPointersThatDoNotHoldTogether)
{
    // The header is 6 bytes, then come 16-byte entries with the image length at +8 and its offset
    // at +12, so a cut at 50 falls inside the directory, which ends at 102. Writing 0xffff at 4
    // also zeroes the first entry's width and height. 1 | 6 << 16 written at 2 makes type 1 with
    // six entries, and 2 there makes type 2 with none. An offset of 20 points back into the
    // directory.
    Bytes const good = cursor_write_cur(six_sizes());
    Refusal const cases[] = {
        { "empty", {}, truncated },
        { "cut in the header", first_bytes(good, 5), truncated },
        { "cut in the directory", first_bytes(good, 50), truncated },
        { "cut in the last image", first_bytes(good, good.size() - 1), truncated },
        { "more entries than bytes", with_u32(good, 4, 0xffff), truncated },
        { "an image past the end", with_u32(good, 6 + 16 * 5 + 8, 0xffff'fff0), truncated },
        { "an offset past the end", with_u32(good, 6 + 16 * 2 + 12, 0xffff'ffff), truncated },
        { "an image inside the directory", with_u32(good, 6 + 12, 20), malformed },
        { "an empty image", with_u32(good, 6 + 8, 0), malformed },
        { "an icon, not a pointer", with_u32(good, 2, 1 | 6 << 16), malformed },
        { "no images", with_u32(good, 2, 2), malformed },
    };
    expect_refused(cases, read_pointer_directory);
}

TEST(PointerFileReader, RefusesAnimatedPointersThatDoNotHoldTogether)
{
    Bytes const frame = cursor_write_cur(six_sizes());
    Bytes const good = cursor_write_ani(std::vector { frame, frame }, 8, "Kavrion Jett Arrow");
    // The 18-character title plus its NUL is padded to 20.
    std::size_t const first_list_length = 4 + 8 + 20 + 8 + 8; // INFO, INAM with padding, IART
    // anih follows the RIFF header and form type (12), the LIST header (8) and the list itself,
    // which puts it at 68.
    std::size_t const anih_at = 12 + 8 + first_list_length;
    // The frame list starts after the 8-byte anih header and its 36 bytes. 12 more bytes skip the
    // list's header and list type, and 4 more reach the first frame's length field.
    std::size_t const frames_at = anih_at + 8 + 36;
    // A form length equal to the file size claims 8 more bytes than exist, and 3 is less than the
    // 4-byte form type. An anih length of 20 is short of the 36-byte header.
    Refusal const cases[] = {
        { "empty", {}, truncated },
        { "cut in the form header", first_bytes(good, 10), truncated },
        { "cut in a frame", first_bytes(good, good.size() - 7), truncated },
        { "a form longer than the file", with_u32(good, 4, static_cast<std::uint32_t>(good.size())), truncated },
        { "a form length below its type", with_u32(good, 4, 3), truncated },
        { "a chunk past the form", with_u32(good, anih_at + 4, 0xffff'fff0), truncated },
        { "a short header chunk", with_u32(good, anih_at + 4, 20), truncated },
        { "a frame past its list", with_u32(good, frames_at + 12 + 4, 0x7fff'ffff), truncated },
        { "another form", with_text(good, 8, "AVI "), malformed },
        { "no header chunk", with_text(good, anih_at, "xxxx"), malformed },
        { "no frames", cursor_write_ani(std::vector<Bytes> {}, 8, "Kavrion"), malformed },
    };
    expect_refused(cases, read_animated_pointer);
    // The unpatched file is accepted, so each refusal comes from its patch alone.
    EXPECT_TRUE(read_animated_pointer(good).ok());
}
