/*
 * Formats a finite double in three steps. It takes the shortest scientific text from std::to_chars
 * and splits it into significant digits and a power of ten. It then chooses a plain or an exponent
 * layout from where the decimal point falls relative to those digits.
 */
#include "records/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace kavrion::records {

namespace {

    struct Decimal {
        bool negative = false;
        std::string digits; // the significant digits of the shortest form
        int exponent = 0; // value = digits * 10^exponent
    };

    // Splits the shortest scientific form "d.ddde±x" into its digits and a power of ten.
    Decimal shortest_decimal(double value)
    {
        char buffer[64];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
        (void)error;
        std::string_view text(buffer, static_cast<std::size_t>(end - buffer));

        Decimal decimal;
        if (text.front() == '-') {
            decimal.negative = true;
            text.remove_prefix(1);
        }
        auto const e = text.find('e');
        std::string_view mantissa = text.substr(0, e);
        int const power = std::atoi(std::string(text.substr(e + 1)).c_str());
        for (char c : mantissa) {
            if (c != '.')
                decimal.digits.push_back(c);
        }
        // The exponent shifts the point past all the digits. For 1.5e-7 the digits are 15 and the
        // power is -7, so the exponent is -7 - 2 + 1 = -8, giving the value 15 × 10^-8.
        decimal.exponent = power - static_cast<int>(decimal.digits.size()) + 1;
        return decimal;
    }

}

std::string format_f64(double value)
{
    if (value == 0)
        return std::signbit(value) ? "-0.0" : "0.0";

    Decimal const d = shortest_decimal(value);
    int const length = static_cast<int>(d.digits.size());
    int const point = length + d.exponent; // position of the decimal point from the first digit

    std::string text = d.negative ? "-" : "";
    // Whole numbers whose point falls within 16 digits get trailing zeros and .0. For 1e15 the
    // digits are 1 and the exponent is 15, so it prints 1000000000000000.0. For 1e20 the point is
    // 21, so it falls to the exponent form.
    if (d.exponent >= 0 && point <= 16) {
        text += d.digits;
        text.append(static_cast<std::size_t>(d.exponent), '0');
        text += ".0";
    } else if (point > 0 && point <= 16) {
        text += d.digits.substr(0, static_cast<std::size_t>(point));
        text += '.';
        text += d.digits.substr(static_cast<std::size_t>(point));
    } else if (point > -5 && point <= 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-point), '0');
        text += d.digits;
    } else {
        text += d.digits.front();
        if (length > 1) {
            text += '.';
            text += d.digits.substr(1);
        }
        text += 'e';
        // The printed exponent is point - 1; for 1.5e-7 the point is -6, so it prints e-7.
        text += std::to_string(point - 1);
    }
    return text;
}

}
