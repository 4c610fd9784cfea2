#pragma once

// Numbers as text in the invariant culture: "." as decimal point, no group
// separators, whatever the user's locale.

#include <string>
#include <string_view>

namespace TarvimoViewForm {

// The shortest text that reads back to the same double ("0.1", "1e+300").
std::string FormatNumber(double value);
// Fixed number of decimals; "-0.000" is written "0.000".
std::wstring FormatFixed(double value, int decimals);

// Whole text, surrounding blanks allowed, a leading '+' allowed.
bool ParseNumber(std::string_view text, double& value);
bool ParseInteger(std::string_view text, int& value);

} // namespace TarvimoViewForm
