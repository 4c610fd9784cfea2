#pragma once

// The rows that the property grid shows for a move.

#include "core/ncMove.h"

#include <string>
#include <utility>
#include <vector>

namespace TarvimoViewForm {

using PropertyRow = std::pair<std::wstring, std::wstring>; // name, value

// Numbers in the invariant culture; coordinates with 3 decimals. "Line" is
// the editor's line number (the move's zero-based line + 1).
std::vector<PropertyRow> MoveProperties(int id, const Tarvimo::ncMove& move);

const wchar_t* MoveTypeName(Tarvimo::ncMove::MoveType type);

} // namespace TarvimoViewForm
