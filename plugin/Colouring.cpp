// The docked window first: the core's headers must come before <windows.h>.
#include "plugin/NppViewForm.h"

#include "plugin/Colouring.h"

#include "plugin/Editor.h"
#include "plugin/EditorMessages.h"
#include "plugin/Main.h"

#include <algorithm>

namespace TarvimoNpp {

namespace {

Tarvimo::ncColor ColourFromEditor(int32_t value) {
    return Tarvimo::ncColor::FromRgb(static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>((value >> 8) & 0xFF),
                                     static_cast<uint8_t>((value >> 16) & 0xFF));
}

int32_t EditorColour(const Tarvimo::ncColor& colour) {
    return (static_cast<int32_t>(colour.B) << 16) | (static_cast<int32_t>(colour.G) << 8) | colour.R;
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at `p` (with `left` bytes available)
// and its code point; 0 when no valid sequence starts there.
int SequenceAt(const unsigned char* p, size_t left, char32_t& codePoint) {
    const unsigned char lead = p[0];
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;  // no overlong forms
        else if (lead == 0xED)
            high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (left < static_cast<size_t>(length) || p[1] < low || p[1] > high)
        return 0;
    for (int i = 1; i < length; i++) {
        if (!IsContinuation(p[i]))
            return 0;
        codePoint = (codePoint << 6) | (p[i] & 0x3F);
    }
    return length;
}

// The line's bytes, end characters included. The editor copies the whole
// line without a terminating zero, so the buffer is sized from the line's
// own length first.
std::string LineBytes(const Editor& editor, int32_t line) {
    const int32_t length = editor.LineLength(line);
    if (length <= 0)
        return {};
    std::string bytes(static_cast<size_t>(length) + 1, '\0');
    const int32_t copied = editor.GetLine(line, bytes.data());
    bytes.resize(static_cast<size_t>(std::clamp(copied, 0, length)));
    return bytes;
}

DecodedLine ReadLine(const Editor& editor, int32_t line) {
    const std::string bytes = LineBytes(editor, line);
    DecodedLine decoded = DecodeUtf8(bytes.data(), bytes.size());
    size_t units = decoded.Text.size();
    while (units > 0 && decoded.Text[units - 1] == L'\0')
        units--;
    decoded.Text.resize(units);
    decoded.Offsets.resize(units + 1);
    return decoded;
}

// Drops the CR LF that ends a line: the runs are made for the text before it.
void DropLineEnd(DecodedLine& line) {
    const size_t n = line.Text.size();
    if (n >= 2 && line.Text[n - 2] == L'\r' && line.Text[n - 1] == L'\n') {
        line.Text.resize(n - 2);
        line.Offsets.resize(n - 1);
    }
}

} // namespace

DecodedLine DecodeUtf8(const char* bytes, size_t length) {
    DecodedLine decoded;
    decoded.Text.reserve(length);
    decoded.Offsets.reserve(length + 1);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    size_t at = 0;
    while (at < length) {
        char32_t codePoint = 0;
        int n = SequenceAt(p + at, length - at, codePoint);
        if (n == 0) {
            codePoint = 0xFFFD;
            n = 1;
        }
        decoded.Offsets.push_back(static_cast<int32_t>(at));
        if (codePoint >= 0x10000) {
            const char32_t v = codePoint - 0x10000;
            decoded.Text.push_back(static_cast<wchar_t>(0xD800 + (v >> 10)));
            decoded.Text.push_back(static_cast<wchar_t>(0xDC00 + (v & 0x3FF)));
            // The pair's second half starts where the sequence ends, so that a
            // run ending between the halves still takes the whole character.
            decoded.Offsets.push_back(static_cast<int32_t>(at + n));
        } else {
            decoded.Text.push_back(static_cast<wchar_t>(codePoint));
        }
        at += n;
    }
    decoded.Offsets.push_back(static_cast<int32_t>(length));
    return decoded;
}

void ColourIfPlain(HWND hw) {
    if (Editor(hw).GetLexer() != SCLEX_NULL)
        return;
    try {
        StyleVisible(hw);
    } catch (...) {
        // The colouring may be incomplete.
    }
}

std::wstring GetLine(int32_t line, HWND hw) {
    return ReadLine(Editor(hw), line).Text;
}

void StyleVisible(HWND hw) {
    if (!Main::viewForm)
        return;
    const TarvimoLib::ncView& view = Main::viewForm->ncView;
    const Editor editor(hw);

    const Tarvimo::ncColor background = ColourFromEditor(editor.StyleGetBack(FirstLexerStyle));
    const std::vector<Tarvimo::ncColor> colours = view.GetStylesColor(background);
    // Entries past the editor's last style number keep style 0.
    const int entryStyles = static_cast<int>(
        std::min<size_t>(colours.size(), static_cast<size_t>(STYLE_MAX - FirstLexerStyle + 1)));
    for (int i = 0; i < entryStyles; i++) {
        editor.StyleSetFore(FirstLexerStyle + i, EditorColour(colours[i]));
        editor.StyleSetBold(FirstLexerStyle + i, true);
    }

    const int32_t first = editor.DocLineFromVisible(editor.GetFirstVisibleLine());
    const int32_t onScreen = std::max(editor.LinesOnScreen(), 0);
    // Lines past the end get nothing: a styling start there (the editor
    // answers -1 or the document's end) would mark the document unstyled.
    const int32_t lastLine = editor.LineFromPosition(editor.GetLength());
    const int64_t last = std::min<int64_t>(static_cast<int64_t>(first) + onScreen, lastLine);

    int64_t coloured = -1;
    for (int64_t line = std::max(first, 0); line <= last; line++) {
        const auto l = static_cast<int32_t>(line);
        editor.StartStyling(editor.PositionFromLine(l));
        DecodedLine text = ReadLine(editor, l);
        DropLineEnd(text);
        const auto rows = view.GetLineStyleTable(text.Text);
        const size_t units = text.Text.size();
        size_t at = 0;
        for (const auto& row : rows) {
            if (at >= units)
                break;
            const size_t end = std::min(units, at + static_cast<size_t>(std::max(row.Length, 0)));
            const int32_t bytes = text.Offsets[end] - text.Offsets[at];
            const int style = row.Index >= 0 && row.Index <= STYLE_MAX - FirstLexerStyle ? FirstLexerStyle + row.Index : 0;
            editor.SetStyling(bytes, style);
            at = end;
        }
        coloured = line;
    }
    // The editor counts everything before its styling end as styled. Leaving
    // that end behind the last coloured line, line end included, keeps the
    // next paint from restyling what was just coloured; else its lexer would
    // reset a character and the change would bring this pass back for ever.
    if (coloured >= 0)
        editor.StartStyling(editor.PositionFromLine(static_cast<int32_t>(coloured + 1)));
}

} // namespace TarvimoNpp
