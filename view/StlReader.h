#pragma once

#include "view/Mesh.h"

#include <string>

namespace Tarvimo::View {

// Reads a binary STL file. A file that is missing, unreadable, truncated,
// ASCII, or whose size does not match its triangle count gives an empty
// mesh; nothing is reported.
Mesh ReadBinaryStl(const std::wstring& path);

// The most triangles read from one file (a 500 MB file).
constexpr unsigned kMaxStlTriangles = 10'000'000;

} // namespace Tarvimo::View
