/*
 * Builds a simple drawing of a cutting tool from its database entry as two triangle meshes, cutter
 * and shank. ToolShapeOf settles on a usable diameter and length, lays out both outlines as
 * (radius, height) points going up from the tip at height 0, and has Revolve spin them about +Z.
 * Rotate then turns the finished meshes onto the tool's own axis, so everything before that step
 * can assume Z.
 */
#include "view/ToolMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tarvimo::View {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr int kAround = 40;
constexpr int kArcSteps = 8;

using Profile = std::vector<std::pair<double, double>>;

// A quarter circle from the axis or a flat to the side: centre (cr, cz), radius r.
void AddCorner(Profile& p, double cr, double cz, double r) {
    // Starts at 1 because the arc's first point, (cr, cz - r), has to be in the profile already.
    // For a bull cutter with r = 5 and rc = 1 that is (4, 0); the arc about (4, 1) then ends at
    // (5, 1).
    for (int i = 1; i <= kArcSteps; ++i) {
        const double a = -kPi / 2 + (kPi / 2) * i / kArcSteps;
        p.emplace_back(cr + r * std::cos(a), cz + r * std::sin(a));
    }
}

void Rotate(Mesh& mesh, ncTool::ToolAxis axis) {
    if (axis == ncTool::ToolAxis::Z)
        return;
    // Each case sends +Z to the named axis and is a pure rotation without mirroring, so the
    // triangles keep their winding and the same map serves positions and normals.
    auto map = [axis](float* v) {
        const float x = v[0], y = v[1], z = v[2];
        switch (axis) {
        case ncTool::ToolAxis::X:
            v[0] = z, v[1] = x, v[2] = y;
            break;
        case ncTool::ToolAxis::Y:
            v[0] = y, v[1] = z, v[2] = x;
            break;
        case ncTool::ToolAxis::InvX:
            v[0] = -z, v[1] = x, v[2] = -y;
            break;
        case ncTool::ToolAxis::InvY:
            v[0] = y, v[1] = -z, v[2] = -x;
            break;
        case ncTool::ToolAxis::InvZ:
            v[0] = x, v[1] = -y, v[2] = -z;
            break;
        default:
            break;
        }
    };
    for (std::size_t i = 0; i + 2 < mesh.Positions.size(); i += 3) {
        map(&mesh.Positions[i]);
        map(&mesh.Normals[i]);
    }
}
} // namespace

Mesh Revolve(const Profile& profile, int segments) {
    Mesh mesh;
    segments = std::max(3, segments);
    for (std::size_t k = 1; k < profile.size(); ++k) {
        const auto [r0, z0] = profile[k - 1];
        const auto [r1, z1] = profile[k];
        const double dr = r1 - r0, dz = z1 - z0;
        const double len = std::hypot(dr, dz);
        // Skips repeated points, which have no direction to take a normal from; ToolShapeOf yields
        // one when a drill's cone is cut off at the full length l.
        if (!(len > 0))
            continue;
        const double nr = dz / len, nz = -dr / len; // outward for a profile going up the side
        for (int i = 0; i < segments; ++i) {
            const double a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
            const double c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
            const float p[4][3] = {{float(r0 * c0), float(r0 * s0), float(z0)},
                                   {float(r0 * c1), float(r0 * s1), float(z0)},
                                   {float(r1 * c1), float(r1 * s1), float(z1)},
                                   {float(r1 * c0), float(r1 * s0), float(z1)}};
            const float n[4][3] = {{float(nr * c0), float(nr * s0), float(nz)},
                                   {float(nr * c1), float(nr * s1), float(nz)},
                                   {float(nr * c1), float(nr * s1), float(nz)},
                                   {float(nr * c0), float(nr * s0), float(nz)}};
            for (int q : {0, 1, 2, 0, 2, 3}) {
                mesh.Positions.insert(mesh.Positions.end(), p[q], p[q] + 3);
                mesh.Normals.insert(mesh.Normals.end(), n[q], n[q] + 3);
            }
        }
    }
    return mesh;
}

ToolShape ToolShapeOf(const ncTool* tool) {
    double d = tool ? tool->Diameter() : 0;
    double l = tool ? tool->CuttingLength() : 0;
    const bool usable = std::isfinite(d) && d > 0 && d < 1e4;
    if (!usable)
        d = kDefaultToolDiameter;
    // An unusable length becomes three diameters but at least 10: a diameter of 6 gives 18, one of
    // 2 gives 10.
    if (!(std::isfinite(l) && l > 0 && l < 1e4))
        l = usable ? std::max(d * 3, 10.0) : kDefaultToolLength;
    const double r = d / 2;
    const auto type = tool && usable ? tool->Type : ncTool::ToolType::CYLINDRICAL;
    const double extra = tool && tool->Parameters.size() > 2 ? tool->Parameters[2] : 0;

    Profile cutter{{0, 0}};
    switch (type) {
    case ncTool::ToolType::BALL:
    case ncTool::ToolType::TAPPER_BALL:
        AddCorner(cutter, 0, std::min(r, l), std::min(r, l));
        break;
    case ncTool::ToolType::BULL: {
        const double rc = std::clamp(extra, 0.0, std::min(r, l));
        cutter.emplace_back(r - rc, 0);
        if (rc > 0)
            AddCorner(cutter, r - rc, rc, rc);
        break;
    }
    case ncTool::ToolType::DRILL:
    case ncTool::ToolType::TAPPER: {
        const double angle = extra > 1 && extra < 179 ? extra : 118;
        // The factor pi / 360 halves the point angle and turns it into radians: at 118 degrees and
        // r = 5 the cone is 5 / tan(59 degrees), about 3 high.
        cutter.emplace_back(r, std::min(l, r / std::tan(angle * kPi / 360)));
        break;
    }
    default:
        cutter.emplace_back(r, 0);
        break;
    }
    cutter.emplace_back(r, l);
    cutter.emplace_back(0, l);

    // For the default cutter, 10 by 40, the shank is 24 long with radius 4, which makes Length 64.
    const double shankLength = std::max(l * 0.6, d);
    const double shankRadius = r * 0.8;
    const Profile shank{{0, l}, {shankRadius, l}, {shankRadius, l + shankLength}, {0, l + shankLength}};

    ToolShape shape;
    shape.Cutter = Revolve(cutter, kAround);
    shape.Shank = Revolve(shank, kAround);
    shape.Diameter = d;
    shape.Length = l + shankLength;
    if (tool) {
        Rotate(shape.Cutter, tool->Axis);
        Rotate(shape.Shank, tool->Axis);
    }
    return shape;
}

} // namespace Tarvimo::View
