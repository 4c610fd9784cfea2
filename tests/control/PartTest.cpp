// Part meshes drawn with the program.

#include "ControlFixture.h"
#include "tests/common/TestFiles.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

using namespace TarvimoTest;

namespace {

// GetTempPathW ends its result with a backslash, so the name is appended as it is, and an empty
// name gives the folder itself.
std::wstring TempPath(const wchar_t* name) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    return std::wstring(dir) + name;
}

// A binary STL of one triangle, or its first `keep` bytes.
std::wstring WriteStl(const wchar_t* name, std::size_t keep = SIZE_MAX) {
    const std::string bytes = TarvimoTestFiles::OneTriangleStl();
    const std::wstring path = TempPath(name);
    // The stream is a temporary that closes at the end of this statement, so the bytes are written
    // out before the path is handed to LoadPart. With the default `keep`, min picks the full size.
    std::ofstream(std::filesystem::path(path), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(std::min(keep, bytes.size())));
    return path;
}

} // namespace

TEST_F(ControlTest, LoadPartMakesTheOnlyPartOrAddsOne) {
    StartAndSettle();
    const std::wstring good = WriteStl(L"tarvimo_part_good.stl");
    // The last argument chooses between replacing the list (false) and adding to it (true), so the
    // count goes 1, 2, 1 through this test.
    view.LoadPart(good, std::nullopt, false);
    auto parts = view.PartList();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].StlFileName, good);
    EXPECT_EQ(parts[0].Color, TarvimoLib::ncView::Options().PartColor);
    EXPECT_EQ(parts[0].Style, Tarvimo::ncPart::PartStyle::SOLID);
    EXPECT_EQ(parts[0].Position.Scale, (Tarvimo::ncCoord{1, 1, 1}));
    EXPECT_EQ(parts[0].Position.Translation, (Tarvimo::ncCoord{0, 0, 0}));
    EXPECT_EQ(parts[0].Position.CenterX, Tarvimo::ncPartPos::Centering::None);

    const Tarvimo::ncColor red = Tarvimo::ncColor::FromRgb(255, 0, 0);
    view.LoadPart(good, red, true);
    parts = view.PartList();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1].Color, red);
    view.LoadPart(good, std::nullopt, false);
    EXPECT_EQ(view.PartList().size(), 1u);
    EXPECT_TRUE(events.empty());  // parts raise no event
}

TEST_F(ControlTest, LoadPartOfAMissingFileChangesNothing) {
    StartAndSettle();
    const std::wstring good = WriteStl(L"tarvimo_part_kept.stl");
    view.LoadPart(good, std::nullopt, false);
    view.LoadPart(TempPath(L"tarvimo_no_such_part.stl"), std::nullopt, false);
    view.LoadPart(TempPath(L""), std::nullopt, false);  // a folder, not a file
    // Had either failed load emptied the list before reading its file, the kept part would be gone
    // here.
    ASSERT_EQ(view.PartList().size(), 1u);
    EXPECT_EQ(view.PartList()[0].StlFileName, good);
}

TEST_F(ControlTest, ATruncatedStlIsTakenQuietly) {
    StartAndSettle();
    // A binary STL has an 80-byte header, a 4-byte count and 50 bytes a triangle, so 100 bytes end
    // 16 bytes into the only triangle.
    const std::wstring cut = WriteStl(L"tarvimo_part_cut.stl", 100);
    view.LoadPart(cut, std::nullopt, false);
    EXPECT_EQ(view.PartList().size(), 1u);
    Load(LinearProgram(2));  // still draws
    EXPECT_EQ(view.MoveCount(), 3);
}

TEST_F(ControlTest, AnEmptyPathEmptiesThePartListWhichOtherwiseOutlivesLoads) {
    StartAndSettle();
    view.LoadPart(WriteStl(L"tarvimo_part_stays.stl"), std::nullopt, false);
    Load(LinearProgram(2));
    EXPECT_EQ(view.PartList().size(), 1u);
    // The empty string clears the list, unlike a path that fails to load, which leaves it alone.
    view.LoadPart(L"", std::nullopt, false);
    EXPECT_TRUE(view.PartList().empty());
}

TEST_F(ControlTest, LoadPartBeforeStartDoesNothing) {
    view.LoadPart(WriteStl(L"tarvimo_part_early.stl"), std::nullopt, false);
    view.LoadPart(L"", std::nullopt, false);
    EXPECT_TRUE(view.PartList().empty());
}
