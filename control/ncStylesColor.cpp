#include "control/ncStylesColor.h"

#include <algorithm>
#include <cstdlib>

namespace TarvimoLib {

namespace {

// Twice the lightness in 0..510: kept in integers so that the comparisons
// at exactly 0.5 are exact.
int LightnessX510(Tarvimo::ncColor c) {
    const int hi = std::max({c.R, c.G, c.B});
    const int lo = std::min({c.R, c.G, c.B});
    return hi + lo;
}

std::uint8_t Shift(std::uint8_t channel, int delta) {
    return static_cast<std::uint8_t>(std::clamp(channel + delta, 0, 255));
}

} // namespace

Tarvimo::ncColor ContrastColor(Tarvimo::ncColor color, Tarvimo::ncColor background) {
    constexpr int step = 76;  // 255 * 0.3, fraction dropped
    const int back = LightnessX510(background);
    if (std::abs(LightnessX510(color) - back) >= 255)  // lightness differs by 0.5 or more
        return color;
    const int delta = back <= 255 ? step : -step;
    return Tarvimo::ncColor::FromRgb(Shift(color.R, delta), Shift(color.G, delta), Shift(color.B, delta), 255);
}

} // namespace TarvimoLib
