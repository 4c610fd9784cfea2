#include "core/ncParser.h"

#include <cmath>
#include <cstdint>

namespace Tarvimo {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

char16_t ToUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c; }

constexpr double kPowersOf10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// mantissa * 10^exponent; exact (correctly rounded) in the common case of a
// mantissa below 2^53 and a small exponent.
double Scale(std::uint64_t mantissa, int exponent) {
    const double m = static_cast<double>(mantissa);
    if (exponent == 0)
        return m;
    if (exponent < 0 && exponent >= -22)
        return m / kPowersOf10[-exponent];
    if (exponent > 0 && exponent <= 22)
        return m * kPowersOf10[exponent];
    return m * std::pow(10.0, exponent);
}

} // namespace

bool ncParser::ParseNumber(std::u16string_view text, std::size_t& pos, double& value) {
    std::size_t i = pos;
    const std::size_t n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        i++;
    }
    std::uint64_t mantissa = 0;
    int significant = 0;   // digits kept in mantissa
    int exponent = 0;      // power of ten to apply to mantissa
    int digits = 0;
    // More than 19 digits do not fit the mantissa; the rest only move the
    // decimal point, which loses nothing a double could hold.
    for (; i < n && IsDigit(text[i]); i++, digits++) {
        if (significant < 19) {
            mantissa = mantissa * 10 + static_cast<unsigned>(text[i] - u'0');
            if (mantissa != 0)
                significant++;
        } else {
            exponent++;
        }
    }
    if (i < n && text[i] == u'.') {
        i++;
        for (; i < n && IsDigit(text[i]); i++, digits++) {
            if (significant < 19) {
                mantissa = mantissa * 10 + static_cast<unsigned>(text[i] - u'0');
                if (mantissa != 0)
                    significant++;
                exponent--;
            }
        }
    }
    if (digits == 0)
        return false;
    const double result = Scale(mantissa, exponent);
    if (!std::isfinite(result))
        return false;
    value = negative ? -result : result;
    pos = i;
    return true;
}

bool ncParser::ParseLine(std::u16string_view line, std::vector<ncWord>& words) {
    words.clear();
    const std::size_t n = line.size();
    std::size_t i = 0;
    while (i < n && IsBlank(line[i]))
        i++;
    if (i < n && line[i] == u'%')
        return true; // program start or end mark
    while (i < n) {
        const char16_t c = line[i];
        if (IsBlank(c)) {
            i++;
        } else if (c == u'/') {
            i++; // block delete, optionally with its level: "/", "/2"
            if (i < n && IsDigit(line[i]))
                i++;
        } else if (c == u'(') {
            while (i < n && line[i] != u')')
                i++;
            i++; // past ")", or past the end of an unclosed comment
        } else if (c == u';') {
            break;
        } else if (IsLetter(c)) {
            i++;
            while (i < n && IsBlank(line[i]))
                i++;
            ncWord word;
            word.Letter = ToUpper(c);
            if (!ParseNumber(line, i, word.Value))
                return false;
            // A second decimal point ("1.2.3") makes the word malformed;
            // other stray characters are caught by the loop.
            if (i < n && line[i] == u'.')
                return false;
            words.push_back(word);
        } else {
            return false;
        }
    }
    return true;
}

} // namespace Tarvimo
