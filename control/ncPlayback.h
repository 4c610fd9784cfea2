#pragma once

#include "core/ncMove.h"

#include <optional>
#include <vector>

namespace TarvimoLib {

// Where playback stands: a move and the fraction (0..1) of it done.
struct PlaybackPosition {
    int Id = -1;
    double Fraction = 0.0;
};

// Playback time is the ProgressTime axis of the moves: seconds from the start
// of the program. A move spans [ProgressTime - MoveTime, ProgressTime].

// Time at which move `id` has done `fraction` of itself.
double PlaybackTimeOf(const std::vector<Tarvimo::ncMove>& moves, int id, double fraction);

// The move under time `t`: the first move that ends at or after it (so moves
// of no duration are passed over), or nothing once `t` lies past the end of
// the last move.
std::optional<PlaybackPosition> PlaybackPositionAt(const std::vector<Tarvimo::ncMove>& moves, double t);

} // namespace TarvimoLib
