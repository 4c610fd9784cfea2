/*
 * Turns file bytes into UTF-16 text and back, with two helpers for line ends and name endings.
 * DecodeText looks at the first bytes, drops a byte-order mark and hands the rest to the decoder
 * for that encoding; FromUtf8 also takes everything without a mark. The functions share no state
 * and can be called in any order. Malformed UTF-8 or UTF-32 input does not stop a conversion.
 */
#include "forms/TextCodec.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace TarvimoViewForm {

std::string ToUtf8(std::wstring_view text) {
    // The converter takes lengths as int, so a text longer than INT_MAX gives an empty string,
    // just as an empty text does.
    if (text.empty() || text.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(text.size());
    // The first call only measures and the second fills the buffer. Because the length is passed,
    // null characters inside the text are converted too and no terminator is counted.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), bytes, nullptr, nullptr);
    return out;
}

std::wstring FromUtf8(std::string_view bytes, size_t pieceSize) {
    // A UTF-8 character has at most 4 bytes, so with this lower limit a piece still holds at least
    // one byte after backing off by 3, and the loop always advances. The upper limit keeps the
    // cast to int below in range.
    pieceSize = std::clamp<size_t>(pieceSize, 4, INT_MAX);
    std::wstring out;
    while (!bytes.empty()) {
        size_t size = std::min(bytes.size(), pieceSize);
        if (size < bytes.size()) {
            // Not inside a character: back off over up to three continuation
            // bytes (more can only be an invalid sequence, cut anywhere).
            size_t back = 0;
            // With pieceSize 4 and the bytes 61 62 E2 82 AC, the cut would fall before AC. AC and
            // 82 are continuation bytes and E2 is not, so back ends at 2 and the piece is 61 62;
            // the next one starts at E2.
            while (back < 3 && (static_cast<unsigned char>(bytes[size - back]) & 0xC0) == 0x80)
                ++back;
            if (back < 3 || (static_cast<unsigned char>(bytes[size - back]) & 0xC0) != 0x80)
                size -= back;
        }
        const int n = static_cast<int>(size);
        const int chars = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), n, nullptr, 0);
        if (chars > 0) {
            const size_t at = out.size();
            out.resize(at + static_cast<size_t>(chars));
            MultiByteToWideChar(CP_UTF8, 0, bytes.data(), n, out.data() + at, chars);
        }
        bytes.remove_prefix(size);
    }
    return out;
}

namespace {

std::wstring FromUtf16(std::string_view bytes, bool bigEndian) {
    std::wstring out;
    out.resize(bytes.size() / 2);
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t i = 0; i < out.size(); ++i) {
        // Units are copied as they are, so a surrogate pair passes through as two units.
        const unsigned hi = bigEndian ? b[2 * i] : b[2 * i + 1];
        const unsigned lo = bigEndian ? b[2 * i + 1] : b[2 * i];
        out[i] = static_cast<wchar_t>((hi << 8) | lo);
    }
    if (bytes.size() % 2)
        out.push_back(L'\xFFFD'); // a dangling byte
    return out;
}

// Code points above U+FFFF become surrogate pairs; values that are no code
// point, and a dangling tail of 1 to 3 bytes, become U+FFFD.
std::wstring FromUtf32(std::string_view bytes, bool bigEndian) {
    std::wstring out;
    out.reserve(bytes.size() / 4 + 1);
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        // The top byte is widened to 32 bits unsigned before the shift; as a plain int, a value of
        // 0x80 or more would run into the sign bit.
        const std::uint32_t c = bigEndian ? (std::uint32_t(b[i]) << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]
                                          : (std::uint32_t(b[i + 3]) << 24) | (b[i + 2] << 16) | (b[i + 1] << 8) | b[i];
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(L'\xFFFD');
        } else if (c > 0xFFFF) {
            // U+1F600 leaves 0xF600 after the subtraction: the upper bits 0x3D give 0xD83D, the
            // lower ten bits 0x200 give 0xDE00.
            out.push_back(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<wchar_t>(c));
        }
    }
    if (bytes.size() % 4)
        out.push_back(L'\xFFFD');
    return out;
}

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    // substr stops at the end of the text, so input shorter than the prefix simply compares
    // unequal.
    return bytes.substr(0, prefix.size()) == prefix;
}

} // namespace

std::wstring DecodeText(std::string_view bytes) {
    if (StartsWith(bytes, "\xEF\xBB\xBF"))
        return FromUtf8(bytes.substr(3));
    // UTF-32 LE first: its mark begins with that of UTF-16 LE.
    if (StartsWith(bytes, std::string_view("\xFF\xFE\0\0", 4)))
        return FromUtf32(bytes.substr(4), false);
    // The length 4 must be given: a view made from the bare literal would end at its first zero
    // byte, be empty and match every input.
    if (StartsWith(bytes, std::string_view("\0\0\xFE\xFF", 4)))
        return FromUtf32(bytes.substr(4), true);
    if (StartsWith(bytes, "\xFF\xFE"))
        return FromUtf16(bytes.substr(2), false);
    if (StartsWith(bytes, "\xFE\xFF"))
        return FromUtf16(bytes.substr(2), true);
    return FromUtf8(bytes);
}

std::wstring JoinLinesCrLf(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size() + text.size() / 16);
    const size_t n = text.size();
    size_t start = 0;
    while (start < n) {
        size_t end = start;
        while (end < n && text[end] != L'\r' && text[end] != L'\n')
            ++end;
        out.append(text.substr(start, end - start)); // a line at a time, not a character
        if (end == n)
            break;
        size_t next = end + 1;
        // CR LF counts as one line end: "a\r\n\nb" gives "a", an empty line and "b", joined as
        // "a\r\n\r\nb".
        if (text[end] == L'\r' && next < n && text[next] == L'\n')
            ++next;
        if (next < n) // no line end after the last line
            out.append(L"\r\n");
        start = next;
    }
    return out;
}

bool EndsWithNoCase(std::wstring_view text, std::wstring_view suffix) {
    // Needed before the subtraction below, which is unsigned and would wrap for a longer suffix.
    if (suffix.size() > text.size())
        return false;
    const std::wstring_view tail = text.substr(text.size() - suffix.size());
    for (size_t i = 0; i < suffix.size(); ++i) {
        wchar_t a = tail[i], b = suffix[i];
        if (a >= L'A' && a <= L'Z')
            a = static_cast<wchar_t>(a - L'A' + L'a');
        if (b >= L'A' && b <= L'Z')
            b = static_cast<wchar_t>(b - L'A' + L'a');
        if (a != b)
            return false;
    }
    return true;
}

} // namespace TarvimoViewForm
