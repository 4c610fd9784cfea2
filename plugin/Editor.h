#pragma once

// The editing component's messages as typed calls on one editor window.
// Positions, lines and lengths are 32-bit signed at this interface; colours
// are 0x00BBGGRR. Every call is a blocking send, also from another thread.

#include <windows.h>

#include <cstdint>

namespace TarvimoNpp {

class Editor {
public:
    explicit Editor(HWND scintilla) : sci_(scintilla) {}

    HWND Handle() const { return sci_; }

    int32_t GetLength() const;
    // Copies `length` bytes and a terminating NUL into `buffer`, which holds
    // at least length + 1 bytes.
    int32_t GetText(int32_t length, char* buffer) const;
    void ClearDocumentStyle() const;
    int32_t GetLexer() const;

    int32_t GetCurrentPos() const;
    int32_t LineFromPosition(int32_t position) const;
    int32_t PositionFromLine(int32_t line) const;
    void GotoPos(int32_t position) const;
    int32_t MarkerGet(int32_t line) const;

    int32_t StyleGetBack(int32_t style) const;
    void StyleSetFore(int32_t style, int32_t colour) const;
    void StyleSetBold(int32_t style, bool bold) const;

    int32_t GetFirstVisibleLine() const;
    int32_t DocLineFromVisible(int32_t displayLine) const;
    int32_t LinesOnScreen() const;

    void StartStyling(int32_t position) const;
    void SetStyling(int32_t length, int32_t style) const;

    // Copies the whole line with its end characters and no NUL; `buffer`
    // must hold LineLength(line) bytes. Answers the number of bytes copied.
    int32_t GetLine(int32_t line, char* buffer) const;
    int32_t LineLength(int32_t line) const;

private:
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;

    HWND sci_;
};

} // namespace TarvimoNpp
