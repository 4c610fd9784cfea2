/*
 * Converts numbers to text and back with std::to_chars and std::from_chars, which ignore the
 * locale. Formatting handles NaN and the infinities first, under names that ParseNumber reads
 * back. Both parsers trim the text, demand that it is used up entirely, and assign the output only
 * on success, so a caller's previous value survives a failure.
 */
#include "forms/InvariantNumber.h"

#include <charconv>
#include <cmath>

namespace TarvimoViewForm {

std::string FormatNumber(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    // The shortest form of a double needs at most 24 characters, as in "-2.2250738585072014e-308",
    // so the result code needs no check.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::wstring FormatFixed(double value, int decimals) {
    if (std::isnan(value))
        return L"NaN";
    if (std::isinf(value))
        return value > 0 ? L"INF" : L"-INF";
    // The largest double has 309 digits before the point; with sign and point that leaves room for
    // 89 decimals. Beyond the buffer the result is "?".
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return L"?";
    std::string text(buffer, result.ptr);
    // With 3 decimals -0.0004 becomes "-0.000" and loses its sign, while "-0.010" keeps it because
    // of the 1.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1); // a value that rounds to zero has no sign
    return std::wstring(text.begin(), text.end());
}

namespace {

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // from_chars rejects a leading '+', so it is dropped here. "+-5" keeps its plus and therefore
    // fails to parse.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    return text;
}

} // namespace

bool ParseNumber(std::string_view text, double& value) {
    text = Trim(text);
    if (text == "NaN") {
        value = std::nan("");
        return true;
    }
    // Infinity counts as a successful parse, so true does not promise a finite value.
    if (text == "INF" || text == "Infinity" || text == "-INF" || text == "-Infinity") {
        value = text.front() == '-' ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    double parsed = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

// "12.5" fails because parsing stops at the point, and a number outside the range of int fails
// through the error code.
bool ParseInteger(std::string_view text, int& value) {
    text = Trim(text);
    int parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

} // namespace TarvimoViewForm
