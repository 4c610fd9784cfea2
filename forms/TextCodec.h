#pragma once

// Conversions between the bytes of files and the UTF-16 text of the form.

#include <string>
#include <string_view>

namespace TarvimoViewForm {

std::string ToUtf8(std::wstring_view text);
// Invalid sequences become U+FFFD. Any size: the system's converter takes
// at most 2 GiB a call, so larger texts go in pieces of `pieceSize` bytes,
// each ending where a character starts.
std::wstring FromUtf8(std::string_view bytes, size_t pieceSize = size_t(1) << 30);

// Decodes a text file's bytes: a byte-order mark (UTF-8, UTF-16 LE or BE,
// UTF-32 LE or BE) decides the encoding and is dropped; without one the
// bytes are UTF-8.
std::wstring DecodeText(std::string_view bytes);

// Splits a text into lines at CR LF, lone CR and lone LF, and joins them
// again with CR LF, with no line end after the last line (a text that ends
// in a line end has no empty last line).
std::wstring JoinLinesCrLf(std::wstring_view text);

// Letters compared without regard to case, ASCII only.
bool EndsWithNoCase(std::wstring_view text, std::wstring_view suffix);

} // namespace TarvimoViewForm
