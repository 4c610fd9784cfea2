/*
 * Merges connected segments that look straight on the screen, so that a large path draws with far
 * fewer lines. Build cuts each region into chunks, simplifies them in parallel and joins the
 * results in region and chunk order. That order keeps the first moves ascending within a region,
 * which PlayedRange needs for its binary search. Build also records the path and view it worked
 * for, and Matches compares against them.
 */
#include "view/ScreenSimplifier.h"

#include "view/ParallelParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>

namespace Tarvimo::View {

namespace {

constexpr std::size_t kMinChunk = 1 << 15; // segments
constexpr double kPi = std::numbers::pi;

struct Chunk {
    int Region = 0;
    std::size_t First = 0, End = 0; // segments, global indices
    std::vector<float> Vertices;
    std::vector<std::uint32_t> FirstMove;
};

// Screen position in pixels of a vertex (any fixed offset will do).
struct Projector {
    float rx, ry, rz, ux, uy, uz;
    void operator()(const float* v, float& x, float& y) const {
        x = rx * v[0] + ry * v[1] + rz * v[2];
        y = ux * v[0] + uy * v[1] + uz * v[2];
    }
};

// One turn is enough, as both angles come from atan2: 3.1 - (-3.1) = 6.2 becomes about -0.08.
double Wrap(double a) {
    return a > kPi ? a - 2 * kPi : (a <= -kPi ? a + 2 * kPi : a);
}

// The greedy cone method: a run from S goes on while the direction to each
// new point lies in the cone of directions that keep every point so far
// within the tolerance of the line.
void SimplifyChunk(const ToolpathGeometry& path, const Projector& project, double tol, Chunk& out) {
    const float* v = path.Vertices().data();
    const auto& prefix = path.RegionPrefix(ToolpathGeometry::Region(out.Region));
    const std::uint32_t regionStart = path.RegionRange(ToolpathGeometry::Region(out.Region)).First;
    // The move of the chunk's first segment, then followed along.
    const std::uint32_t firstLocal = std::uint32_t(out.First * 2 - regionStart);
    // The last move starting at or before the segment, which skips empty moves: with prefix 0, 4,
    // 4, 10 and firstLocal 4, upper_bound gives index 3 and so move 2. The first prefix must not
    // exceed firstLocal, or the index would wrap.
    std::size_t move = std::size_t(std::upper_bound(prefix.begin(), prefix.end(), firstLocal) - prefix.begin()) - 1;

    bool active = false;
    const float* start = nullptr;
    const float* end = nullptr;
    float sx = 0, sy = 0;
    bool coned = false;
    double ref = 0, lo = 0, hi = 0;
    std::uint32_t runMove = 0;
    auto emit = [&] {
        out.Vertices.insert(out.Vertices.end(), start, start + 3);
        out.Vertices.insert(out.Vertices.end(), end, end + 3);
        out.FirstMove.push_back(runMove);
    };
    // Adds p to the run when it fits; false when the run must end.
    auto accept = [&](float px, float py) {
        const double dx = px - sx, dy = py - sy;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d <= tol)
            return true;
        // The half angle that tol spans at distance d. For small ratios the ratio itself replaces
        // the asin; it is slightly smaller, so the cone errs on the narrow side.
        const double half = tol / d < 0.25 ? tol / d : std::asin(std::min(1.0, tol / d));
        const double a = std::atan2(dy, dx);
        if (!coned) {
            coned = true;
            ref = a, lo = -half, hi = half;
            return true;
        }
        const double rel = Wrap(a - ref);
        if (rel < lo || rel > hi)
            return false;
        // Narrows the cone to what both the old points and the new one allow. With tol 0.4, a
        // first point 4 pixels out gives -0.1 to 0.1; one 8 pixels out at 0.06 has a half angle of
        // 0.05 and leaves 0.01 to 0.1.
        lo = std::max(lo, rel - half);
        hi = std::min(hi, rel + half);
        return true;
    };

    for (std::size_t s = out.First; s < out.End; ++s) {
        const std::uint32_t local = std::uint32_t(s * 2 - regionStart);
        while (move + 1 < prefix.size() && prefix[move + 1] <= local)
            ++move;
        const float* a = v + 6 * s;
        const float* b = a + 3;
        float bx, by;
        project(b, bx, by);
        // Segments join on exactly equal coordinates, so a gap of any size starts a new run.
        if (active && a[0] == end[0] && a[1] == end[1] && a[2] == end[2] && accept(bx, by)) {
            end = b;
            continue;
        }
        if (active)
            emit();
        active = true;
        start = a, end = b;
        runMove = std::uint32_t(move);
        project(a, sx, sy);
        coned = false;
        // Opens the new cone. The result can be ignored, since without a cone accept does not
        // refuse.
        accept(bx, by);
    }
    if (active)
        emit();
}

} // namespace

bool ScreenSimplifier::Matches(const ToolpathGeometry& path, const Camera& camera) const {
    return path_ == &path && pathVertices_ == path.VertexCount() && yaw_ == camera.Yaw && pitch_ == camera.Pitch &&
           unitsPerPixel_ == camera.UnitsPerPixel;
}

void ScreenSimplifier::Build(const ToolpathGeometry& path, const Camera& camera, double tolerance) {
    const ncCoord r = camera.Right(), u = camera.Up();
    const double s = 1 / camera.UnitsPerPixel;
    const Projector project{float(r.X * s), float(r.Y * s), float(r.Z * s),
                            float(u.X * s), float(u.Y * s), float(u.Z * s)};

    // Chunks that never cross a region, about one per thread.
    const std::size_t segments = path.VertexCount() / 2;
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    // For 1000000 segments on 8 threads this is 125001; for 120000 it would be 15001 and is raised
    // to 32768. Runs also end at chunk borders, so small chunks would merge less.
    const std::size_t chunkSize = std::max(kMinChunk, segments / threads + 1);
    std::vector<Chunk> chunks;
    for (int region = 0; region < ToolpathGeometry::kRegions; ++region) {
        const VertexRange range = path.RegionRange(ToolpathGeometry::Region(region));
        for (std::size_t first = range.First / 2; first < (range.First + range.Count) / 2; first += chunkSize) {
            Chunk c;
            c.Region = region;
            c.First = first;
            c.End = std::min<std::size_t>(first + chunkSize, (range.First + range.Count) / 2);
            chunks.push_back(std::move(c));
        }
    }
    // Each part writes to its own chunk alone, so no lock is needed. The joining below needs them
    // all finished.
    RunParallelParts(chunks.size(), [&](std::size_t i) { SimplifyChunk(path, project, tolerance, chunks[i]); });

    vertices_.clear();
    firstMove_.clear();
    std::size_t total = 0;
    for (const auto& c : chunks)
        total += c.FirstMove.size();
    vertices_.reserve(total * 6);
    firstMove_.reserve(total);
    for (int region = 0; region < ToolpathGeometry::kRegions; ++region) {
        regionStart_[region] = std::uint32_t(vertices_.size() / 3);
        for (const auto& c : chunks) {
            if (c.Region != region)
                continue;
            vertices_.insert(vertices_.end(), c.Vertices.begin(), c.Vertices.end());
            firstMove_.insert(firstMove_.end(), c.FirstMove.begin(), c.FirstMove.end());
        }
        regionCount_[region] = std::uint32_t(vertices_.size() / 3) - regionStart_[region];
    }
    path_ = &path;
    pathVertices_ = path.VertexCount();
    yaw_ = camera.Yaw, pitch_ = camera.Pitch, unitsPerPixel_ = camera.UnitsPerPixel;
}

VertexRange ScreenSimplifier::PlayedRange(ToolpathGeometry::Region r, std::size_t move) const {
    const auto begin = firstMove_.begin() + regionStart_[r] / 2;
    const auto end = begin + regionCount_[r] / 2;
    // Finds the first segment whose move is not before the cut: first moves 0, 3, 7 and move 5
    // give two segments, so four vertices. A merged segment counts whole by the move it starts in.
    // The clamp keeps a huge move from wrapping in 32 bits.
    const auto cut = std::lower_bound(begin, end, std::uint32_t(std::min<std::size_t>(move, 0xFFFFFFFFu)));
    return {regionStart_[r], std::uint32_t(cut - begin) * 2};
}

VertexRange ScreenSimplifier::UnplayedRange(ToolpathGeometry::Region r, std::size_t move) const {
    const VertexRange played = PlayedRange(r, move);
    return {played.First + played.Count, regionCount_[r] - played.Count};
}

} // namespace Tarvimo::View
