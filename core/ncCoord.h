#pragma once

namespace Tarvimo {

// A point or a vector in machine coordinates (millimetres after unit conversion).
struct ncCoord {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

inline bool operator==(const ncCoord& a, const ncCoord& b) {
    return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
}

} // namespace Tarvimo
