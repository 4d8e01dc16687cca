/*
 * Builds the benchmark's lineup document from a fixed pseudo-random sequence. Numbers yields the
 * draws, words and make_lineup turn them into one Lineup record, and lineup_document writes
 * records compactly into a JSON array until the text reaches the requested size. Because the
 * starting state and the order of draws are fixed, a given size always yields the same text.
 * Adding, removing or reordering a draw in make_lineup changes every record after it.
 */
#include "lineup_document.h"

#include "records/record_io.h"

#include <string_view>

namespace kavrion::bench {

namespace {

    // splitmix64: the same numbers on every machine, unlike the standard distributions.
    class Numbers {
    public:
        std::uint64_t next()
        {
            std::uint64_t z = (m_state += 0x9E3779B97F4A7C15);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
            return z ^ (z >> 31);
        }
        // n must be above zero; every caller passes a positive constant or the fragment count.
        std::uint64_t below(std::uint64_t n) { return next() % n; }
        bool one_in(std::uint64_t n) { return below(n) == 0; }
        double fraction() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }

    private:
        // A fresh Numbers always starts here, so each call of lineup_document draws the same
        // sequence.
        std::uint64_t m_state = 20260101;
    };

    // Plain words, Chinese ones, and text that needs escapes (quotes, backslashes, line breaks, tabs,
    // a control character).
    constexpr std::array<std::string_view, 16> fragments {
        "Ascent",
        "B site default",
        "亚海悬城",
        "烟雾弹",
        "A点 闪光",
        "从复活点直接投掷",
        "\"one-way\"",
        "C:\\lineups",
        "第一步\n第二步",
        "tab\there",
        "bell\x07",
        "jump throw",
        "右键",
        "/api/lineups",
        "晚上好",
        "mid",
    };

    std::string words(Numbers& numbers, std::uint64_t at_most)
    {
        std::string text;
        // From 1 to at_most fragments joined by single spaces; with at_most 4, between 1 and 4.
        std::uint64_t const count = 1 + numbers.below(at_most);
        for (std::uint64_t i = 0; i < count; ++i) {
            if (i > 0)
                text += ' ';
            text += fragments[numbers.below(fragments.size())];
        }
        return text;
    }

    Lineup make_lineup(Numbers& numbers, std::uint64_t id)
    {
        Lineup lineup;
        lineup.id = id;
        lineup.title = words(numbers, 4);
        lineup.map = fragments[numbers.below(fragments.size())];
        // below(20001) gives 0 to 20000, so offset spans -10000 to 10000.
        lineup.offset = static_cast<std::int32_t>(numbers.below(20001)) - 10000;
        lineup.x = numbers.fraction() * 4096;
        lineup.y = -numbers.fraction() * 4096;
        // Ratings run from 0.0 to 5.0 in steps of 0.1.
        lineup.rating = static_cast<double>(numbers.below(51)) / 10;
        lineup.favorite = numbers.one_in(3);
        lineup.published = !numbers.one_in(5);
        if (numbers.one_in(4))
            lineup.note = words(numbers, 8);
        if (numbers.one_in(2))
            lineup.views = static_cast<std::uint32_t>(numbers.next());
        // From 0 to 5 tags, each below 1000. Optionals left unset are written as null.
        for (std::uint64_t i = numbers.below(6); i > 0; --i)
            lineup.tags.push_back(static_cast<std::uint16_t>(numbers.below(1000)));
        lineup.aim = { numbers.fraction() * 360 - 180, numbers.fraction() * 180 - 90 };
        for (std::uint64_t i = numbers.below(4); i > 0; --i)
            lineup.steps.push_back(words(numbers, 3));
        return lineup;
    }

}

std::string lineup_document(std::size_t size)
{
    Numbers numbers;
    std::string text = "[";
    // The loop stops after the first record that brings the text to size or beyond. A size of 0 or
    // 1 therefore yields "[]".
    for (std::uint64_t id = 1; text.size() < size; ++id) {
        if (id > 1)
            text += ',';
        text += records::write_record_compact(make_lineup(numbers, id));
    }
    text += ']';
    return text;
}

}
