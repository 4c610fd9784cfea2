#pragma once

// The tool as solids of revolution about its axis, tip at the origin.

#include "core/ncTool.h"
#include "view/Mesh.h"

#include <utility>
#include <vector>

namespace Tarvimo::View {

struct ToolShape {
    Mesh Cutter; // the cutting part, in the tool's colour
    Mesh Shank;  // the plain shaft above it
    double Diameter = 0;
    double Length = 0; // tip to top of the shank
};

// The tool of the database entry, or the default cutter (a cylinder of
// 10 mm diameter and 40 mm cutting length) when tool is null or has no usable size.
ToolShape ToolShapeOf(const ncTool* tool);

// Revolves a profile of (radius, height) points about +Z; `segments` around.
Mesh Revolve(const std::vector<std::pair<double, double>>& profile, int segments);

constexpr double kDefaultToolDiameter = 10.0;
constexpr double kDefaultToolLength = 40.0;

} // namespace Tarvimo::View
