// Renders a sample toolpath with a part into a BMP file, to look at what
// the view draws:  view_snapshot.exe out.bmp [width height]

#include "view/ncView.h"

#include "tests/view/ViewTestSupport.h"
#include "tests/common/TestWindow.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using namespace Tarvimo;
using namespace Tarvimo::View;
using namespace TarvimoViewTest;

namespace {

// A pocket of four levels with rounded corners, and a contour around it.
std::vector<ncMove> SampleMoves() {
    // The moves form one unbroken chain: both lambdas below start at p and then set it to q, so a
    // move begins exactly where the one before it ended.
    std::vector<ncMove> m;
    ncCoord p{0, 0, 50};
    auto go = [&](ncCoord q, ncMove::MoveType t) {
        m.push_back(Line(p, q, t, int(m.size())));
        m.back().ToolNb = 1;
        p = q;
    };
    auto arc = [&](ncCoord q, ncCoord c, bool ccw) {
        m.push_back(Arc(p, q, c, ccw));
        m.back().ToolNb = 1;
        m.back().Line = int(m.size());
        p = q;
    };
    const double r = 8;
    go({-30, -20 + r, 5}, ncMove::MoveType::Rapid);
    for (double z = -2; z >= -8; z -= 2) {
        go({-30, -20 + r, z}, ncMove::MoveType::Linear);
        for (double inset = 0; inset <= 12; inset += 4) {
            // The corner radius shrinks with the inset but stays at 1 or more, giving 8, 4, 1 and
            // 1 for the insets 0, 4, 8 and 12. The innermost ring spans X -18 to 18 and Y -8 to 8.
            const double x0 = -30 + inset, x1 = 30 - inset, y0 = -20 + inset, y1 = 20 - inset,
                         rr = std::max(1.0, r - inset);
            // Each ring starts and ends at this point on its left side and runs clockwise. For
            // inset 0 the tool is already here after the plunge, so this move has zero length.
            go({x0, y0 + rr, z}, ncMove::MoveType::Linear);
            go({x0, y1 - rr, z}, ncMove::MoveType::Linear);
            arc({x0 + rr, y1, z}, {x0 + rr, y1 - rr, z}, false);
            go({x1 - rr, y1, z}, ncMove::MoveType::Linear);
            arc({x1, y1 - rr, z}, {x1 - rr, y1 - rr, z}, false);
            go({x1, y0 + rr, z}, ncMove::MoveType::Linear);
            arc({x1 - rr, y0, z}, {x1 - rr, y0 + rr, z}, false);
            go({x0 + rr, y0, z}, ncMove::MoveType::Linear);
            arc({x0, y0 + rr, z}, {x0 + rr, y0 + rr, z}, false);
        }
        // Lift first, then cross at Z 5, so that the way back to the start does not cut through
        // the level.
        go({p.X, p.Y, 5}, ncMove::MoveType::Rapid);
        go({-30, -20 + r, 5}, ncMove::MoveType::Rapid);
    }
    // The outer contour with a helical lead-in.
    go({-45, 0, 5}, ncMove::MoveType::Rapid);
    go({-45, 0, -9}, ncMove::MoveType::Linear);
    // Start and end differ only in Z, from -9 to -12, so this stands for one turn of radius 5
    // about (-40, 0).
    arc({-45, 0, -12}, {-40, 0, -9}, true);
    go({-45, 25, -12}, ncMove::MoveType::Linear);
    arc({-35, 35, -12}, {-35, 25, -12}, false);
    go({35, 35, -12}, ncMove::MoveType::Linear);
    arc({45, 25, -12}, {35, 25, -12}, false);
    go({45, -25, -12}, ncMove::MoveType::Linear);
    arc({35, -35, -12}, {35, -25, -12}, false);
    go({-35, -35, -12}, ncMove::MoveType::Linear);
    arc({-45, -25, -12}, {-35, -25, -12}, false);
    go({-45, 0, -12}, ncMove::MoveType::Linear);
    go({-45, 0, 50}, ncMove::MoveType::Rapid);
    return m;
}

bool SaveBmp(HWND hwnd, const wchar_t* path) {
    int w = 0, h = 0;
    // If the capture fails, w and h are 0 and the file gets its headers but no pixels.
    const std::vector<std::uint32_t> pixels = Capture(hwnd, w, h);
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = w;
    info.biHeight = -h; // rows top-down, as captured
    info.biPlanes = 1;
    info.biBitCount = 32;
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof info;
    // Rows of 32-bit pixels need no padding, so the data is four bytes a pixel: 100 by 100 pixels
    // give 54 + 40000 bytes.
    fh.bfSize = fh.bfOffBits + DWORD(pixels.size() * 4);
    FILE* f = _wfopen(path, L"wb");
    if (!f)
        return false;
    std::fwrite(&fh, sizeof fh, 1, f);
    std::fwrite(&info, sizeof info, 1, f);
    std::fwrite(pixels.data(), 4, pixels.size(), f);
    std::fclose(f);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::string outArg = argc > 1 ? argv[1] : "view.bmp";
    const std::wstring outPath(outArg.begin(), outArg.end());
    const wchar_t* out = outPath.c_str();
    // The size counts only when both numbers are given; a width alone leaves 900 by 650.
    const int w = argc > 3 ? std::atoi(argv[2]) : 900, h = argc > 3 ? std::atoi(argv[3]) : 650;
    HWND top = TarvimoTestWindow::TopLevelWindow(L"Tarvimo view", w, h, WS_VISIBLE | WS_CLIPCHILDREN);
    auto view = std::make_unique<ncView>();
    view->Create(top);

    // Declared in main's own scope, so the file still exists when LoadParts reads it below.
    TempFile stl(L"tarvimo_snapshot_block.stl");
    // The top of the block is at Z -12, the depth of the contour, so no move of the sample lies
    // inside it.
    auto block = BoxTriangles(-50, -40, -30, 50, 40, -12);
    stl.Write(BinaryStl(block));
    ncPart part;
    part.StlFileName = stl.Path;
    part.Color = ncColor::FromRgb(150, 160, 175);

    ncTool tool;
    // Matches the ToolNb that SampleMoves gives to every move.
    tool.Nb = 1;
    tool.Type = ncTool::ToolType::BULL;
    tool.Parameters = {8, 20, 1};
    tool.Color = ncColor::FromRgb(215, 175, 90);
    view->SetTools({tool});
    view->SetHome({0, 0, 100});

    auto job = std::make_shared<ncJob>(u"", ncMachine{}, std::vector<ncTool>{});
    job->MoveList = SampleMoves();
    bool ended = false;
    // Added before the load starts, so the event cannot be missed; the flag is set while PumpUntil
    // dispatches messages.
    view->EndLoading.Add([&] { ended = true; });
    view->LoadJobAsync(job);
    PumpUntil([&] { return ended; });
    view->LoadParts({part});
    view->Recenter();
    view->SetPlayback(true);
    // The sample has 170 moves, so this selects index 93, halfway along a corner arc of the second
    // ring at Z -6.
    view->Select(int(job->MoveList.size() * 0.55), 0.5);
    PumpFor(200);
    const bool ok = SaveBmp(view->Handle(), out);
    if (const char* hold = std::getenv("TARVIMO_SNAPSHOT_HOLD_MS"))
        PumpFor(std::atoi(hold)); // time for a screenshot from outside
    // The view goes before its parent, since DestroyWindow on the parent would destroy the child
    // window while the view still used it.
    view.reset();
    DestroyWindow(top);
    return ok ? 0 : 1;
}
