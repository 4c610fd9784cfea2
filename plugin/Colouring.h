#pragma once

// Colouring of documents that have no editor language: the lines on screen
// are cut into the runs of the current machine's lexer, and each run takes
// the editor style of its lexer entry (50 + entry index), drawn bold in the
// entry's colour.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace TarvimoNpp {

// The first editor style given to a lexer entry.
constexpr int FirstLexerStyle = 50;

// Colours the lines on screen of the editor `hw` with the lexer of the
// docked view's machine. Failures are left to the caller.
void StyleVisible(HWND hw);

// StyleVisible when the editor's document has no language (the null lexer);
// a failure inside the colouring is dropped, the rest stands.
void ColourIfPlain(HWND hw);

// One document line as text, its end characters included, decoded as UTF-8;
// NUL characters at its end are dropped. A line outside the document reads
// as an empty text.
std::wstring GetLine(int32_t line, HWND hw);

// A decoded line with, for each UTF-16 unit boundary, the byte offset in the
// line it stands for: Offsets[i] is where unit i starts and Offsets.back()
// the length in bytes, so that a run of units maps back to document bytes.
struct DecodedLine {
    std::wstring Text;
    std::vector<int32_t> Offsets;
};

// UTF-8 to UTF-16 that keeps the byte position of every unit. A byte that
// starts no valid sequence becomes one U+FFFD standing for that one byte.
DecodedLine DecodeUtf8(const char* bytes, size_t length);

} // namespace TarvimoNpp
