#pragma once

// Small inputs that tests of several areas share.

#include <cstdint>
#include <string>

namespace TarvimoTestFiles {

// A rapid on line 0, then `feeds` feed moves, one a line from line 1 on;
// each is 10 mm at F1000 (0.6 s).
inline std::wstring LinearProgram(int feeds) {
    std::wstring text = L"G0 X0 Y0 Z5\r\n";
    text.reserve(static_cast<std::size_t>(feeds < 0 ? 0 : feeds) * 24 + 16);
    for (int i = 1; i <= feeds; i++)
        text += L"G1 X" + std::to_wstring(i * 10) + L" Y0 F1000\r\n";
    return text;
}

// The bytes of a binary STL file of one triangle.
inline std::string OneTriangleStl() {
    std::string bytes(80, '\0');
    const std::uint32_t count = 1;
    bytes.append(reinterpret_cast<const char*>(&count), 4);
    const float triangle[12] = {0, 0, 1, 0, 0, 0, 10, 0, 0, 0, 10, 0}; // normal, then three corners
    bytes.append(reinterpret_cast<const char*>(triangle), sizeof triangle);
    bytes.append(2, '\0');
    return bytes;
}

} // namespace TarvimoTestFiles
