#pragma once

// The toolpath of a move list as one array of line segments (GL_LINES
// pairs), grouped in three regions (linear feeds, arcs, rapids) so that each
// region is drawn with its own colour and style. Within a region the
// segments are in move order, so the moves before any given move form a
// prefix of each region and a single move is one contiguous range.

#include "core/ncMove.h"
#include "view/Box3.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace Tarvimo::View {

struct VertexRange {
    std::uint32_t First = 0;
    std::uint32_t Count = 0;
};

class ToolpathGeometry {
public:
    enum Region : std::uint8_t { Feed = 0, Arc = 1, Rapid = 2 };
    static constexpr int kRegions = 3;

    static Region RegionOf(const ncMove& move);

    // Builds the segments of moves; returns false (and leaves the geometry
    // empty) when cancel becomes true on the way.
    bool Build(const std::vector<ncMove>& moves, const std::atomic<bool>* cancel = nullptr);

    std::size_t MoveCount() const { return regionOfMove_.size(); }
    std::size_t VertexCount() const { return vertices_.size() / 3; }
    // Positions relative to Origin(), three floats a vertex.
    const std::vector<float>& Vertices() const { return vertices_; }
    const ncCoord& Origin() const { return origin_; }
    const Box3& Extents() const { return extents_; }

    VertexRange RegionRange(Region r) const { return {regionStart_[r], regionCount_[r]}; }
    // The segments of one move.
    VertexRange MoveRange(std::size_t move) const;
    // The part of region r that belongs to the moves before `move`, and the rest.
    VertexRange PlayedRange(Region r, std::size_t move) const;
    VertexRange UnplayedRange(Region r, std::size_t move) const;
    // The move that a vertex belongs to, -1 when out of range.
    int MoveOfVertex(std::size_t vertex) const;
    // Vertices of region r in the moves before each move k (size MoveCount() + 1).
    const std::vector<std::uint32_t>& RegionPrefix(Region r) const { return before_[r]; }

private:
    std::vector<float> vertices_;
    std::vector<std::uint8_t> regionOfMove_;
    std::vector<std::uint32_t> before_[kRegions]; // vertices of region r in moves [0, k)
    std::uint32_t regionStart_[kRegions] = {};
    std::uint32_t regionCount_[kRegions] = {};
    ncCoord origin_;
    Box3 extents_;
};

} // namespace Tarvimo::View
