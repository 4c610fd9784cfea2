#pragma once

// A triangle mesh ready to draw: three vertices a triangle, each with the
// facet's normal (flat shading).

#include "core/ncPart.h"
#include "view/Box3.h"

#include <cstddef>
#include <vector>

namespace Tarvimo::View {

struct Mesh {
    std::vector<float> Positions; // x, y, z per vertex
    std::vector<float> Normals;   // unit facet normal per vertex

    std::size_t TriangleCount() const { return Positions.size() / 9; }
    bool Empty() const { return Positions.empty(); }

    // Appends a triangle; its normal comes from the winding, or `fallback`
    // (which may be zero) when the triangle is degenerate.
    void AddTriangle(const float a[3], const float b[3], const float c[3], const float* fallback = nullptr);
    Box3 Extents() const;
    // Recomputes every facet normal from the vertices.
    void ComputeFacetNormals();
};

// Places a part mesh: scale, rotation about X then Y then Z (degrees),
// centring of each axis (the mesh's min, max or centre onto 0), then the
// translation.
void ApplyPlacement(Mesh& mesh, const ncPartPos& position);

} // namespace Tarvimo::View
