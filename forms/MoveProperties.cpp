/*
 * Turns one move into name and value texts in a fixed order, formatting the measured figures with
 * FormatFixed. A straight move gives 15 rows and an arc 19, as centre and radius are inserted
 * before the feed. PropertyGrid compares the row names, so going from a line to an arc makes it
 * rebuild its items, while two moves of the same shape only change values.
 */
#include "forms/MoveProperties.h"

#include "forms/InvariantNumber.h"

namespace TarvimoViewForm {

using Tarvimo::ncMove;

// Returns string literals, which the caller must not free. A value outside the enumeration also
// ends up as "Undefined".
const wchar_t* MoveTypeName(ncMove::MoveType type) {
    switch (type) {
    case ncMove::MoveType::Rapid:
        return L"Rapid";
    case ncMove::MoveType::Linear:
        return L"Linear";
    case ncMove::MoveType::CircularCW:
        return L"CircularCW";
    case ncMove::MoveType::CircularCCW:
        return L"CircularCCW";
    case ncMove::MoveType::CircularAPT:
        return L"CircularAPT";
    case ncMove::MoveType::Undefined:
        break;
    }
    return L"Undefined";
}

std::vector<PropertyRow> MoveProperties(int id, const ncMove& move) {
    const auto coord = [](double v) { return FormatFixed(v, 3); };
    std::vector<PropertyRow> rows;
    rows.emplace_back(L"Move", std::to_wstring(id));
    rows.emplace_back(L"Line", move.Line >= 0 ? std::to_wstring(move.Line + 1) : std::wstring(L"(none)"));
    rows.emplace_back(L"Type", MoveTypeName(move.Type));
    rows.emplace_back(L"Start X", coord(move.P0.X));
    rows.emplace_back(L"Start Y", coord(move.P0.Y));
    rows.emplace_back(L"Start Z", coord(move.P0.Z));
    rows.emplace_back(L"End X", coord(move.P.X));
    rows.emplace_back(L"End Y", coord(move.P.Y));
    rows.emplace_back(L"End Z", coord(move.P.Z));
    // IsArc covers only the CW and CCW types, so CircularAPT is tested separately to get its
    // centre and radius rows.
    if (move.IsArc() || move.Type == ncMove::MoveType::CircularAPT) {
        rows.emplace_back(L"Centre X", coord(move.C.X));
        rows.emplace_back(L"Centre Y", coord(move.C.Y));
        rows.emplace_back(L"Centre Z", coord(move.C.Z));
        rows.emplace_back(L"Radius", coord(move.R));
    }
    rows.emplace_back(L"Feed", FormatFixed(move.F, 1));
    rows.emplace_back(L"Speed", FormatFixed(move.S, 0));
    rows.emplace_back(L"Tool", std::to_wstring(move.ToolNb));
    rows.emplace_back(L"Length", coord(move.Length));
    rows.emplace_back(L"Time", FormatFixed(move.MoveTime, 3) + L" s");
    rows.emplace_back(L"Progress", FormatFixed(move.Progress, 2) + L" %");
    return rows;
}

} // namespace TarvimoViewForm
