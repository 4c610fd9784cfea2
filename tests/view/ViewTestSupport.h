/*
 * Builds test input for the view and reads back what it paints. Line and Arc make single moves,
 * while BoxTriangles feeds BinaryStl, whose bytes a TempFile puts on disk for a part to name.
 * Capture has the window paint into a memory bitmap and returns a copy of the pixels, so a test
 * can count colours. The pump functions are brought in from the common test code because loading
 * and timer events arrive through the message queue.
 */
#pragma once

// Moves, STL files, a message pump and a pixel capture for the renderer's tests.

#include "core/ncMove.h"
#include "tests/common/MessagePump.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace TarvimoViewTest {

using Tarvimo::ncCoord;
using Tarvimo::ncMove;

inline ncMove Line(ncCoord from, ncCoord to, ncMove::MoveType type = ncMove::MoveType::Linear, int line = 0) {
    ncMove m;
    m.P0 = from;
    m.P = to;
    m.Type = type;
    m.Line = line;
    return m;
}

// The end may have another height than the start, which makes the arc a helix. Line keeps its
// default here.
inline ncMove Arc(ncCoord from, ncCoord to, ncCoord centre, bool ccw, ncMove::Plane plane = ncMove::Plane::XY) {
    ncMove m;
    m.P0 = from;
    m.P = to;
    m.C = centre;
    m.Type = ccw ? ncMove::MoveType::CircularCCW : ncMove::MoveType::CircularCW;
    m.WorkPlane = plane;
    return m;
}

using TarvimoTestPump::PumpFor;
using TarvimoTestPump::PumpUntil;

// A file in the temporary folder, removed with the object.
struct TempFile {
    std::wstring Path;
    // Only the name is made here; the file appears with Write. GetTempPathW ends its result with a
    // backslash, so the name can follow directly. Two objects with the same name share one file.
    explicit TempFile(const std::wstring& name) {
        wchar_t dir[MAX_PATH];
        GetTempPathW(MAX_PATH, dir);
        Path = std::wstring(dir) + name;
    }
    ~TempFile() { DeleteFileW(Path.c_str()); }
    // Binary mode keeps line feeds as they are, and a second call replaces the earlier content.
    void Write(const std::string& bytes) const {
        FILE* f = _wfopen(Path.c_str(), L"wb");
        if (f) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }
};

// The bytes of a binary STL file with these triangles (9 floats each);
// `count` overrides the triangle count written in the header.
inline std::string BinaryStl(const std::vector<std::vector<float>>& triangles, long long count = -1,
                             const std::string& header = "binary test mesh") {
    // An 80-byte header, a 4-byte count and 50 bytes a triangle: a box of 12 triangles gives 684
    // bytes.
    std::string bytes(80, '\0');
    std::memcpy(bytes.data(), header.data(), std::min<std::size_t>(header.size(), 80));
    const std::uint32_t n = count < 0 ? std::uint32_t(triangles.size()) : std::uint32_t(count);
    bytes.append(reinterpret_cast<const char*>(&n), 4);
    for (const auto& t : triangles) {
        const float normal[3] = {0, 0, 0};
        bytes.append(reinterpret_cast<const char*>(normal), 12);
        // Copies 36 bytes without a check, so each triangle must hold at least nine floats.
        bytes.append(reinterpret_cast<const char*>(t.data()), 36);
        bytes.append(2, '\0');
    }
    return bytes;
}

// A closed box as 12 triangles.
inline std::vector<std::vector<float>> BoxTriangles(float x0, float y0, float z0, float x1, float y1, float z1) {
    const float v[8][3] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
                           {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
    // The corners run counterclockwise seen from outside, provided that each first coordinate is
    // less than its second.
    const int faces[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                              {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
    std::vector<std::vector<float>> out;
    for (const auto& f : faces) {
        std::vector<float> t;
        for (int k : f)
            t.insert(t.end(), v[k], v[k] + 3);
        out.push_back(t);
    }
    return out;
}

// The pixels that the view paints, as 0x00RRGGBB (asked for with
// WM_PRINTCLIENT, so other windows on the display do not matter).
inline std::vector<std::uint32_t> Capture(HWND hwnd, int& w, int& h) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    w = rc.right, h = rc.bottom;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    // A negative height puts the top row first, so pixel (x, y) is at index y * w + x.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bmp) {
        DeleteDC(mem);
        w = h = 0;
        return {};
    }
    HGDIOBJ old = SelectObject(mem, bmp);
    // SendMessageW returns only after the window has handled the message, so the bitmap can be
    // read next.
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT);
    // Copied before DeleteObject, which frees the memory behind bits.
    std::vector<std::uint32_t> pixels(static_cast<std::uint32_t*>(bits), static_cast<std::uint32_t*>(bits) + w * h);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    // Clears the unused top byte, so that pixels compare by colour alone.
    for (auto& p : pixels)
        p &= 0xFFFFFF;
    return pixels;
}

} // namespace TarvimoViewTest
