#pragma once

#include "ncLexer.h"
#include "ncMachineDef.h"

#include <string>

namespace Tarvimo {

struct ncMachine {
    std::wstring Name;
    ncMachineDef Definition;
    ncLexer Lexer;

    // The built-in 3-axis milling machine with an ISO (Fanuc-style) lexer.
    static ncMachine Default();
};

} // namespace Tarvimo
