#pragma once

#include <cstdio>
#include <string>

namespace Tarvimo::Testing {

// A milling program of the ISO dialect with `lines` lines ending in CR LF:
// block numbers, comments, rapids, feeds and arcs by I J and by R, pocket
// after pocket. Every line but the header and the comments makes a move.
inline std::u16string SampleProgram(std::size_t lines) {
    std::string text;
    text.reserve(lines * 34);
    std::size_t line = 0;
    auto add = [&](const char* s) {
        text += s;
        text += "\r\n";
        line++;
    };
    add("%");
    add("O1000 (POCKETS)");
    add("N10 G21 G90 G17 G40 G49 G80");
    add("N20 T1 M6 (D10 FLAT END MILL)");
    add("N30 S12000 M3");
    char buf[96];
    long n = 40;
    for (long k = 0; line < lines; k++) {
        const double bx = static_cast<double>(k % 200) * 0.5;
        const double by = static_cast<double>((k / 200) % 200) * 0.5;
        const char* formats[] = {
            "N%ld G0 X%.3f Y%.3f Z2.",
            "N%ld G1 Z-1. F300.",
            "N%ld G1 X%.3f F1200. (CUT)",
            "N%ld G3 X%.3f Y%.3f I0. J10.",
            "N%ld G2 X%.3f Y%.3f R10.",
            "N%ld G1 Y%.3f",
            "N%ld G3 X%.3f Y%.3f I-10. J0.",
            "(NEXT POCKET)",
            "N%ld G0 Z5.",
        };
        for (int step = 0; step < 9 && line < lines; step++) {
            switch (step) {
            case 0: std::snprintf(buf, sizeof buf, formats[0], n, bx, by); break;
            case 2: std::snprintf(buf, sizeof buf, formats[2], n, bx + 10.0); break;
            case 3: std::snprintf(buf, sizeof buf, formats[3], n, bx + 20.0, by + 10.0); break;
            case 4: std::snprintf(buf, sizeof buf, formats[4], n, bx + 30.0, by + 20.0); break;
            case 5: std::snprintf(buf, sizeof buf, formats[5], n, by + 30.0); break;
            case 6: std::snprintf(buf, sizeof buf, formats[6], n, bx + 10.0, by + 30.0); break;
            case 7: std::snprintf(buf, sizeof buf, "%s", formats[7]); break;
            default: std::snprintf(buf, sizeof buf, formats[step], n); break;
            }
            add(buf);
            n += 10;
        }
    }
    return std::u16string(text.begin(), text.end());
}

} // namespace Tarvimo::Testing
