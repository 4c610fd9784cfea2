/*
 * Turns a move list into line vertices sorted by kind of move, and answers which vertices belong
 * to which move. Build counts vertices first and writes them second, both passes splitting the
 * moves into the same chunks, so that the threads fill separate parts of arrays sized in advance.
 * The prefix counts from the first pass decide where a move's vertices go; afterwards MoveRange,
 * PlayedRange, UnplayedRange and MoveOfVertex are lookups in those same counts.
 */
#include "view/ToolpathGeometry.h"

#include "view/ArcPolyline.h"
#include "view/ParallelParts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>

namespace Tarvimo::View {

namespace {
constexpr std::size_t kCancelPoll = 4096;
constexpr std::size_t kParallelAbove = 50000; // moves; smaller lists are built on one thread
constexpr std::size_t kMaxThreads = 16;

bool Finite(const ncCoord& p) {
    return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z);
}

bool Cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

// Has to equal the number of points ForEachPathPoint hands out for the same move: the second pass
// writes into room reserved from this count without checking bounds.
std::uint32_t SegmentsOf(const ncMove& move) {
    if (!move.IsArc())
        return 1;
    const ArcSweep s = SweepOf(move);
    return s.Valid ? std::uint32_t(ChordSegments(std::max(s.StartRadius, s.EndRadius), s.Sweep)) : 1;
}
} // namespace

ToolpathGeometry::Region ToolpathGeometry::RegionOf(const ncMove& move) {
    if (move.Type == ncMove::MoveType::Rapid)
        return Rapid;
    return move.IsArc() ? Arc : Feed;
}

namespace {
// Runs body(chunk, first, end) over the moves in chunks on worker threads.
template <typename Body>
void ForChunks(std::size_t n, std::size_t chunks, Body&& body) {
    // Rounded up so that the chunks cover all moves: 50001 moves in 16 chunks give 3126 each, and
    // the last one ends early, at 50001 instead of 50016.
    const std::size_t size = (n + chunks - 1) / chunks;
    RunParallelParts(chunks, [&](std::size_t c) {
        const std::size_t first = std::min(n, c * size), end = std::min(n, first + size);
        body(c, first, end);
    });
}
} // namespace

bool ToolpathGeometry::Build(const std::vector<ncMove>& moves, const std::atomic<bool>* cancel) {
    *this = ToolpathGeometry{};
    const std::size_t n = moves.size();
    const std::size_t chunks =
        n < kParallelAbove ? 1 : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMaxThreads);

    // First pass: vertices per region and move (counted from each chunk's
    // start), and an origin near the middle.
    std::vector<std::uint8_t> regionOfMove(n);
    std::vector<std::uint32_t> before[kRegions];
    for (auto& b : before)
        b.resize(n + 1);
    std::vector<std::array<std::uint64_t, kRegions>> chunkCount(chunks);
    std::vector<Box3> chunkRough(chunks);
    std::atomic<bool> stopped{false};
    ForChunks(n, chunks, [&](std::size_t c, std::size_t first, std::size_t end) {
        std::array<std::uint64_t, kRegions> count{};
        Box3 rough;
        for (std::size_t k = first; k < end; ++k) {
            if ((k - first) % kCancelPoll == 0 && Cancelled(cancel)) {
                stopped = true;
                return;
            }
            const ncMove& m = moves[k];
            const Region r = RegionOf(m);
            regionOfMove[k] = r;
            for (int i = 0; i < kRegions; ++i)
                before[i][k] = std::uint32_t(count[i]);
            count[r] += 2 * std::uint64_t(SegmentsOf(m));
            if (Finite(m.P))
                rough.Add(m.P);
        }
        chunkCount[c] = count;
        chunkRough[c] = rough;
    });
    if (stopped)
        return false;

    // Where each chunk's vertices go within each region.
    std::uint64_t count[kRegions] = {};
    // With 6 and 4 feed vertices in two chunks the feed offsets are 0 and 6, so a move that
    // counted 2 before it in the second chunk ends up at 8.
    std::vector<std::array<std::uint64_t, kRegions>> chunkOffset(chunks);
    Box3 rough;
    for (std::size_t c = 0; c < chunks; ++c) {
        for (int i = 0; i < kRegions; ++i) {
            chunkOffset[c][i] = count[i];
            count[i] += chunkCount[c][i];
        }
        rough.Add(chunkRough[c]);
    }
    for (int i = 0; i < kRegions; ++i)
        before[i][n] = std::uint32_t(count[i]);
    // The prefixes were narrowed to 32 bits while counting and may have wrapped; this 64-bit sum
    // catches that before they are used, since no prefix exceeds the total.
    const std::uint64_t total = count[0] + count[1] + count[2];
    if (total > 0xFFFFFFF0u)
        return false; // beyond what 32-bit vertex indices can address

    // Floats near 100000 are about 0.008 apart, so positions are stored relative to a nearby
    // origin and subtracted in double before narrowing.
    const ncCoord origin = rough.Empty() ? ncCoord{} : rough.Center();
    std::vector<float> vertices(std::size_t(total) * 3);
    const std::uint64_t regionStart[kRegions] = {0, count[0], count[0] + count[1]};
    std::vector<Box3> chunkExtents(chunks);

    // Second pass: the segments, each as a pair of vertices.
    ForChunks(n, chunks, [&](std::size_t c, std::size_t first, std::size_t end) {
        Box3 extents;
        for (std::size_t k = first; k < end; ++k) {
            if ((k - first) % kCancelPoll == 0 && Cancelled(cancel)) {
                stopped = true;
                return;
            }
            const int r = regionOfMove[k];
            // Turns the chunk's own counts into counts from the first move; the write position
            // below depends on it.
            for (int i = 0; i < kRegions; ++i)
                before[i][k] += std::uint32_t(chunkOffset[c][i]);
            const ncMove& m = moves[k];
            float* out = vertices.data() + (regionStart[r] + before[r][k]) * 3;
            ncCoord prev = Finite(m.P0) ? m.P0 : (Finite(m.P) ? m.P : origin);
            auto put = [&](const ncCoord& p) {
                *out++ = float(p.X - origin.X);
                *out++ = float(p.Y - origin.Y);
                *out++ = float(p.Z - origin.Z);
                extents.Add(p);
            };
            // A point that is not finite repeats the previous one: the segment gets zero length
            // but still fills its two vertices, so the counts stay right.
            ForEachPathPoint(m, [&](const ncCoord& point) {
                const ncCoord p = Finite(point) ? point : prev;
                put(prev);
                put(p);
                prev = p;
            });
        }
        chunkExtents[c] = extents;
    });
    if (stopped)
        return false;

    // The results are stored after both passes have succeeded, so a cancelled or oversized build
    // leaves the object as reset at the top.
    vertices_ = std::move(vertices);
    regionOfMove_ = std::move(regionOfMove);
    for (int i = 0; i < kRegions; ++i) {
        before_[i] = std::move(before[i]);
        regionCount_[i] = std::uint32_t(count[i]);
    }
    regionStart_[0] = 0;
    regionStart_[1] = regionCount_[0];
    regionStart_[2] = regionCount_[0] + regionCount_[1];
    origin_ = origin;
    for (const Box3& b : chunkExtents)
        extents_.Add(b);
    return true;
}

VertexRange ToolpathGeometry::MoveRange(std::size_t move) const {
    if (move >= MoveCount())
        return {};
    const int r = regionOfMove_[move];
    // The extra entry at MoveCount() lets the last move be measured like the others.
    return {regionStart_[r] + before_[r][move], before_[r][move + 1] - before_[r][move]};
}

VertexRange ToolpathGeometry::PlayedRange(Region r, std::size_t move) const {
    // A move past the end gives the whole region; before_ is empty until a Build has succeeded.
    move = std::min(move, MoveCount());
    return {regionStart_[r], before_[r].empty() ? 0 : before_[r][move]};
}

VertexRange ToolpathGeometry::UnplayedRange(Region r, std::size_t move) const {
    const VertexRange played = PlayedRange(r, move);
    return {played.First + played.Count, regionCount_[r] - played.Count};
}

int ToolpathGeometry::MoveOfVertex(std::size_t vertex) const {
    for (int r = kRegions - 1; r >= 0; --r) {
        if (vertex >= regionStart_[r] && vertex < std::size_t(regionStart_[r]) + regionCount_[r]) {
            const auto local = std::uint32_t(vertex - regionStart_[r]);
            const auto& b = before_[r];
            // With prefixes 0, 2, 2, 6 and local 2 the first larger entry is at index 3, giving
            // move 2; move 1, which has nothing in this region, is passed over.
            const auto it = std::upper_bound(b.begin(), b.end(), local);
            return int(it - b.begin()) - 1;
        }
    }
    return -1;
}

} // namespace Tarvimo::View
