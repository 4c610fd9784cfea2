#pragma once

#include "ncCoord.h"

namespace Tarvimo {

// The machine definition: the part of it that the interpreter and the view use.
struct ncMachineDef {
    ncCoord HomePosXYZ{0.0, 0.0, 100.0};
    ncCoord HomePosABC;
    double DefaultRapidSpeed = 10000.0; // mm/min
    double DefaultFeedRate = 1000.0;    // mm/min, used until a program sets F
};

} // namespace Tarvimo
