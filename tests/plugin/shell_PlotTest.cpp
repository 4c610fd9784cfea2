// The plot command and the docked window, in the stand-in host with the
// real DLL and real Scintilla views.

#include "tests/plugin/shell_Support.h"

#include "plugin/HostMessages.h"

#include <array>

namespace TarvimoTests {
namespace {

using namespace TarvimoNpp;

// The tests here read what the host logged. The log keeps growing until ClearLogs, so a test
// clears it just before the step whose messages it counts. A test that doesn't clear it counts
// from the start of the host.
class PlotCommand : public ShellTest {
protected:
    // Keeps the order of arrival and any repeats, and an empty text stays as an entry. Tests can
    // therefore compare the whole sequence of switches, not just its length.
    std::vector<std::wstring> SwitchTexts() {
        std::vector<std::wstring> texts;
        for (const auto& record : host.HostMessages()) {
            if (record.msg == NPPM_SWITCHTOFILE)
                texts.push_back(record.text);
        }
        return texts;
    }

    // True when no byte of the active document in `view` carries a style.
    bool Unstyled(View view = View::Main) {
        // The length is in bytes, as are the positions given to StyleAt. An empty document passes
        // as unstyled because the loop never runs.
        const int length = static_cast<int>(Sci(SCI_GETLENGTH, 0, 0, view));
        for (int i = 0; i < length; i++) {
            if (StyleAt(i, view) != 0)
                return false;
        }
        return true;
    }

    // 32-bit pixels (0xAARRGGBB) of a 16 x 16 bitmap.
    static std::array<uint32_t, 256> PixelsOf(HBITMAP bitmap) {
        std::array<uint32_t, 256> pixels{};
        BITMAPINFO info{};
        // The negative height asks for rows from the top down, so index 0 is the top left pixel.
        // At 32 bits a row needs no padding, and 16 x 16 pixels fill the 256 entries exactly.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), 16, -16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        HDC dc = GetDC(nullptr);
        GetDIBits(dc, bitmap, 0, 16, pixels.data(), &info, DIB_RGB_COLORS);
        ReleaseDC(nullptr, dc);
        return pixels;
    }
};

TEST_F(PlotCommand, FirstPressDocksTheWindowAtTheRightWithItsIcon) {
    StartWithPlain(L"part.nc", LinesProgram(3));
    Plot();
    ASSERT_EQ(host.Registrations(), 1);
    const tTbData& record = host.Registration();
    EXPECT_EQ(record.hClient, Client());
    EXPECT_EQ(std::wstring(record.pszName), L"Tarvimo");
    EXPECT_EQ(std::wstring(record.pszModuleName), L"Tarvimo");
    EXPECT_EQ(record.uMask, 0x10000003u);
    EXPECT_EQ(record.dlgID, 0);
    EXPECT_EQ(record.pszAddInfo, nullptr);
    EXPECT_EQ(record.iPrevCont, 0);
    EXPECT_TRUE(host.PaneVisible());
    // Registering is enough to show the window on the first press. Only later presses send the
    // show message.
    EXPECT_EQ(host.CountHostMessages(NPPM_DMMSHOW), 0u);
    EXPECT_TRUE(SwitchTexts().empty());
    // LinesProgram(n) gives n + 1 moves, so 3 lines make 4 here.
    EXPECT_TRUE(WaitForMoves(4));
    EXPECT_TRUE(ButtonHidden(Button::Import));
    EXPECT_FALSE(ButtonHidden(Button::Play));
}

TEST_F(PlotCommand, TabIconIsTheButtonPictureOpaque) {
    StartWithPlain(L"part.nc", LinesProgram(3));
    Plot();
    ICONINFO icon{};
    // GetIconInfo creates copies of the colour and mask bitmaps that belong to the caller, which
    // is why both are deleted at the end along with the loaded picture.
    ASSERT_TRUE(GetIconInfo(host.Registration().hIconTab, &icon));
    HBITMAP picture = static_cast<HBITMAP>(
        LoadImageW(host.PluginModule(), L"icon", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(picture, nullptr);
    const auto drawn = PixelsOf(icon.hbmColor);
    const auto expected = PixelsOf(picture);
    for (int i = 0; i < 256; i++) {
        // The top byte is alpha and must be full in the icon. It is masked off before the colours
        // are compared, so the picture's own alpha doesn't matter: 0xFF336699 matches 0x00336699.
        EXPECT_EQ(drawn[i] >> 24, 0xFFu) << "pixel " << i;
        EXPECT_EQ(drawn[i] & 0xFFFFFF, expected[i] & 0xFFFFFF) << "pixel " << i;
    }
    DeleteObject(picture);
    DeleteObject(icon.hbmColor);
    DeleteObject(icon.hbmMask);
}

TEST_F(PlotCommand, LaterPressOnTheSameDocumentClearsShowsAndReloadsItsText) {
    StartWithPlain(L"part.nc", LinesProgram(3));
    Plot();
    ASSERT_TRUE(WaitForMoves(4));
    // The new text has a different move count, 7 instead of 4, so the wait below can't be
    // satisfied by the program already loaded.
    SetText(LinesProgram(6));
    host.ClearLogs();
    Plot();
    EXPECT_EQ(host.Registrations(), 1);
    ASSERT_EQ(host.CountHostMessages(NPPM_DMMSHOW), 1u);
    // The first switch goes to the document plotted before, to clear it, and the second back to
    // the one the press was made on. Here both are the same path.
    const std::vector<std::wstring> plotted{PathOf(L"part.nc"), PathOf(L"part.nc")};
    EXPECT_EQ(SwitchTexts(), plotted);
    EXPECT_EQ(host.CountEditorMessages(View::Main, SCI_CLEARDOCUMENTSTYLE), 1u);
    EXPECT_EQ(StyleAt(0), StyleOf(L"GCode"));  // coloured again
    EXPECT_TRUE(WaitForMoves(7));
    // Adopted again: the caret leads the view.
    MoveCaret(4);
    host.PumpFor(150);
    EXPECT_EQ(TrackPos(), 3);
}

TEST_F(PlotCommand, PressOnAnotherDocumentClearsThePreviouslyPlottedOne) {
    // With one document in each view, the styles of first.nc can still be read while second.nc is
    // active.
    StartWith({DocumentSpec{PathOf(L"first.nc"), LinesProgram(3), Language::Plain, View::Main},
               DocumentSpec{PathOf(L"second.nc"), LinesProgram(5), Language::Plain, View::Second}});
    host.ActivateDocument(PathOf(L"first.nc"));
    Plot();
    ASSERT_TRUE(WaitForMoves(4));
    // Makes sure there is colouring to remove. Otherwise the unstyled check after the second press
    // would prove nothing.
    ASSERT_FALSE(Unstyled(View::Main));
    host.ActivateDocument(PathOf(L"second.nc"));
    host.ClearLogs();
    Plot();
    const std::vector<std::wstring> switches{PathOf(L"first.nc"), PathOf(L"second.nc")};
    EXPECT_EQ(SwitchTexts(), switches);
    EXPECT_EQ(host.ActivePath(), PathOf(L"second.nc"));
    EXPECT_TRUE(Unstyled(View::Main));  // first.nc, cleared in its view
    EXPECT_EQ(StyleAt(0, View::Second), StyleOf(L"GCode"));
    EXPECT_TRUE(WaitForMoves(6));
}

TEST_F(PlotCommand, PressAfterThePlottedDocumentWasClosedClearsTheActiveOneAndPlotsIt) {
    StartWith({DocumentSpec{PathOf(L"gone.nc"), LinesProgram(3), Language::Plain, View::Main},
               DocumentSpec{PathOf(L"kept.nc"), LinesProgram(5), Language::Plain, View::Main}});
    host.ActivateDocument(PathOf(L"gone.nc"));
    Plot();
    ASSERT_TRUE(WaitForMoves(4));
    host.CloseDocument(PathOf(L"gone.nc"));
    host.ActivateDocument(PathOf(L"kept.nc"));
    host.ClearLogs();
    Plot();
    EXPECT_EQ(host.ActivePath(), PathOf(L"kept.nc"));
    // The switch to the closed path leaves kept.nc in front, so the one clearing lands there
    // before it is coloured.
    EXPECT_EQ(host.CountEditorMessages(View::Main, SCI_CLEARDOCUMENTSTYLE), 1u);
    EXPECT_EQ(StyleAt(0), StyleOf(L"GCode"));
    EXPECT_TRUE(WaitForMoves(6));
}

TEST_F(PlotCommand, PressBeforeAnyDocumentWasAdoptedSwitchesNowhere) {
    StartWithPlain(L"part.nc", LinesProgram(3));
    Plot();
    // There must be no wait between the two presses. Once the first load ended, the first switch
    // would carry the path instead of an empty text.
    host.ClearLogs();
    Plot();  // the first load has not ended: nothing is recorded yet
    EXPECT_EQ(SwitchTexts(), (std::vector<std::wstring>{L"", PathOf(L"part.nc")}));
    EXPECT_EQ(host.ActivePath(), PathOf(L"part.nc"));
    EXPECT_TRUE(WaitForMoves(4));
}

TEST_F(PlotCommand, DocumentWithALanguageIsPlottedWithoutColouring) {
    StartWith({DocumentSpec{PathOf(L"part.cpp"), LinesProgram(3), Language::Cpp, View::Main}});
    Plot();
    ASSERT_TRUE(WaitForMoves(4));
    MoveCaret(3);
    // The log has not been cleared since the start, so these zeros cover both the plot and the
    // caret move.
    EXPECT_EQ(host.CountEditorMessages(View::Main, SCI_STYLESETFORE), 0u);
    EXPECT_EQ(host.CountEditorMessages(View::Main, SCI_SETSTYLING), 0u);
    EXPECT_EQ(TrackPos(), 2);  // the caret still leads the view
}

TEST_F(PlotCommand, EmptyDocumentLoadsAnEmptyProgramOnFirstAndLaterPresses) {
    StartWithPlain(L"empty.nc", "");
    Plot();
    EXPECT_TRUE(WaitForMoves(1));  // the placeholder move
    SetText(LinesProgram(2));
    // The 3 moves in between keep the last wait from passing on the single placeholder move of the
    // first press.
    Plot();
    ASSERT_TRUE(WaitForMoves(3));
    SetText("");
    Plot();
    EXPECT_TRUE(WaitForMoves(1));
}

TEST_F(PlotCommand, NulByteEndsTheTextHandedToTheView) {
    std::string text = LinesProgram(1);
    text += '\0';
    text += "G1 X7 Y7\r\nG1 X8 Y8\r\n";
    StartWithPlain(L"nul.nc", text);
    Plot();
    EXPECT_TRUE(WaitForMoves(2));
    // The wait may succeed before a longer program shows up, so the count is checked again after a
    // pause. Moves read from behind the NUL would raise it above 2.
    host.PumpFor(500);
    EXPECT_EQ(TrackMax(), 2);
}

TEST_F(PlotCommand, FirstPressOnTheTextOfAProgramPathLoadsThatFile) {
    const std::wstring program = PathOf(L"bracket.nc");
    std::filesystem::copy_file(ExamplesFolder() / "bracket.nc", program);
    std::string path = Narrow(program);
    StartWithPlain(L"pointer.txt", path);
    Plot();
    // Any count above 20 rules out the single placeholder move that the path would give if read as
    // a program.
    EXPECT_TRUE(host.PumpUntil([&] { return TrackEnabled() && TrackMax() > 20; }, 60000));
    // Later presses load the text itself: a path is no program.
    host.PumpFor(300);
    Plot();
    EXPECT_TRUE(WaitForMoves(1));
}

TEST_F(PlotCommand, PlotMessageFromAnotherPluginActsOnlyOnceTheWindowExists) {
    StartWithPlain(L"part.nc", LinesProgram(3));
    host.SendToPlugin(L"PLOT");
    host.PumpFor(200);
    EXPECT_EQ(host.Registrations(), 0);
    EXPECT_EQ(host.DockedClient(), nullptr);
    Plot();
    ASSERT_TRUE(WaitForMoves(4));
    // Only the exact text is the command: no other case, no blanks around it.
    host.ClearLogs();
    const wchar_t* nearMisses[] = {L"plot", L"Plot", L"PLOT ", L" PLOT", L"PLOT\r\n", L"PLOTS", L"", nullptr};
    // These are sent only now that the window exists. Before that even the exact text does
    // nothing, and the check would pass for the wrong reason.
    for (const wchar_t* text : nearMisses)
        host.SendToPlugin(text);
    host.PumpFor(200);
    EXPECT_EQ(host.CountHostMessages(NPPM_DMMSHOW), 0u);
    host.ClearLogs();
    host.SendToPlugin(L"PLOT");
    // Nothing is pumped between sending and counting, so the command has to act before
    // SendToPlugin returns.
    EXPECT_EQ(host.CountHostMessages(NPPM_DMMSHOW), 1u);
    EXPECT_EQ(host.Registrations(), 1);
}

// --- closing the dock ---

TEST_F(PlotCommand, ClosingTheDockFrontsAndClearsThePlottedDocumentAndEmptiesTheView) {
    StartWith({DocumentSpec{PathOf(L"plotted.nc"), LinesProgram(5), Language::Plain, View::Main},
               DocumentSpec{PathOf(L"other.nc"), LinesProgram(2), Language::Plain, View::Second}});
    host.ActivateDocument(PathOf(L"plotted.nc"));
    Plot();
    ASSERT_TRUE(WaitForMoves(6));
    // Another document is brought to the front so that closing the dock has to switch back by
    // itself.
    host.ActivateDocument(PathOf(L"other.nc"));
    host.ClearLogs();
    host.ClosePane();
    EXPECT_EQ(SwitchTexts(), std::vector<std::wstring>{PathOf(L"plotted.nc")});
    EXPECT_EQ(host.ActivePath(), PathOf(L"plotted.nc"));
    EXPECT_TRUE(Unstyled(View::Main));
    EXPECT_TRUE(WaitForMoves(1));  // an empty program
    // Until the next press the caret leads nothing and nothing is coloured.
    host.ClearLogs();
    MoveCaret(3);
    EXPECT_EQ(host.CountEditorMessages(View::Main), 0u);

    // The same window comes back: one registration, one set of handlers.
    Plot();
    EXPECT_EQ(host.Registrations(), 1);
    EXPECT_EQ(host.CountHostMessages(NPPM_DMMSHOW), 1u);
    EXPECT_TRUE(host.PaneVisible());
    ASSERT_TRUE(WaitForMoves(6));
    host.ClearLogs();
    Click(Button::Next);
    // One click must give one path query and one caret move. A second set of handlers attached on
    // reopening would double both counts.
    EXPECT_EQ(host.CountHostMessages(NPPM_GETFULLCURRENTPATH), 1u);
    EXPECT_EQ(host.CountEditorMessages(View::Main, SCI_GOTOPOS), 1u);
}

TEST_F(PlotCommand, ClosingTheDockWhenThePlottedDocumentIsGoneChangesNothingButTheSwitch) {
    StartWith({DocumentSpec{PathOf(L"plotted.nc"), LinesProgram(5), Language::Plain, View::Main},
               DocumentSpec{PathOf(L"other.nc"), LinesProgram(2), Language::Plain, View::Main}});
    host.ActivateDocument(PathOf(L"plotted.nc"));
    Plot();
    ASSERT_TRUE(WaitForMoves(6));
    host.CloseDocument(PathOf(L"plotted.nc"));
    host.ActivateDocument(PathOf(L"other.nc"));
    // Lets messages still pending from the closing and the activation run first, so that the log
    // holds only what closing the dock causes.
    host.PumpFor(100);
    host.ClearLogs();
    host.ClosePane();
    EXPECT_EQ(SwitchTexts(), std::vector<std::wstring>{PathOf(L"plotted.nc")});
    // Unlike a press on the plot command, closing the dock doesn't clear whichever document
    // happens to be in front.
    EXPECT_EQ(host.CountEditorMessages(View::Main, SCI_CLEARDOCUMENTSTYLE), 0u);
    // Gives an emptied program time to arrive. With the plotted document still open, the count
    // would drop to 1.
    host.PumpFor(500);
    EXPECT_EQ(TrackMax(), 6);  // the view keeps its program
}

} // namespace
} // namespace TarvimoTests
