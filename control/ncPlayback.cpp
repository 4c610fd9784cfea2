/*
 * Converts between a move with its done fraction and a time on the ProgressTime axis, one function
 * per direction.
 */
#include "control/ncPlayback.h"

#include <algorithm>
#include <cmath>

namespace TarvimoLib {

double PlaybackTimeOf(const std::vector<Tarvimo::ncMove>& moves, int id, double fraction) {
    if (id < 0 || id >= static_cast<int>(moves.size()))
        return 0.0;
    const Tarvimo::ncMove& m = moves[id];
    const double duration = std::max(0.0, m.MoveTime);
    // Start of the move plus the part done: a move of 4 s ending at 10 s, at fraction 0.25, gives
    // 10 - 4 + 1 = 7.
    const double t = m.ProgressTime - duration + std::clamp(fraction, 0.0, 1.0) * duration;
    return std::isfinite(t) ? t : 0.0;
}

std::optional<PlaybackPosition> PlaybackPositionAt(const std::vector<Tarvimo::ncMove>& moves, double t) {
    // Written as a negation so that a NaN time also yields nothing.
    if (moves.empty() || !(t <= moves.back().ProgressTime))
        return std::nullopt;
    // The binary search needs ProgressTime never to fall along the list.
    auto it = std::lower_bound(moves.begin(), moves.end(), t,
                               [](const Tarvimo::ncMove& m, double time) { return m.ProgressTime < time; });
    if (it == moves.end())
        return std::nullopt;
    const int id = static_cast<int>(it - moves.begin());
    const double duration = it->MoveTime;
    double fraction = 1.0;
    if (duration > 0.0)
        fraction = std::clamp((t - (it->ProgressTime - duration)) / duration, 0.0, 1.0);
    return PlaybackPosition{id, fraction};
}

} // namespace TarvimoLib
