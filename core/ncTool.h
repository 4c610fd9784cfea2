#pragma once

#include "ncColor.h"

#include <string>
#include <vector>

namespace Tarvimo {

// A cutting tool of the tool database.
struct ncTool {
    enum class ToolType { NULL_TOOL = 0, CYLINDRICAL, BALL, BULL, TAPPER, TAPPER_BALL, DRILL, STL };
    enum class ToolAxis { X = 0, Y, Z, InvX, InvY, InvZ };

    int Nb = 0;
    std::wstring Name;
    ToolType Type = ToolType::CYLINDRICAL;
    ToolAxis Axis = ToolAxis::Z;
    double MountAngle = 0.0;
    std::wstring StlFileName;
    // Parameters[0] diameter, [1] cutting length, [2] corner radius or tip angle.
    std::vector<double> Parameters;
    double HeightComp = 0.0;
    double RadiusComp = 0.0;
    ncColor Color = ncColor::FromRgb(200, 200, 200);

    double Diameter() const { return Parameters.size() > 0 ? Parameters[0] : 0.0; }
    double CuttingLength() const { return Parameters.size() > 1 ? Parameters[1] : 0.0; }
};

} // namespace Tarvimo
