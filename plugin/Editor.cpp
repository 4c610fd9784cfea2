/*
 * Turns each typed call into one message to the editor window and narrows the reply to 32 bits.
 * Nothing is cached, so every call asks the window afresh. Calls depend on each other only through
 * state the editor holds, such as the caret and the styling position.
 */
#include "plugin/Editor.h"

#include "plugin/EditorMessages.h"

namespace TarvimoNpp {

namespace {

// Positions go out sign-extended, so that -1 or -999 reach the editor as the
// negative numbers they are.
WPARAM W(int32_t value) {
    return static_cast<WPARAM>(static_cast<intptr_t>(value));
}

// LPARAM is signed, so a single cast already carries the sign along.
LPARAM L(int32_t value) {
    return static_cast<LPARAM>(value);
}

// Keeps the low 32 bits: -1 stays -1, but a position above 2147483647 would come back wrong.
int32_t Answer(LRESULT result) {
    return static_cast<int32_t>(result);
}

} // namespace

LRESULT Editor::Send(UINT msg, WPARAM wParam, LPARAM lParam) const {
    return SendMessageW(sci_, msg, wParam, lParam);
}

int32_t Editor::GetLength() const {
    return Answer(Send(SCI_GETLENGTH));
}

int32_t Editor::GetText(int32_t length, char* buffer) const {
    return Answer(Send(SCI_GETTEXT, W(length), reinterpret_cast<LPARAM>(buffer)));
}

void Editor::ClearDocumentStyle() const {
    Send(SCI_CLEARDOCUMENTSTYLE);
}

int32_t Editor::GetLexer() const {
    return Answer(Send(SCI_GETLEXER));
}

int32_t Editor::GetCurrentPos() const {
    return Answer(Send(SCI_GETCURRENTPOS));
}

int32_t Editor::LineFromPosition(int32_t position) const {
    return Answer(Send(SCI_LINEFROMPOSITION, W(position)));
}

int32_t Editor::PositionFromLine(int32_t line) const {
    return Answer(Send(SCI_POSITIONFROMLINE, W(line)));
}

void Editor::GotoPos(int32_t position) const {
    Send(SCI_GOTOPOS, W(position));
}

// Bit n stands for marker n, so marker 20 alone answers 0x100000 and a second marker on the line
// breaks an equality test.
int32_t Editor::MarkerGet(int32_t line) const {
    return Answer(Send(SCI_MARKERGET, W(line)));
}

int32_t Editor::StyleGetBack(int32_t style) const {
    return Answer(Send(SCI_STYLEGETBACK, W(style)));
}

void Editor::StyleSetFore(int32_t style, int32_t colour) const {
    Send(SCI_STYLESETFORE, W(style), L(colour));
}

void Editor::StyleSetBold(int32_t style, bool bold) const {
    Send(SCI_STYLESETBOLD, W(style), bold ? 1 : 0);
}

int32_t Editor::GetFirstVisibleLine() const {
    return Answer(Send(SCI_GETFIRSTVISIBLELINE));
}

int32_t Editor::DocLineFromVisible(int32_t displayLine) const {
    return Answer(Send(SCI_DOCLINEFROMVISIBLE, W(displayLine)));
}

int32_t Editor::LinesOnScreen() const {
    return Answer(Send(SCI_LINESONSCREEN));
}

void Editor::StartStyling(int32_t position) const {
    Send(SCI_STARTSTYLING, W(position));
}

// Starts where StartStyling or the previous run ended and moves that point on: after
// StartStyling(100), a length of 5 styles bytes 100 to 104 and the next run begins at 105.
void Editor::SetStyling(int32_t length, int32_t style) const {
    Send(SCI_SETSTYLING, W(length), L(style));
}

int32_t Editor::GetLine(int32_t line, char* buffer) const {
    return Answer(Send(SCI_GETLINE, W(line), reinterpret_cast<LPARAM>(buffer)));
}

// Counts bytes, line end included: "G1" with CR LF gives 4.
int32_t Editor::LineLength(int32_t line) const {
    return Answer(Send(SCI_LINELENGTH, W(line)));
}

} // namespace TarvimoNpp
