/*
 * Reads a binary STL file into a mesh, checking the file size against the triangle count in the
 * header before it reads the triangles in chunks. A file that cannot be opened, does not fit or
 * ends early gives an empty mesh, not an error.
 */
#include "view/StlReader.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace Tarvimo::View {

namespace {
constexpr std::uint64_t kHeaderSize = 80;
constexpr std::uint64_t kTriangleSize = 50; // normal, three vertices, attribute word
constexpr std::size_t kTrianglesPerChunk = 8192;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File Open(const std::wstring& path) {
#ifdef _WIN32
    return File(_wfopen(path.c_str(), L"rb"));
#else
    std::string narrow(path.begin(), path.end());
    return File(std::fopen(narrow.c_str(), "rb"));
#endif
}

// Leaves the file at its start again, which the header read relies on. The 64-bit calls keep sizes
// beyond 2 GB right.
bool SizeOf(std::FILE* f, std::uint64_t& size) {
#ifdef _WIN32
    if (_fseeki64(f, 0, SEEK_END) != 0)
        return false;
    const long long end = _ftelli64(f);
    if (end < 0 || _fseeki64(f, 0, SEEK_SET) != 0)
        return false;
#else
    if (fseeko(f, 0, SEEK_END) != 0)
        return false;
    const long long end = ftello(f);
    if (end < 0 || fseeko(f, 0, SEEK_SET) != 0)
        return false;
#endif
    size = std::uint64_t(end);
    return true;
}

std::uint32_t ReadU32(const unsigned char* p) {
    // Little-endian whatever the host: bytes 2C 01 00 00 give 300. The casts come before the
    // shifts so that a high top byte does not overflow int.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

float ReadF32(const unsigned char* p) {
    const std::uint32_t bits = ReadU32(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
} // namespace

Mesh ReadBinaryStl(const std::wstring& path) {
    Mesh mesh;
    if (path.empty())
        return mesh;
    File file = Open(path);
    if (!file)
        return mesh;
    std::uint64_t size = 0;
    unsigned char head[kHeaderSize + 4];
    if (!SizeOf(file.get(), size) || size < sizeof head || std::fread(head, 1, sizeof head, file.get()) != sizeof head)
        return mesh;
    // For 12 triangles the size must be 84 + 12 * 50 = 684 bytes. kTriangleSize is 64 bits wide,
    // so the product cannot wrap.
    const std::uint32_t count = ReadU32(head + kHeaderSize);
    // The size must match the count exactly: this rejects truncated files,
    // ASCII files (even those whose first bytes look like a count) and
    // foreign files before anything is allocated.
    if (count == 0 || count > kMaxStlTriangles || size != sizeof head + kTriangleSize * count)
        return mesh;

    mesh.Positions.reserve(std::size_t(count) * 9);
    mesh.Normals.reserve(std::size_t(count) * 9);
    std::vector<unsigned char> chunk(kTrianglesPerChunk * kTriangleSize);
    for (std::uint32_t done = 0; done < count;) {
        const std::size_t n = std::min<std::size_t>(kTrianglesPerChunk, count - done);
        // A short read discards the triangles already added, so callers do not get half a part.
        if (std::fread(chunk.data(), kTriangleSize, n, file.get()) != n)
            return Mesh{};
        for (std::size_t t = 0; t < n; ++t) {
            const unsigned char* p = chunk.data() + t * kTriangleSize;
            // The normal comes first in the file, then the three vertices; AddTriangle takes the
            // normal last.
            float values[12];
            bool finite = true;
            for (int i = 0; i < 12; ++i) {
                values[i] = ReadF32(p + 4 * i);
                finite = finite && std::isfinite(values[i]);
            }
            // A triangle with a NaN or infinity is skipped, so the mesh may hold fewer than count.
            if (finite)
                mesh.AddTriangle(values + 3, values + 6, values + 9, values);
        }
        done += std::uint32_t(n);
    }
    return mesh;
}

} // namespace Tarvimo::View
