// Loading program text and parts: from a text, from a list of files (the
// start-up and dropped files), and from the Import button's file.

#include "FormFixture.h"

#include <shlobj.h>

using namespace TarvimoFormsTest;
using namespace TarvimoViewForm;

namespace {

// Lines of the moves of the form's view.
std::vector<int> MoveLines(const ViewForm& form) {
    std::vector<int> lines;
    for (int id = 0; id < form.ncView.MoveCount(); ++id)
        lines.push_back(form.ncView.GetLineFromId(id));
    return lines;
}

std::vector<std::wstring> PartFiles(const ViewForm& form) {
    std::vector<std::wstring> files;
    for (const Tarvimo::ncPart& part : form.ncView.PartList())
        files.push_back(part.StlFileName);
    return files;
}

} // namespace

// Each test starts with an open, settled form and with part.STL on disk but not loaded.
class FormLoadingTest : public FormTest {
protected:
    void SetUp() override {
        MakeForm();
        Open();
        stl = folder.File(L"part.STL");
        WriteStl(stl);
    }

    // Unlike LoadAndSettle this does not wait for a FileLoaded, because an empty list or one with
    // an unreadable program raises none.
    void LoadFilesAndSettle(const std::vector<std::wstring>& files) {
        form->LoadFromFileList(files);
        Settle();
    }

    std::wstring stl;
};

TEST_F(FormLoadingTest, EncodingsAndLineEndsOfProgramFiles) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Moves on lines 0, 1 and 3 in every case; line 2 is a comment.
    const std::wstring program = L"G0 X0 Y0 Z5\nG1 X10 F500\n(Gr\u00f6\u00dfe \u20ac)\nG1 X20";
    // The mark FF FE announces the low byte first: the euro sign, 0x20AC, is written as AC 20 here
    // and as 20 AC in the big-endian text below. A wchar_t is one UTF-16 unit on Windows, so each
    // character of this text gives two bytes.
    std::string utf16le("\xFF\xFE");
    for (wchar_t c : program)
        utf16le.append({static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)});
    std::string utf16be("\xFE\xFF");
    for (wchar_t c : program)
        utf16be.append({static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)});
    const Case cases[] = {
        {"UTF-8 without mark, LF", Utf8(program)},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + Utf8(program)},
        {"UTF-16 LE", utf16le},
        {"UTF-16 BE", utf16be},
        {"CR line ends", "G0 X0 Y0 Z5\rG1 X10 F500\r(c)\rG1 X20\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one file name, so each load has to read the file afresh.
        const std::wstring file = folder.File(L"prog.nc");
        WriteBytes(file, c.bytes);
        LoadFilesAndSettle({file});
        EXPECT_EQ(MoveLines(*form), (std::vector<int>{0, 1, 3}));
    }
}

TEST_F(FormLoadingTest, FileListTakesTheFirstProgramAndTheFirstStlCaseInsensitive) {
    const std::wstring first = folder.File(L"first.nc"), second = folder.File(L"second.nc");
    const std::wstring lower = folder.File(L"other.stl");
    WriteBytes(first, Utf8(LinearProgram(3)));
    WriteBytes(second, Utf8(LinearProgram(8)));
    WriteStl(lower);

    // LinearProgram(n) gives n + 1 moves in these tests, so 4 moves tell first.nc from second.nc
    // with its 9. The part stands ahead of the program, which must not matter.
    LoadFilesAndSettle({stl, first, second, lower});
    EXPECT_EQ(form->ncView.MoveCount(), 4);
    EXPECT_EQ(PartFiles(*form), std::vector<std::wstring>{stl});

    // A list of parts alone keeps the program and replaces the part.
    LoadFilesAndSettle({lower});
    EXPECT_EQ(form->ncView.MoveCount(), 4);
    EXPECT_EQ(PartFiles(*form), std::vector<std::wstring>{lower});

    // A program alone clears the part.
    LoadFilesAndSettle({second});
    EXPECT_EQ(form->ncView.MoveCount(), 9);
    EXPECT_TRUE(PartFiles(*form).empty());

    // An empty list does nothing.
    const int before = loads;
    LoadFilesAndSettle({});
    EXPECT_EQ(loads, before);
    EXPECT_EQ(form->ncView.MoveCount(), 9);
}

TEST_F(FormLoadingTest, AnUnreadableProgramIsReportedAndChangesNothing) {
    LoadAndSettle(LinearProgram(4));
    const int before = loads;
    const std::wstring missing = folder.File(L"gone.nc");
    // The missing file is taken as the list's program since its name does not end in .stl. Its
    // failure must raise no FileLoaded and must not keep the part behind it from being loaded.
    LoadFilesAndSettle({missing, stl});
    EXPECT_EQ(loads, before);
    EXPECT_EQ(form->ncView.MoveCount(), 5);
    EXPECT_EQ(form->StatusText(), L"Cannot read " + missing);
    EXPECT_EQ(PartFiles(*form), std::vector<std::wstring>{stl}) << "the part is still loaded";

    LoadAndSettle(LinearProgram(1));
    EXPECT_EQ(form->StatusText(), L"") << "a later load clears the report";
}

TEST_F(FormLoadingTest, AnEmptyTextEmptiesTheView) {
    LoadAndSettle(LinearProgram(6));
    ASSERT_EQ(form->ncView.MoveCount(), 7);
    LoadAndSettle(L"");
    // One placeholder move remains, so the move count is 1 and not 0.
    EXPECT_EQ(MoveLines(*form), std::vector<int>{Tarvimo::ncMove::PlaceholderLine});
}

TEST_F(FormLoadingTest, LoadFromStringShowsMarqueeUntilTheRunEnds) {
    form->LoadFromString(LinearProgram(50000));
    // Checked before the test pumps a message, so LoadFromString itself has to switch the bar to
    // marquee.
    EXPECT_TRUE(ProgressMarquee());
    Settle();
    EXPECT_FALSE(ProgressMarquee());
    EXPECT_EQ(SendMessageW(form->ProgressBarHandle(), PBM_GETPOS, 0, 0), 100) << "the last percent reported";
}

TEST_F(FormLoadingTest, ImportLoadsTheProgramWithThePartBesideIt) {
    const std::wstring program = folder.File(L"part.nc"); // beside part.STL
    const std::wstring alone = folder.File(L"alone.nc");
    WriteBytes(program, Utf8(LinearProgram(2)));
    WriteBytes(alone, Utf8(LinearProgram(3)));

    form->ImportFile(program);
    Settle();
    EXPECT_EQ(form->ncView.MoveCount(), 3);
    // The part's name is the program's with the extension replaced by .stl in small letters. The
    // file on disk is part.STL, which is still found because Windows file names normally ignore
    // case.
    EXPECT_EQ(PartFiles(*form), std::vector<std::wstring>{folder.File(L"part.stl")});

    // No alone.stl exists, so this import also clears the part of the one before.
    form->ImportFile(alone);
    Settle();
    EXPECT_EQ(form->ncView.MoveCount(), 4);
    EXPECT_TRUE(PartFiles(*form).empty());

    form->ImportFile(stl);
    Settle();
    EXPECT_EQ(form->ncView.MoveCount(), 4) << "a part alone keeps the program";
    EXPECT_EQ(PartFiles(*form), std::vector<std::wstring>{stl});
}

TEST_F(FormLoadingTest, DroppedFilesAreLoadedLikeAFileList) {
    const std::wstring program = folder.File(L"dropped.nc");
    WriteBytes(program, Utf8(LinearProgram(11)));
    // Each name ends in a null and one more null ends the list. Names of 30 and 28 characters
    // would give 31 + 29 + 1 = 61 units, or 122 bytes behind the header.
    std::wstring names = program + L'\0' + stl + L'\0' + L'\0';
    const size_t size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    // GHND clears the block, so the header fields not set below are zero. pFiles is the offset of
    // the names from the start of the block, and fWide marks them as UTF-16.
    HGLOBAL memory = GlobalAlloc(GHND, size);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
    // The lock is given back before the message is sent, as the block then belongs to the form.
    GlobalUnlock(memory);
    SendMessageW(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0); // the form frees it
    Settle();
    EXPECT_EQ(form->ncView.MoveCount(), 12);
    EXPECT_EQ(PartFiles(*form), std::vector<std::wstring>{stl});
}
