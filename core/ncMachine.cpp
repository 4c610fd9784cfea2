/*
 * Builds the default machine: a name, home positions, speeds and a lexer whose table pairs
 * patterns of ISO program text with colours. The table is filled in a file-local function and
 * handed over by assignment, so each call yields an independent machine value. No pattern is
 * compiled here; that waits until a line's styles are first asked for.
 */
#include "core/ncMachine.h"

namespace Tarvimo {

namespace {

// A number as the ISO dialect writes it: optional sign, "1", "1.", ".5", "1.5".
#define NC_NUMBER u"\\s*[-+]?(?:\\d+\\.?\\d*|\\.\\d+)"

ncLexerEntry Entry(const wchar_t* name, const char16_t* pattern, ncColor color) {
    ncLexerEntry entry;
    entry.CmdName = name;
    entry.Pattern = pattern;
    entry.KeepIfFound = true; // every token starts with its own character
    entry.Color = color;
    return entry;
}

// Colours chosen dark enough to read on a white editor background, and
// distinct from one another.
ncLexer IsoLexer() {
    ncLexer lexer;
    // A style run names its entry by position in this list, so inserting or moving an entry shifts
    // the indices after it. The closing parenthesis is optional, so "(rough pass" without one is
    // matched to the line's end.
    lexer.LexerEntries = {
        Entry(L"Comment", u"\\([^)]*\\)?", ncColor::FromRgb(0, 128, 0)),
        Entry(L"LineComment", u";.*", ncColor::FromRgb(46, 139, 87)),
        Entry(L"ProgramMark", u"%.*", ncColor::FromRgb(128, 0, 128)),
        Entry(L"ProgramNumber", u"[Oo]\\d+", ncColor::FromRgb(199, 21, 133)),
        Entry(L"BlockNumber", u"[Nn]\\d+", ncColor::FromRgb(112, 112, 112)),
        Entry(L"GCode", u"[Gg]\\s*\\d+(?:\\.\\d+)?", ncColor::FromRgb(0, 0, 255)),
        Entry(L"MCode", u"[Mm]\\s*\\d+", ncColor::FromRgb(204, 0, 0)),
        Entry(L"Tool", u"[Tt]\\s*\\d+", ncColor::FromRgb(210, 105, 30)),
        Entry(L"Speed", u"[Ss]" NC_NUMBER, ncColor::FromRgb(139, 69, 19)),
        Entry(L"Feed", u"[Ff]" NC_NUMBER, ncColor::FromRgb(0, 139, 139)),
        Entry(L"Axis", u"[XYZxyz]" NC_NUMBER, ncColor::FromRgb(139, 0, 139)),
        Entry(L"RotaryAxis", u"[ABCabc]" NC_NUMBER, ncColor::FromRgb(184, 134, 11)),
        Entry(L"ArcWord", u"[IJKRijkr]" NC_NUMBER, ncColor::FromRgb(72, 61, 139)),
        Entry(L"BlockDelete", u"/", ncColor::FromRgb(128, 128, 0)),
    };
    return lexer;
}

#undef NC_NUMBER

} // namespace

// Home XYZ and both speeds repeat the member defaults of ncMachineDef; changing a default there
// alone leaves this machine as it is.
ncMachine ncMachine::Default() {
    ncMachine machine;
    machine.Name = L"Milling 3-axis ISO";
    machine.Definition.HomePosXYZ = {0.0, 0.0, 100.0};
    machine.Definition.HomePosABC = {0.0, 0.0, 0.0};
    machine.Definition.DefaultRapidSpeed = 10000.0;
    machine.Definition.DefaultFeedRate = 1000.0;
    machine.Lexer = IsoLexer();
    return machine;
}

} // namespace Tarvimo
