/*
 * Parses an HTTP date into Unix seconds. It accepts the three forms shown below: a day name and a
 * comma followed by the day, month, year and GMT, or a day name followed by the asctime layout. A
 * Reader walks the text from left to right and records the first failure, so the parse functions
 * run every step and test the outcome once at the end. The fields are then checked against the
 * calendar and converted with a day count from 1970-01-01.
 */
#include "native_api/http_date.h"

#include "common/url_encoding.h"

#include <algorithm>
#include <array>

namespace kavrion::native_api {

namespace {

    constexpr std::array<std::string_view, 7> short_days { "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun" };
    constexpr std::array<std::string_view, 7> long_days { "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
        "Saturday", "Sunday" };
    constexpr std::array<std::string_view, 12> months { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep",
        "Oct", "Nov", "Dec" };

    struct DateTime {
        int year = 0;
        int month = 0; // 1 to 12
        int day = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
    };

    // Reads the text from left to right; every step fails once one has failed.
    class Reader {
    public:
        explicit Reader(std::string_view text)
            : m_rest(text)
        {
        }

        bool ok() const { return m_ok; }
        // at_end is false after a failure, so a failed read never looks like a complete parse.
        bool at_end() const { return m_ok && m_rest.empty(); }
        bool next_is(char c) const { return m_ok && !m_rest.empty() && m_rest.front() == c; }

        void expect(char c)
        {
            if (!next_is(c))
                m_ok = false;
            else
                m_rest.remove_prefix(1);
        }

        std::string_view letters()
        {
            // find_first_not_of gives npos when only letters remain, and min turns that into the
            // length of the rest.
            auto const length = std::min(m_rest.find_first_not_of(alphabet), m_rest.size());
            auto const word = m_rest.substr(0, length);
            m_rest.remove_prefix(length);
            m_ok = m_ok && !word.empty();
            return word;
        }

        // Between fewest and most digits.
        int number(std::size_t fewest, std::size_t most)
        {
            std::size_t length = 0;
            int value = 0;
            // Reading stops at most digits or at the first non-digit; no caller asks for more than
            // 4 digits, so value stays small.
            while (length < most && length < m_rest.size() && url_detail::is_ascii_digit(m_rest[length]))
                value = value * 10 + (m_rest[length++] - '0');
            m_ok = m_ok && length >= fewest;
            m_rest.remove_prefix(length);
            return value;
        }

        // "1 to 12" for a month name, 0 when it is none.
        int month()
        {
            auto const name = letters();
            auto const found = std::ranges::find_if(
                months, [name](std::string_view month) { return url_detail::equals_ignoring_ascii_case(month, name); });
            m_ok = m_ok && found != months.end();
            // When no name matches, the result is 13, but the reader has failed, so that value is
            // never used.
            return static_cast<int>(found - months.begin()) + 1;
        }

        void clock(DateTime& date)
        {
            date.hour = number(2, 2);
            expect(':');
            date.minute = number(2, 2);
            expect(':');
            date.second = number(2, 2);
        }

    private:
        static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

        std::string_view m_rest;
        bool m_ok = true;
    };

    bool is_day_name(std::string_view name)
    {
        auto const same = [name](std::string_view day) { return url_detail::equals_ignoring_ascii_case(day, name); };
        return std::ranges::any_of(short_days, same) || std::ranges::any_of(long_days, same);
    }

    // "06 Nov 1994 08:49:37 GMT", "06-Nov-94 08:49:37 GMT" or "06-Nov-1994 08:49:37 GMT".
    std::optional<DateTime> after_comma(Reader& reader)
    {
        DateTime date;
        reader.expect(' ');
        date.day = reader.number(2, 2);
        // The character after the day picks the layout: with "-" the year may have 2 to 4 digits,
        // otherwise it must have exactly 4.
        char const separator = reader.next_is('-') ? '-' : ' ';
        reader.expect(separator);
        date.month = reader.month();
        reader.expect(separator);
        std::size_t const year_digits = separator == '-' ? 2 : 4;
        date.year = reader.number(year_digits, 4);
        // Example: "94" becomes 1994 and "69" becomes 2069.
        if (separator == '-' && date.year < 100)
            date.year += date.year < 70 ? 2000 : 1900;
        reader.expect(' ');
        reader.clock(date);
        reader.expect(' ');
        // GMT must be the last word; any text after it fails the parse.
        bool const gmt = url_detail::equals_ignoring_ascii_case(reader.letters(), "GMT") && reader.at_end();
        return gmt ? std::optional(date) : std::nullopt;
    }

    // "Nov  6 08:49:37 1994" (a day below 10 after two spaces, or written with two digits).
    std::optional<DateTime> asctime_rest(Reader& reader)
    {
        DateTime date;
        reader.expect(' ');
        date.month = reader.month();
        reader.expect(' ');
        // A second space means a one-digit day: "Nov  6" reads 6, while "Nov 06" reads two digits.
        if (reader.next_is(' ')) {
            reader.expect(' ');
            date.day = reader.number(1, 1);
        } else {
            date.day = reader.number(2, 2);
        }
        reader.expect(' ');
        reader.clock(date);
        reader.expect(' ');
        date.year = reader.number(4, 4);
        return reader.at_end() ? std::optional(date) : std::nullopt;
    }

    bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

    int days_in_month(int year, int month)
    {
        constexpr int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
        return month == 2 && is_leap_year(year) ? 29 : days[month - 1];
    }

    bool is_valid(DateTime const& date)
    {
        // Catches what the reader lets through, such as "31 Feb" or hour 24; no field can be
        // negative, since only digits are read.
        return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= days_in_month(date.year, date.month)
            && date.hour <= 23 && date.minute <= 59 && date.second <= 59;
    }

    // Days from 1970-01-01 to the date of the proleptic Gregorian calendar.
    std::int64_t days_since_epoch(int year, int month, int day)
    {
        // January and February count as months of the previous year, so the leap day falls at the
        // end of the shifted year; era rounds down for years below 0.
        std::int64_t const y = year - (month <= 2 ? 1 : 0);
        std::int64_t const era = (y >= 0 ? y : y - 399) / 400;
        std::int64_t const year_of_era = y - era * 400;
        std::int64_t const day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
        std::int64_t const day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
        // Example: 1994-11-06 gives y 1994, era 4, year_of_era 394, day_of_year 250 and day_of_era
        // 144155, and 4 * 146097 + 144155 - 719468 = 9075.
        return era * 146097 + day_of_era - 719468;
    }

}

std::optional<std::int64_t> parse_http_date(std::string_view text)
{
    Reader reader(text);
    // The day name is read first but judged only at the end, so every form still runs to
    // completion.
    bool const day_named = is_day_name(reader.letters());
    std::optional<DateTime> date;
    if (reader.next_is(',')) {
        reader.expect(',');
        date = after_comma(reader);
    } else {
        date = asctime_rest(reader);
    }
    if (!day_named || !reader.ok() || !date || !is_valid(*date))
        return std::nullopt;
    // Example: "Sun, 06 Nov 1994 08:49:37 GMT" gives 9075 * 86400 + 8 * 3600 + 49 * 60 + 37 =
    // 784111777.
    return days_since_epoch(date->year, date->month, date->day) * 86400 + date->hour * 3600 + date->minute * 60
        + date->second;
}

}
