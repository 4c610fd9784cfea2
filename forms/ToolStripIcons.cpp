/*
 * Paints the tool strip's pictures with GDI and collects them in a masked image list.
 * CreateToolStripIcons walks the Glyph values up to Count, lets Draw paint each one on a new
 * bitmap and adds it, so an image's index equals its Glyph value. Draw starts from a background in
 * the key colour, which becomes see-through when the bitmap is added.
 */
#include "forms/ToolStripIcons.h"

#include <cmath>

namespace TarvimoViewForm {

namespace {

// Every pixel of exactly this colour turns transparent, so no visible part of a glyph may use it.
constexpr COLORREF Transparent = RGB(255, 0, 255);

void Fill(HDC dc, RECT r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    // FillRect leaves out the right and bottom edges: {3, 3, 13, 13} covers pixels 3 to 12 each
    // way.
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// Within this namespace the bare name means this helper, so the GDI function has to be called with
// a leading ::.
void Polygon(HDC dc, const POINT* points, int count, COLORREF fill, COLORREF edge) {
    HBRUSH brush = CreateSolidBrush(fill);
    HPEN pen = CreatePen(PS_SOLID, 1, edge);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    ::Polygon(dc, points, count);
    // The old objects go back first, because a brush or pen must not be deleted while it is
    // selected into a device context.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void Ellipse(HDC dc, RECT r, COLORREF fill, COLORREF edge) {
    HBRUSH brush = CreateSolidBrush(fill);
    HPEN pen = CreatePen(PS_SOLID, 1, edge);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    ::Ellipse(dc, r.left, r.top, r.right, r.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void Draw(HDC dc, Glyph glyph) {
    Fill(dc, {0, 0, 16, 16}, Transparent);
    switch (glyph) {
    case Glyph::Folder: {
        const POINT tab[] = {{1, 3}, {6, 3}, {8, 5}, {14, 5}, {14, 13}, {1, 13}};
        Polygon(dc, tab, 6, RGB(222, 170, 60), RGB(150, 105, 20));
        const POINT front[] = {{3, 7}, {15, 7}, {13, 13}, {1, 13}};
        Polygon(dc, front, 4, RGB(248, 208, 100), RGB(150, 105, 20));
        break;
    }
    case Glyph::Disk:
        // Later fills cover earlier ones, so the order of these four matters.
        Fill(dc, {1, 1, 15, 15}, RGB(40, 70, 140));
        Fill(dc, {4, 1, 12, 6}, RGB(200, 205, 215));
        Fill(dc, {9, 2, 11, 5}, RGB(40, 70, 140));
        Fill(dc, {3, 9, 13, 15}, RGB(250, 250, 250));
        break;
    case Glyph::Stop:
        Fill(dc, {3, 3, 13, 13}, RGB(200, 40, 40));
        break;
    case Glyph::Play: {
        const POINT p[] = {{4, 2}, {13, 8}, {4, 14}};
        Polygon(dc, p, 3, RGB(40, 160, 60), RGB(20, 110, 40));
        break;
    }
    case Glyph::Pause:
        Fill(dc, {4, 3, 7, 13}, RGB(50, 90, 180));
        Fill(dc, {9, 3, 12, 13}, RGB(50, 90, 180));
        break;
    case Glyph::Previous: {
        Fill(dc, {2, 3, 4, 13}, RGB(50, 90, 180));
        const POINT p[] = {{13, 3}, {5, 8}, {13, 13}};
        Polygon(dc, p, 3, RGB(50, 90, 180), RGB(30, 60, 140));
        break;
    }
    case Glyph::Next: {
        Fill(dc, {12, 3, 14, 13}, RGB(50, 90, 180));
        const POINT p[] = {{3, 3}, {11, 8}, {3, 13}};
        Polygon(dc, p, 3, RGB(50, 90, 180), RGB(30, 60, 140));
        break;
    }
    case Glyph::Ruler:
        Fill(dc, {0, 5, 16, 11}, RGB(120, 90, 20));
        Fill(dc, {1, 6, 15, 10}, RGB(240, 200, 80));
        // Ticks alternate in length: x = 2 ends at 9 and is 3 pixels long, x = 4 ends at 8 and is
        // 2 pixels long.
        for (int x = 2; x < 15; x += 2)
            Fill(dc, {x, 6, x + 1, x % 4 == 2 ? 9 : 8}, RGB(80, 60, 10));
        break;
    case Glyph::Tool:
        Fill(dc, {6, 0, 10, 6}, RGB(150, 150, 160)); // shank
        Fill(dc, {5, 6, 11, 15}, RGB(90, 100, 115)); // cutter
        for (int y = 7; y < 15; y += 3)
            Fill(dc, {5, y, 11, y + 1}, RGB(210, 215, 225)); // flutes
        break;
    case Glyph::Gear: {
        HPEN pen = CreatePen(PS_SOLID, 3, RGB(100, 105, 115));
        HGDIOBJ old = SelectObject(dc, pen);
        // Four thick lines through (8, 8), 45 degrees apart, make eight teeth. For i = 1 both
        // offsets round from 4.6 to 5, so the line runs from (3, 3) to (13, 13).
        for (int i = 0; i < 4; ++i) {
            const double a = i * 3.14159265358979 / 4;
            const int dx = static_cast<int>(std::lround(6.5 * std::cos(a)));
            const int dy = static_cast<int>(std::lround(6.5 * std::sin(a)));
            MoveToEx(dc, 8 - dx, 8 - dy, nullptr);
            LineTo(dc, 8 + dx, 8 + dy);
        }
        SelectObject(dc, old);
        DeleteObject(pen);
        Ellipse(dc, {3, 3, 14, 14}, RGB(130, 135, 145), RGB(100, 105, 115));
        // Fill and edge both use the key colour, which cuts a see-through hole in the middle.
        Ellipse(dc, {6, 6, 11, 11}, Transparent, Transparent);
        break;
    }
    case Glyph::Count:
        break;
    }
}

} // namespace

HIMAGELIST CreateToolStripIcons() {
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, static_cast<int>(Glyph::Count), 0);
    if (!list)
        return nullptr;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    for (int i = 0; i < static_cast<int>(Glyph::Count); ++i) {
        // Made from the screen's context: a new memory context holds a monochrome bitmap, and one
        // compatible with it would have no colours.
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
        HGDIOBJ old = SelectObject(dc, bitmap);
        Draw(dc, static_cast<Glyph>(i));
        // The bitmap must be out of the context before ImageList_AddMasked reads it. The list
        // keeps its own copy, so the bitmap can be deleted afterwards.
        SelectObject(dc, old);
        ImageList_AddMasked(list, bitmap, Transparent);
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return list;
}

} // namespace TarvimoViewForm
