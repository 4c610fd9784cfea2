#pragma once

#include "ncCoord.h"

#include <cstdint>

namespace Tarvimo {

// One tool move. Kept small: a program of a million moves must fit in well
// under 200 MB, so only what the interpreter and the view use is stored.
struct ncMove {
    enum class MoveType : std::uint8_t { Undefined = 0, Rapid = 1, Linear = 2, CircularCW = 3, CircularCCW = 4, CircularAPT = 5 };
    enum class Plane : std::uint8_t { XY = 0, XZ = 1, YZ = 2, CUSTOM = 3 };

    ncCoord P0;                 // start point
    ncCoord P;                  // end point (target)
    ncCoord C;                  // arc centre (circular moves only)
    double F = 0.0;             // feed, mm/min (0 for rapids)
    double S = 0.0;             // spindle speed
    double R = 0.0;             // arc radius (circular moves only)
    double Length = 0.0;        // path length (arc length for arcs, helix included)
    double MoveTime = 0.0;      // seconds
    double ProgressTime = 0.0;  // seconds from program start to the end of this move
    double Progress = 0.0;      // percent of the total time at the end of this move
    double ProgressLength = 0.0;// path length from program start to the end of this move
    std::int32_t Line = 0;      // zero-based program line; PlaceholderLine for the placeholder move
    std::int32_t ToolNb = 0;
    MoveType Type = MoveType::Undefined;
    Plane WorkPlane = Plane::XY;

    static constexpr std::int32_t PlaceholderLine = -999;

    bool IsArc() const { return Type == MoveType::CircularCW || Type == MoveType::CircularCCW; }
};

} // namespace Tarvimo
