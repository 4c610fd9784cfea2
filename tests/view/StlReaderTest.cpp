/*
 * Checks reading binary STL files into a Mesh and placing that mesh with ApplyPlacement. The read
 * tests write a temporary file and pass its path to ReadBinaryStl, which reports a bad or missing
 * file by an empty mesh. Boxes of 12 triangles serve as input, so counts and extents are known
 * beforehand.
 */
#include "view/StlReader.h"

#include "tests/view/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tarvimo;
using namespace Tarvimo::View;
using namespace TarvimoViewTest;

TEST(StlReader, ReadsABinaryMeshWithNormalsFromTheFacets) {
    TempFile file(L"tarvimo_view_box.stl");
    file.Write(BinaryStl(BoxTriangles(0, 0, 0, 10, 20, 5)));
    const Mesh mesh = ReadBinaryStl(file.Path);
    ASSERT_EQ(mesh.TriangleCount(), 12u);
    const Box3 box = mesh.Extents();
    EXPECT_EQ(box.Max.X, 10);
    EXPECT_EQ(box.Max.Y, 20);
    EXPECT_EQ(box.Max.Z, 5);
    // The file's normals are zero: each normal comes from its facet.
    ASSERT_EQ(mesh.Normals.size(), mesh.Positions.size());
    for (std::size_t i = 0; i < mesh.Normals.size(); i += 3)
        EXPECT_NEAR(std::hypot(mesh.Normals[i], mesh.Normals[i + 1], mesh.Normals[i + 2]), 1, 1e-6);
    EXPECT_NEAR(mesh.Normals[2], -1, 1e-6); // the first triangle is on the bottom, facing down
}

TEST(StlReader, BinaryFileWhoseHeaderSaysSolidIsStillBinary) {
    TempFile file(L"tarvimo_view_solid_header.stl");
    // ASCII files begin with the word solid, so that word alone must not decide the format.
    file.Write(BinaryStl(BoxTriangles(0, 0, 0, 1, 1, 1), -1, "solid exported by some CAD system"));
    EXPECT_EQ(ReadBinaryStl(file.Path).TriangleCount(), 12u);
}

TEST(StlReader, BadFilesGiveAnEmptyMesh) {
    const std::string good = BinaryStl(BoxTriangles(0, 0, 0, 1, 1, 1));
    std::string ascii = "solid cube\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n"
                        "   vertex 1 1 0\n  endloop\n endfacet\nendsolid cube\n";
    // 234 bytes is the size of a binary file with 3 triangles. Bytes 80 to 83, where the count
    // sits, hold the letters "erte" and so spell a count above a billion.
    ascii.resize(84 + 50 * 3, ' '); // even a size that a count could match: the count it spells does not
    struct Case {
        const char* What;
        std::string Bytes;
    };
    // A binary file is 84 bytes plus 50 per triangle, so the good box has 684 and its size must
    // agree exactly with its count. For the huge count that product no longer fits in 32 bits.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() - 7)},
        {"count too high", BinaryStl(BoxTriangles(0, 0, 0, 1, 1, 1), 13)},
        {"count too low", BinaryStl(BoxTriangles(0, 0, 0, 1, 1, 1), 11)},
        {"huge count", BinaryStl({}, 0xFFFFFFFFll)},
        {"no triangles", BinaryStl({})},
        {"ascii", ascii},
        {"shorter than a header", "solid x"},
        {"empty file", ""},
        {"trailing bytes", good + "xx"},
    };
    for (const Case& c : cases) {
        TempFile file(L"tarvimo_view_bad.stl");
        file.Write(c.Bytes);
        EXPECT_TRUE(ReadBinaryStl(file.Path).Empty()) << c.What;
    }
    EXPECT_TRUE(ReadBinaryStl(L"C:\\no\\such\\folder\\part.stl").Empty());
    EXPECT_TRUE(ReadBinaryStl(L"").Empty());
}

TEST(StlReader, OpensPathsOutsideTheAnsiCodePage) {
    TempFile file(L"tarvimo_view_\u0436\u6f22\u00e9.stl");
    file.Write(BinaryStl(BoxTriangles(0, 0, 0, 1, 1, 1)));
    EXPECT_EQ(ReadBinaryStl(file.Path).TriangleCount(), 12u);
}

TEST(StlReader, NonFiniteTrianglesAreDropped) {
    auto triangles = BoxTriangles(0, 0, 0, 1, 1, 1);
    // A triangle is nine floats, three per corner, so this is Y of the second corner. One bad
    // coordinate drops the whole triangle and leaves the other 11.
    triangles[3][4] = NAN;
    TempFile file(L"tarvimo_view_nan.stl");
    file.Write(BinaryStl(triangles));
    EXPECT_EQ(ReadBinaryStl(file.Path).TriangleCount(), 11u);
}

TEST(MeshPlacement, ScalesRotatesCentresAndTranslates) {
    Mesh mesh;
    for (const auto& t : BoxTriangles(0, 0, 0, 10, 20, 30))
        mesh.AddTriangle(&t[0], &t[3], &t[6]);
    ncPartPos pos;
    // Scaling comes first: X grows to 0..20. The turn then puts it on Y and the old Y on X as
    // -20..0, which centring shifts to -10..10. Turning first would give an X width of 40.
    // Translation comes last, so Z 0..30 ends at 5..35.
    pos.Scale = {2, 1, 1};
    pos.Rotation = {0, 0, 90}; // X becomes Y
    pos.CenterX = ncPartPos::Centering::Center;
    pos.CenterZ = ncPartPos::Centering::Min;
    pos.Translation = {0, 0, 5};
    ApplyPlacement(mesh, pos);
    const Box3 box = mesh.Extents();
    EXPECT_NEAR(box.Min.X, -10, 1e-4);
    EXPECT_NEAR(box.Max.X, 10, 1e-4);
    EXPECT_NEAR(box.Min.Y, 0, 1e-4);
    EXPECT_NEAR(box.Max.Y, 20, 1e-4);
    EXPECT_NEAR(box.Min.Z, 5, 1e-4);
    EXPECT_NEAR(box.Max.Z, 35, 1e-4);
}
