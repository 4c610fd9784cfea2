/*
 * Checks that ToolShapeOf sizes and orients the cutter from a tool entry, with the tip at the
 * origin, and falls back to the default diameter for a null entry or an unusable size.
 */
#include "view/ToolMesh.h"

#include <gtest/gtest.h>

using namespace Tarvimo;
using namespace Tarvimo::View;

TEST(ToolMesh, DefaultCutterWithoutAToolEntry) {
    const ToolShape shape = ToolShapeOf(nullptr);
    EXPECT_EQ(shape.Diameter, kDefaultToolDiameter);
    const Box3 box = shape.Cutter.Extents();
    EXPECT_NEAR(box.Max.X - box.Min.X, 10, 1e-4);
    EXPECT_NEAR(box.Min.Z, 0, 1e-6); // tip at the origin
    EXPECT_NEAR(box.Max.Z, 40, 1e-4);
    EXPECT_FALSE(shape.Shank.Empty());
}

TEST(ToolMesh, SizeAndAxisComeFromTheToolEntry) {
    ncTool tool;
    tool.Type = ncTool::ToolType::BALL;
    tool.Parameters = {6, 18};
    const Box3 z = ToolShapeOf(&tool).Cutter.Extents();
    EXPECT_NEAR(z.Max.Y - z.Min.Y, 6, 1e-4);
    EXPECT_NEAR(z.Max.Z, 18, 1e-4);
    // The cutter extends from its tip along the axis, so Z 0..18 becomes X -18..0.
    tool.Axis = ncTool::ToolAxis::InvX;
    const Box3 x = ToolShapeOf(&tool).Cutter.Extents();
    EXPECT_NEAR(x.Min.X, -18, 1e-4);
    EXPECT_NEAR(x.Max.X, 0, 1e-6);
    // A tool without a usable size is drawn as the default cutter.
    tool.Parameters = {-1};
    EXPECT_EQ(ToolShapeOf(&tool).Diameter, kDefaultToolDiameter);
}
