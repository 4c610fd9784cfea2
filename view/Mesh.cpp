/*
 * Builds flat-shaded triangles and places a part by rewriting its vertices. AddTriangle and
 * ComputeFacetNormals share FacetNormal, so the three vertices of a triangle carry one normal.
 * ApplyPlacement scales, rotates, centres and translates in that order, then derives the normals
 * again from the result. Positions and Normals run in parallel, nine floats a triangle in each.
 */
#include "view/Mesh.h"

#include <cmath>
#include <numbers>

namespace Tarvimo::View {

namespace {
// Right-hand rule: a (0,0,0), b (1,0,0), c (0,1,0) give (0,0,1). A zero or NaN cross product gives
// way to the fallback, and a useless fallback to +Z, so n gets unit length.
void FacetNormal(const float* a, const float* b, const float* c, const float* fallback, float n[3]) {
    const double ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2];
    const double vx = c[0] - a[0], vy = c[1] - a[1], vz = c[2] - a[2];
    // Products are taken in double: edges of 1e-20 would underflow in float and look degenerate.
    double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (!(len > 0) && fallback) {
        nx = fallback[0], ny = fallback[1], nz = fallback[2];
        len = std::sqrt(nx * nx + ny * ny + nz * nz);
    }
    if (!(len > 0) || !std::isfinite(len)) {
        n[0] = 0, n[1] = 0, n[2] = 1;
        return;
    }
    n[0] = float(nx / len), n[1] = float(ny / len), n[2] = float(nz / len);
}
} // namespace

void Mesh::AddTriangle(const float a[3], const float b[3], const float c[3], const float* fallback) {
    float n[3];
    FacetNormal(a, b, c, fallback, n);
    // The vertices must not point into Positions itself, whose storage insert may move.
    for (const float* v : {a, b, c}) {
        Positions.insert(Positions.end(), v, v + 3);
        Normals.insert(Normals.end(), n, n + 3);
    }
}

Box3 Mesh::Extents() const {
    Box3 box;
    for (std::size_t i = 0; i + 2 < Positions.size(); i += 3)
        box.Add(Positions[i], Positions[i + 1], Positions[i + 2]);
    return box;
}

void Mesh::ComputeFacetNormals() {
    // Resizing comes first because each triangle's old normal serves as its fallback; newly added
    // entries are zero and lead to +Z.
    Normals.resize(Positions.size());
    for (std::size_t t = 0; t + 9 <= Positions.size(); t += 9) {
        float n[3];
        FacetNormal(&Positions[t], &Positions[t + 3], &Positions[t + 6], &Normals[t], n);
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 3; ++i)
                Normals[t + 3 * k + i] = n[i];
    }
}

void ApplyPlacement(Mesh& mesh, const ncPartPos& pos) {
    const double d2r = std::numbers::pi / 180;
    const double ax = pos.Rotation.X * d2r, ay = pos.Rotation.Y * d2r, az = pos.Rotation.Z * d2r;
    const bool neutral = ax == 0 && ay == 0 && az == 0 && pos.Scale.X == 1 && pos.Scale.Y == 1 && pos.Scale.Z == 1 &&
                         pos.CenterX == ncPartPos::Centering::None && pos.CenterY == ncPartPos::Centering::None &&
                         pos.CenterZ == ncPartPos::Centering::None && pos.Translation == ncCoord{};
    // A neutral placement keeps the vertices and the normals they came with exactly as they are.
    if (neutral || mesh.Empty())
        return;
    const double cx = std::cos(ax), sx = std::sin(ax), cy = std::cos(ay), sy = std::sin(ay);
    const double cz = std::cos(az), sz = std::sin(az);
    for (std::size_t i = 0; i + 2 < mesh.Positions.size(); i += 3) {
        double x = mesh.Positions[i] * pos.Scale.X, y = mesh.Positions[i + 1] * pos.Scale.Y,
               z = mesh.Positions[i + 2] * pos.Scale.Z;
        // t holds the new y while z still needs the old one. At 90 degrees (0,1,0) becomes
        // (0,0,1).
        double t = y * cx - z * sx; // about X
        z = y * sx + z * cx, y = t;
        t = x * cy + z * sy; // about Y
        z = -x * sy + z * cy, x = t;
        t = x * cz - y * sz; // about Z
        y = x * sz + y * cz, x = t;
        mesh.Positions[i] = float(x), mesh.Positions[i + 1] = float(y), mesh.Positions[i + 2] = float(z);
    }
    // Measured after scaling and rotation, since both change the extents that centring works on.
    const Box3 box = mesh.Extents();
    auto shift = [](ncPartPos::Centering c, double lo, double hi) {
        switch (c) {
        case ncPartPos::Centering::Min:
            return -lo;
        case ncPartPos::Centering::Max:
            return -hi;
        case ncPartPos::Centering::Center:
            // Extents 10..30 shift by -20 to -10..10; a translation of 5 then gives -5..15.
            return -(lo + hi) / 2;
        default:
            return 0.0;
        }
    };
    const double tx = shift(pos.CenterX, box.Min.X, box.Max.X) + pos.Translation.X;
    const double ty = shift(pos.CenterY, box.Min.Y, box.Max.Y) + pos.Translation.Y;
    const double tz = shift(pos.CenterZ, box.Min.Z, box.Max.Z) + pos.Translation.Z;
    for (std::size_t i = 0; i + 2 < mesh.Positions.size(); i += 3) {
        mesh.Positions[i] = float(mesh.Positions[i] + tx);
        mesh.Positions[i + 1] = float(mesh.Positions[i + 1] + ty);
        mesh.Positions[i + 2] = float(mesh.Positions[i + 2] + tz);
    }
    // Rotation and unequal scales change facet directions, so the old normals no longer fit.
    mesh.ComputeFacetNormals();
}

} // namespace Tarvimo::View
