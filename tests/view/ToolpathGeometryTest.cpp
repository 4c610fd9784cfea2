/*
 * Checks how ToolpathGeometry turns moves into line segments stored as vertex pairs, grouped into
 * regions for feeds, arcs and rapids. Build fills everything; the range queries then map a move to
 * its vertices, and MoveOfVertex maps back. Within a region the vertices keep the order of the
 * moves, so the played part is a prefix of each region.
 */
#include "view/ToolpathGeometry.h"

#include "tests/view/ViewTestSupport.h"

#include <gtest/gtest.h>

using namespace Tarvimo;
using namespace Tarvimo::View;
using namespace TarvimoViewTest;

namespace {
// rapid, line, arc, line, rapid, arc
std::vector<ncMove> Mixed() {
    // Each kind occurs twice with other kinds between, so grouping really reorders the moves. The
    // last arc ends where it starts and is a full clockwise circle.
    return {Line({0, 0, 50}, {0, 0, 5}, ncMove::MoveType::Rapid),
            Line({0, 0, 5}, {10, 0, 0}),
            Arc({10, 0, 0}, {0, 10, 0}, {0, 0, 0}, true),
            Line({0, 10, 0}, {-10, 10, 0}),
            Line({-10, 10, 0}, {-10, 10, 50}, ncMove::MoveType::Rapid),
            Arc({-10, 10, 0}, {-10, 10, 0}, {-15, 10, 0}, false)};
}

ncCoord VertexAt(const ToolpathGeometry& g, std::uint32_t v) {
    // Three floats per vertex, stored relative to Origin.
    const float* p = g.Vertices().data() + 3 * std::size_t(v);
    return {p[0] + g.Origin().X, p[1] + g.Origin().Y, p[2] + g.Origin().Z};
}
} // namespace

TEST(ToolpathGeometry, EachMoveIsOneRangeInTheRegionOfItsKind) {
    const auto moves = Mixed();
    ToolpathGeometry g;
    ASSERT_TRUE(g.Build(moves));
    ASSERT_EQ(g.MoveCount(), moves.size());
    std::uint32_t total = 0;
    for (std::size_t k = 0; k < moves.size(); ++k) {
        const VertexRange r = g.MoveRange(k);
        const VertexRange region = g.RegionRange(ToolpathGeometry::RegionOf(moves[k]));
        EXPECT_GE(r.First, region.First);
        EXPECT_LE(r.First + r.Count, region.First + region.Count);
        // Two vertices make a segment, so an odd count would pair the end of one move with the
        // start of the next.
        EXPECT_EQ(r.Count % 2, 0u);
        // Starts at the move's start, ends at its target.
        const ncCoord a = VertexAt(g, r.First), b = VertexAt(g, r.First + r.Count - 1);
        EXPECT_NEAR(a.X, moves[k].P0.X, 1e-5);
        EXPECT_NEAR(a.Y, moves[k].P0.Y, 1e-5);
        EXPECT_NEAR(b.X, moves[k].P.X, 1e-5);
        EXPECT_NEAR(b.Z, moves[k].P.Z, 1e-5);
        for (std::uint32_t v = r.First; v < r.First + r.Count; ++v)
            EXPECT_EQ(g.MoveOfVertex(v), int(k));
        total += r.Count;
    }
    // Together the moves account for every vertex, with none left over.
    EXPECT_EQ(total, g.VertexCount());
    EXPECT_EQ(g.MoveRange(1).Count, 2u);  // a line is one segment
    EXPECT_GT(g.MoveRange(2).Count, 10u); // an arc many
    EXPECT_EQ(g.MoveOfVertex(g.VertexCount()), -1);
}

TEST(ToolpathGeometry, PlayedRangesAreThePrefixesOfEachRegion) {
    const auto moves = Mixed();
    ToolpathGeometry g;
    ASSERT_TRUE(g.Build(moves));
    for (std::size_t cut = 0; cut <= moves.size(); ++cut)
        for (auto r : {ToolpathGeometry::Feed, ToolpathGeometry::Arc, ToolpathGeometry::Rapid}) {
            // At cut 3, for example, the arc region splits between move 2, played, and move 5, not
            // yet played.
            const VertexRange played = g.PlayedRange(r, cut), rest = g.UnplayedRange(r, cut);
            EXPECT_EQ(played.First, g.RegionRange(r).First);
            EXPECT_EQ(played.Count + rest.Count, g.RegionRange(r).Count);
            for (std::uint32_t v = played.First; v < played.First + played.Count; ++v)
                EXPECT_LT(g.MoveOfVertex(v), int(cut));
            for (std::uint32_t v = rest.First; v < rest.First + rest.Count; ++v)
                EXPECT_GE(g.MoveOfVertex(v), int(cut));
        }
}

TEST(ToolpathGeometry, ExtentsIncludeTheBulgeOfArcs) {
    ToolpathGeometry g;
    // A half circle over the top: both ends have Y 0, so only the points between them can raise
    // Max.Y to 10.
    ASSERT_TRUE(g.Build({Arc({10, 0, 0}, {-10, 0, 0}, {0, 0, 0}, true)}));
    EXPECT_NEAR(g.Extents().Max.Y, 10, 0.02); // within the chord tolerance
    EXPECT_NEAR(g.Extents().Min.Y, 0, 1e-9);
}

TEST(ToolpathGeometry, CancelledBuildLeavesNothing) {
    std::vector<ncMove> moves(20000, Line({0, 0, 0}, {1, 1, 1}));
    // Set before Build starts, so it must return false and keep no partly built moves or vertices.
    std::atomic<bool> cancel{true};
    ToolpathGeometry g;
    EXPECT_FALSE(g.Build(moves, &cancel));
    EXPECT_EQ(g.MoveCount(), 0u);
    EXPECT_EQ(g.VertexCount(), 0u);
}

TEST(ToolpathGeometry, NonFiniteCoordinatesDoNotSpoilTheExtents) {
    ToolpathGeometry g;
    ASSERT_TRUE(
        g.Build({Line({0, 0, 0}, {10, 0, 0}), Line({10, 0, 0}, {NAN, 0, INFINITY}), Line({10, 0, 0}, {10, 5, 0})}));
    // The move with NAN still counts, which keeps move indices in step with the input; only the
    // extents leave its bad coordinates out.
    EXPECT_EQ(g.MoveCount(), 3u);
    EXPECT_NEAR(g.Extents().Max.X, 10, 1e-9);
    EXPECT_NEAR(g.Extents().Max.Y, 5, 1e-9);
}
