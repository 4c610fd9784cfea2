#pragma once

// A lighter copy of a large toolpath for one camera: runs of connected
// segments that stay within a fraction of a pixel of a straight line on the
// screen become one segment. A program of a million moves seen whole has
// more segments than the window has pixels; this keeps redraws fast with no
// visible difference. Panning keeps it valid (it depends on the view's
// direction and scale only).

#include "view/Camera.h"
#include "view/ToolpathGeometry.h"

#include <cstdint>
#include <vector>

namespace Tarvimo::View {

class ScreenSimplifier {
public:
    // Simplifies path for the camera, segments staying within tolerance pixels.
    void Build(const ToolpathGeometry& path, const Camera& camera, double tolerance);

    void Reset() { *this = ScreenSimplifier{}; }
    // Whether Build was last made for this path and an equivalent camera.
    bool Matches(const ToolpathGeometry& path, const Camera& camera) const;

    const std::vector<float>& Vertices() const { return vertices_; } // relative to the path's origin
    std::size_t VertexCount() const { return vertices_.size() / 3; }
    VertexRange RegionRange(ToolpathGeometry::Region r) const { return {regionStart_[r], regionCount_[r]}; }
    // Segments that start in moves before `move`, and the rest, of region r.
    VertexRange PlayedRange(ToolpathGeometry::Region r, std::size_t move) const;
    VertexRange UnplayedRange(ToolpathGeometry::Region r, std::size_t move) const;
    // The first move of each segment.
    const std::vector<std::uint32_t>& FirstMoves() const { return firstMove_; }

private:
    std::vector<float> vertices_;
    std::vector<std::uint32_t> firstMove_; // per segment
    std::uint32_t regionStart_[ToolpathGeometry::kRegions] = {};
    std::uint32_t regionCount_[ToolpathGeometry::kRegions] = {};
    const ToolpathGeometry* path_ = nullptr;
    std::size_t pathVertices_ = 0;
    double yaw_ = 0, pitch_ = 0, unitsPerPixel_ = 0;
};

} // namespace Tarvimo::View
