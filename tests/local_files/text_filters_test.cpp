/*
 * Tests three text filters with table cases. One keeps file-name characters up to a count, one
 * truncates to a count of characters without splitting any, and one keeps Unicode letters and
 * numbers in lower case.
 */
#include "local_files/text_filters.h"

#include <gtest/gtest.h>

using namespace kavrion::local_files;

namespace {

// A filter's input with its count of characters, and what must be kept.
struct CountCase {
    char const* name;
    std::string text;
    std::size_t count;
    std::string kept;
};

}

TEST(TextFilters, KeepFilenameCharsKeepsAsciiLettersDigitsUnderscoreAndHyphen)
{
    // Only ASCII letters, digits, underscore and hyphen are kept, and non-ASCII letters such as é
    // are dropped whole. The count limits kept characters, not input: "a b c d" with 3 gives
    // "abc".
    CountCase const cases[] = {
        { "blanks, colon, slash and hash", "My plan: B/site #2", 64, "MyplanBsite2" },
        { "dots, underscore and hyphen", "../a_b-c.d", 64, "a_b-cd" },
        { "Chinese only", "战术计划", 64, "" },
        { "accented letters", "Café-crème", 64, "Caf-crme" },
        { "100 letters", std::string(100, 'x'), 64, std::string(64, 'x') },
        { "limit reached in the middle", "a b c d", 3, "abc" },
        { "no room", "abc", 0, "" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keep_filename_chars(c.text, c.count), c.kept);
    }
}

TEST(TextFilters, TruncateCharsCountsCharactersAndNeverSplitsOne)
{
    // Characters are code points: an emoji counts as one however many bytes it takes, and a
    // combining accent counts as its own. Each ill-formed byte counts as one, while a sequence cut
    // short, such as E4 B8, counts as one in all. The literals are split because a hex escape
    // takes every following hex digit, so "\xFEab" would be a single escape.
    CountCase const cases[] = {
        { "Chinese, letter, emoji, letter", "中a😀b", 3, "中a😀" },
        { "an emoji that is the limit", "😀😀", 1, "😀" },
        { "fewer characters than n", "中a", 10, "中a" },
        { "zero", "abc", 0, "" },
        { "empty", "", 5, "" },
        { "a combining mark is a character of its own", "e\u0301x", 1, "e" },
        { "an ill-formed byte counts as one",
            "\xFF\xFE"
            "ab",
            3,
            "\xFF\xFE"
            "a" },
        { "a cut-off sequence counts as one",
            "\xE4\xB8"
            "ab",
            2,
            "\xE4\xB8"
            "a" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(truncate_chars(c.text, c.count), c.kept);
    }
}

TEST(TextFilters, KeepAlnumLowercaseKeepsUnicodeLettersAndNumbersInLowerCase)
{
    struct Case {
        char const* name;
        char const* text;
        char const* kept;
    };
    // Lower-casing uses the full mapping: İ becomes i plus a combining dot above, and every sigma
    // becomes σ, with no final form. Emoji, punctuation, signs and ill-formed bytes are dropped.
    Case const cases[] = {
        { "a device name", "USB Audio Device (2)", "usbaudiodevice2" },
        { "accented letters", "ÉCOLE Ÿ-Ñ", "écoleÿñ" },
        { "a letter number", "Ⅻ", "ⅻ" },
        { "other numbers", "x²½", "x²½" },
        { "a decimal digit of another script", "٣", "٣" },
        { "a lower-case mapping of two characters", "İ", "i\u0307" },
        { "each sigma alone", "ΣΑΣ", "σασ" },
        { "the first alphabetic character outside ASCII", "ª", "ª" },
        { "signs below it", "¡§©«®±", "" },
        { "Chinese", "罗技 G502", "罗技g502" },
        { "emoji and punctuation", "😀!?", "" },
        { "ill-formed bytes",
            "a\xFF"
            "b",
            "ab" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keep_alnum_lowercase(c.text), c.kept);
    }
}
