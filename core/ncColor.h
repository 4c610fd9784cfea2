#pragma once

#include <cstdint>

namespace Tarvimo {

// An RGBA colour, 8 bits a channel. Written to XML as XmlColor (Web and Alpha).
struct ncColor {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    std::uint8_t A = 255;

    static constexpr ncColor FromRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return ncColor{r, g, b, a};
    }
};

inline bool operator==(const ncColor& a, const ncColor& b) {
    return a.R == b.R && a.G == b.G && a.B == b.B && a.A == b.A;
}

} // namespace Tarvimo
