/*
 * Turns yaw, pitch, target and scale into view axes and maps points between machine and window
 * coordinates. Right, Up and Toward are rebuilt from the angles on each call, so projection,
 * panning, fitting and the GL matrix agree without cached state. The scale stays in UnitsPerPixel
 * and is not part of ModelView's matrix. Fit reads the window size, so SetViewport comes first.
 */
#include "view/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tarvimo::View {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kRadiansPerPixel = kPi / 360; // half a degree
constexpr double kMinUnitsPerPixel = 1e-6;
constexpr double kMaxUnitsPerPixel = 1e6;
constexpr double kFitMargin = 0.85; // part of the window the fitted box fills

double Dot(const ncCoord& a, const ncCoord& b) {
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}
ncCoord Sub(const ncCoord& a, const ncCoord& b) {
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}
ncCoord Add(const ncCoord& a, const ncCoord& b) {
    return {a.X + b.X, a.Y + b.Y, a.Z + b.Z};
}
ncCoord Scale(const ncCoord& a, double s) {
    return {a.X * s, a.Y * s, a.Z * s};
}
} // namespace

void Camera::SetViewport(int width, int height) {
    // At least one pixel, because Fit divides by both sizes.
    Width = std::max(1, width);
    Height = std::max(1, height);
}

void Camera::SetIsometric() {
    Yaw = -kPi / 4;
    Pitch = std::atan(1 / std::sqrt(2.0)); // 35.26 degrees
}

ncCoord Camera::Right() const {
    // Without a Z part this stays horizontal and of unit length, even when looking straight down.
    return {-std::sin(Yaw), std::cos(Yaw), 0};
}

ncCoord Camera::Up() const {
    const double s = std::sin(Pitch);
    return {-s * std::cos(Yaw), -s * std::sin(Yaw), std::cos(Pitch)};
}

ncCoord Camera::Toward() const {
    const double c = std::cos(Pitch);
    return {c * std::cos(Yaw), c * std::sin(Yaw), std::sin(Pitch)};
}

ScreenPoint Camera::Project(const ncCoord& p) const {
    const ncCoord d = Sub(p, Target);
    return {Width / 2.0 + Dot(d, Right()) / UnitsPerPixel, Height / 2.0 - Dot(d, Up()) / UnitsPerPixel,
            Dot(d, Toward())};
}

ncCoord Camera::Unproject(double x, double y) const {
    // In an 800 pixel wide window at 0.1 units per pixel, x = 500 lies 10 units along Right.
    const double r = (x - Width / 2.0) * UnitsPerPixel;
    const double u = (Height / 2.0 - y) * UnitsPerPixel;
    return Add(Target, Add(Scale(Right(), r), Scale(Up(), u)));
}

void Camera::Rotate(double dx, double dy) {
    // The remainder keeps yaw within -pi..pi however long the drag; 180 pixels turn it by 90
    // degrees.
    Yaw = std::remainder(Yaw - dx * kRadiansPerPixel, 2 * kPi);
    Pitch = std::clamp(Pitch + dy * kRadiansPerPixel, -kPi / 2, kPi / 2);
}

void Camera::Pan(double dx, double dy) {
    // Target moves against the drag, so the drawing follows the mouse.
    Target = Sub(Target, Add(Scale(Right(), dx * UnitsPerPixel), Scale(Up(), -dy * UnitsPerPixel)));
}

void Camera::ZoomAt(double x, double y, double factor) {
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    const double upp = std::clamp(UnitsPerPixel * factor, kMinUnitsPerPixel, kMaxUnitsPerPixel);
    // The factor left after clamping; with the requested one, Target would still drift at a zoom
    // limit.
    factor = upp / UnitsPerPixel;
    // Has to be read at the old scale, before UnitsPerPixel changes.
    const ncCoord anchor = Unproject(x, y);
    Target = Add(anchor, Scale(Sub(Target, anchor), factor));
    UnitsPerPixel = upp;
}

void Camera::Fit(const Box3& box, double minSize) {
    if (box.Empty())
        return;
    Target = box.Center();
    double halfRight = 0, halfUp = 0;
    const ncCoord r = Right(), u = Up();
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the maximum or minimum in X, Y and Z.
        const ncCoord corner{i & 1 ? box.Max.X : box.Min.X, i & 2 ? box.Max.Y : box.Min.Y,
                             i & 4 ? box.Max.Z : box.Min.Z};
        const ncCoord d = Sub(corner, Target);
        halfRight = std::max(halfRight, std::abs(Dot(d, r)));
        halfUp = std::max(halfUp, std::abs(Dot(d, u)));
    }
    if (halfRight < 1e-9 && halfUp < 1e-9)
        halfRight = halfUp = minSize / 2;
    // The larger scale wins so that both directions fit: half extents 170 and 51 in 800 x 600
    // pixels give 0.5 and 0.2, so 0.5.
    const double upp = std::max(2 * halfRight / (Width * kFitMargin), 2 * halfUp / (Height * kFitMargin));
    UnitsPerPixel = std::clamp(upp, kMinUnitsPerPixel, kMaxUnitsPerPixel);
}

void Camera::ModelView(const ncCoord& origin, double m[16]) const {
    // Rows are the view axes; the translation moves Target to the eye origin.
    const ncCoord r = Right(), u = Up(), t = Toward();
    // Large machine coordinates cancel here in double, leaving a small translation.
    const ncCoord d = Sub(origin, Target);
    const ncCoord rows[3] = {r, u, t};
    for (int i = 0; i < 3; ++i) {
        m[0 + i] = rows[i].X;
        m[4 + i] = rows[i].Y;
        m[8 + i] = rows[i].Z;
        m[12 + i] = Dot(rows[i], d);
    }
    m[3] = m[7] = m[11] = 0;
    m[15] = 1;
}

Camera Blend(const Camera& a, const Camera& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // The viewport size comes from b and is not blended.
    Camera c = b;
    c.Target = Add(a.Target, Scale(Sub(b.Target, a.Target), t));
    c.Pitch = a.Pitch + (b.Pitch - a.Pitch) * t;
    // From 170 to -170 degrees the turn is +20, not -340, so the result can end a full turn away
    // from b.Yaw.
    c.Yaw = a.Yaw + std::remainder(b.Yaw - a.Yaw, 2 * kPi) * t;
    // Equal steps of t zoom by equal ratios: halfway from 0.1 to 10 is 1.
    c.UnitsPerPixel = a.UnitsPerPixel * std::pow(b.UnitsPerPixel / a.UnitsPerPixel, t);
    return c;
}

} // namespace Tarvimo::View
