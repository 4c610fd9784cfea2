#pragma once

#include <string_view>
#include <vector>

namespace Tarvimo {

// One address word of a block: a letter (upper case) and its number.
struct ncWord {
    char16_t Letter = 0;
    double Value = 0.0;
};

// Turns one line of an ISO (Fanuc-style) program into its words. Comments in
// parentheses and after ";", a block delete "/", spaces and tabs are passed
// over; a line whose first character is "%" holds no words. Works over the
// text in place and allocates nothing once the word list has grown.
class ncParser {
public:
    // Fills words with the line's words in order. False when a word does not
    // parse (a letter without a number, "1.2.3", a stray character): words
    // then holds no usable result.
    static bool ParseLine(std::u16string_view line, std::vector<ncWord>& words);

    // Reads a number at pos (optional sign, digits with an optional "." as in
    // "1", "1.", ".5", "-2.25"), invariant culture. Moves pos past it.
    static bool ParseNumber(std::u16string_view text, std::size_t& pos, double& value);
};

} // namespace Tarvimo
