#pragma once

#include "ncColor.h"
#include "ncCoord.h"

#include <string>

namespace Tarvimo {

// Placement of a part mesh: neutral by default (no rotation, no translation,
// scale 1, no centring).
struct ncPartPos {
    enum class Centering { None = 0, Min, Max, Center };

    ncCoord Rotation;                 // degrees about X, Y, Z
    ncCoord Translation;
    ncCoord Scale{1.0, 1.0, 1.0};
    Centering CenterX = Centering::None;
    Centering CenterY = Centering::None;
    Centering CenterZ = Centering::None;
};

// A part mesh drawn with the program, read from a binary STL file.
struct ncPart {
    enum class PartStyle { SOLID = 0, TRANSPARENT, WIREFRAME, HIDDEN };

    std::wstring StlFileName;
    ncPartPos Position;
    PartStyle Style = PartStyle::SOLID;
    ncColor Color = ncColor::FromRgb(160, 160, 170);
};

} // namespace Tarvimo
