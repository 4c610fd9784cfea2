#pragma once

// A small PNG encoder: 8-bit RGB, unfiltered rows, zlib stored blocks.

#include <cstdint>
#include <string>
#include <vector>

namespace TarvimoTestHost {

// `pixels` holds width * height values 0x00RRGGBB, rows top to bottom.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint32_t>& pixels);
bool WritePng(const std::wstring& path, int width, int height, const std::vector<uint32_t>& pixels);

} // namespace TarvimoTestHost
