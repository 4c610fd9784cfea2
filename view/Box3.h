/*
 * Collects points into an axis-aligned box, starting from reversed infinite bounds that the first
 * point replaces.
 */
#pragma once

#include "core/ncCoord.h"

#include <algorithm>
#include <cmath>

namespace Tarvimo::View {

// Axis-aligned extents in machine coordinates; empty until a point is added.
struct Box3 {
    ncCoord Min{HUGE_VAL, HUGE_VAL, HUGE_VAL};
    ncCoord Max{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};

    bool Empty() const { return !(Min.X <= Max.X && Min.Y <= Max.Y && Min.Z <= Max.Z); }

    void Add(double x, double y, double z) {
        // A NaN coordinate compares false and leaves its bounds unchanged.
        Min.X = std::min(Min.X, x);
        Min.Y = std::min(Min.Y, y);
        Min.Z = std::min(Min.Z, z);
        Max.X = std::max(Max.X, x);
        Max.Y = std::max(Max.Y, y);
        Max.Z = std::max(Max.Z, z);
    }
    void Add(const ncCoord& p) { Add(p.X, p.Y, p.Z); }
    void Add(const Box3& other) {
        // The infinite corners of an empty box would stretch this one without limit.
        if (!other.Empty()) {
            Add(other.Min);
            Add(other.Max);
        }
    }

    // NaN for an empty box, so test Empty() first.
    ncCoord Center() const { return {(Min.X + Max.X) / 2, (Min.Y + Max.Y) / 2, (Min.Z + Max.Z) / 2}; }
};

} // namespace Tarvimo::View
