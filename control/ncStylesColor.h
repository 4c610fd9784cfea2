#pragma once

#include "core/ncColor.h"

namespace TarvimoLib {

// A lexer colour made readable on a background: a colour whose lightness
// lies within 0.5 of the background's is moved by 76 on each channel (up on
// a dark background, down on a light one), clamped and made opaque; any
// other colour is returned unchanged. Lightness is (max + min) / 510.
Tarvimo::ncColor ContrastColor(Tarvimo::ncColor color, Tarvimo::ncColor background);

} // namespace TarvimoLib
