#pragma once

#include "core/ncColor.h"

namespace Tarvimo::View {

// Settings of the drawing, shared by every view.
struct ncViewOptions {
    int RefreshTime = 30; // ms between refresh ticks; outside 15..240 means 30
    ncColor BackColor = ncColor::FromRgb(32, 36, 44);
    ncColor RapidColor = ncColor::FromRgb(230, 80, 80);
    ncColor FeedColor = ncColor::FromRgb(90, 200, 255);
    ncColor ArcColor = ncColor::FromRgb(120, 230, 140);
    ncColor SelectedColor = ncColor::FromRgb(255, 230, 60);
    ncColor PlayedColor = ncColor::FromRgb(110, 110, 120);
    ncColor ToolColor = ncColor::FromRgb(200, 200, 210);
    ncColor PartColor = ncColor::FromRgb(160, 160, 170, 255);

    // Drawing: false gives a view without OpenGL (it still picks, selects and
    // raises its events); UseBufferObjects false keeps to OpenGL 1.1 client arrays.
    bool UseOpenGL = true;
    bool UseBufferObjects = true;
    // Frames drawn offscreen and copied to the window through GDI, which
    // shows on every display; false (or a driver without framebuffer
    // objects) draws straight into the window and swaps buffers.
    bool DrawOffscreen = true;

    int EffectiveRefreshTime() const { return RefreshTime >= 15 && RefreshTime <= 240 ? RefreshTime : 30; }
};

} // namespace Tarvimo::View
