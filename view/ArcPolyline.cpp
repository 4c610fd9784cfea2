#include "view/ArcPolyline.h"

#include "core/ncFcts.h"

#include <algorithm>
#include <numbers>

namespace Tarvimo::View {

namespace {
constexpr int kMaxSegments = 1024;
constexpr double kMinTolerance = 0.001; // mm
constexpr double kRelativeTolerance = 0.002;
} // namespace

double ChordTolerance(double radius) {
    return std::max(kMinTolerance, std::abs(radius) * kRelativeTolerance);
}

int ChordSegments(double radius, double sweep) {
    radius = std::abs(radius);
    sweep = std::abs(sweep);
    if (!std::isfinite(radius) || !std::isfinite(sweep) || radius <= 0 || sweep <= 0)
        return 1;
    const double tol = ChordTolerance(radius);
    if (tol >= radius)
        return std::clamp(int(std::ceil(sweep / std::numbers::pi)), 1, kMaxSegments);
    // A chord over angle a lies r * (1 - cos(a / 2)) from the arc at most.
    const double maxStep = 2 * std::acos(1 - tol / radius);
    const double n = std::ceil(sweep / maxStep - 1e-9);
    return int(std::clamp(n, 1.0, double(kMaxSegments)));
}

ArcSweep SweepOf(const ncMove& move) {
    ArcSweep s;
    switch (move.WorkPlane) {
    case ncMove::Plane::XZ:
        s.U = 2, s.V = 0, s.W = 1;
        break;
    case ncMove::Plane::YZ:
        s.U = 1, s.V = 2, s.W = 0;
        break;
    default:
        break; // XY, and CUSTOM until planes of their own are drawn
    }
    s.CenterU = CoordOf(move.C, s.U);
    s.CenterV = CoordOf(move.C, s.V);
    const double du0 = CoordOf(move.P0, s.U) - s.CenterU, dv0 = CoordOf(move.P0, s.V) - s.CenterV;
    const double du1 = CoordOf(move.P, s.U) - s.CenterU, dv1 = CoordOf(move.P, s.V) - s.CenterV;
    s.StartRadius = std::hypot(du0, dv0);
    s.EndRadius = std::hypot(du1, dv1);
    s.StartW = CoordOf(move.P0, s.W);
    s.EndW = CoordOf(move.P, s.W);
    const double scale = std::max(s.StartRadius, s.EndRadius);
    if (!std::isfinite(scale) || scale < 1e-9)
        return s;

    s.StartAngle = std::atan2(dv0, du0);
    // The sweep that the tool plays: the arc drawn is the arc played.
    s.Sweep = ncFcts::ArcSweep(move);
    s.Valid = true;
    return s;
}

} // namespace Tarvimo::View
