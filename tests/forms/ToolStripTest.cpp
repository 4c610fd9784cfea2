// The tool strip: ten buttons in order with their tooltips, the ones that
// act, and the Import button that a host may hide.

#include "FormFixture.h"

#include "forms/ToolStrip.h"
#include "tests/common/TestWindow.h"

using namespace TarvimoFormsTest;
using namespace TarvimoViewForm;

namespace {

// The text that the toolbar's own tooltip control gets for a button.
std::wstring Tooltip(HWND toolbar, int commandId) {
    // A toolbar has a tooltip control only if it was created with the tooltip style, so null is
    // answered with a text that fails the comparison readably.
    HWND tips = reinterpret_cast<HWND>(SendMessageW(toolbar, TB_GETTOOLTIPS, 0, 0));
    if (!tips)
        return L"(no tooltip control)";
    wchar_t text[80] = L"(none)";
    TTTOOLINFOW info{};
    // The control uses cbSize to recognise the structure's version, so it must be set before the
    // message is sent.
    info.cbSize = sizeof(info);
    info.hwnd = toolbar;
    // The window and the id together identify a tool, and for a toolbar button that id is its
    // command id.
    info.uId = static_cast<UINT_PTR>(commandId);
    info.lpszText = text;
    SendMessageW(tips, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info));
    return text;
}

// Sends the form the message that a toolbar sends for a press. The handler has finished on return,
// so results can be checked at once. The toolbar's own check for a disabled button is bypassed, so
// the form must refuse such a command itself.
void Click(HWND form, HWND toolbar, ToolCommand command) {
    SendMessageW(form, WM_COMMAND, MAKEWPARAM(static_cast<int>(command), BN_CLICKED),
                 reinterpret_cast<LPARAM>(toolbar));
}

} // namespace

TEST_F(FormTest, ToolStripHasTenButtonsInOrderWithTooltips) {
    MakeForm();
    Open();
    HWND toolbar = form->ToolStripHandle();
    ASSERT_EQ(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0), 10);
    // The three arrays run in parallel: index i is the button's place in the strip, its name, its
    // state and its member of the form.
    const wchar_t* names[] = {L"Import",   L"Export", L"Kill",    L"Play",   L"Pause",
                              L"Previous", L"Next",   L"Measure", L"ToolDB", L"Options"};
    const bool enabled[] = {true, false, true, true, true, true, true, false, false, false};
    const ToolStripButton* buttons[] = {&form->Import,   &form->Export, &form->Kill,    &form->Play,   &form->Pause,
                                        &form->Previous, &form->Next,   &form->Measure, &form->ToolDB, &form->Options};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        TBBUTTON button{};
        // TB_GETBUTTON takes a position, while the state messages below take a command id, so the
        // id is read from the button first.
        SendMessageW(toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button));
        EXPECT_EQ(button.idCommand, buttons[i]->CommandId());
        EXPECT_EQ(button.iBitmap, i) << "an icon of its own";
        EXPECT_EQ(Tooltip(toolbar, button.idCommand), names[i]);
        EXPECT_EQ(SendMessageW(toolbar, TB_ISBUTTONENABLED, button.idCommand, 0) != 0, enabled[i]);
        // The button object and the toolbar must agree, as they are asked separately.
        EXPECT_EQ(buttons[i]->Enabled(), enabled[i]);
    }
    HIMAGELIST icons = reinterpret_cast<HIMAGELIST>(SendMessageW(toolbar, TB_GETIMAGELIST, 0, 0));
    EXPECT_EQ(ImageList_GetImageCount(icons), 10);
}

TEST_F(FormTest, ImportHiddenBeforeTheWindowStaysHiddenAndCanShowAgain) {
    MakeForm();
    // There is no toolbar yet, so the button must remember the setting until one is made.
    form->Import.SetVisible(false);
    Open();
    HWND toolbar = form->ToolStripHandle();
    // The toolbar itself is asked, since Visible() alone would not show that the stored setting
    // was applied.
    EXPECT_NE(SendMessageW(toolbar, TB_ISBUTTONHIDDEN, form->Import.CommandId(), 0), 0);
    EXPECT_FALSE(form->Import.Visible());
    form->Import.SetVisible(true);
    EXPECT_EQ(SendMessageW(toolbar, TB_ISBUTTONHIDDEN, form->Import.CommandId(), 0), 0);
}

TEST_F(FormTest, KillPlayAndPauseReachTheControl) {
    MakeForm();
    Open();
    HWND toolbar = form->ToolStripHandle();

    // The program is this long so that its run is still busy when the Kill click arrives.
    form->LoadFromString(LinearProgram(1500000));
    ASSERT_TRUE(form->ncView.Processing());
    // A stopped run still ends in a load, so the count is taken before the click and the wait is
    // for it to rise.
    const int before = loads;
    Click(form->Handle(), toolbar, ToolCommand::Kill);
    ASSERT_TRUE(PumpUntil([&] { return loads > before; }));
    Settle();
    EXPECT_LT(form->ncView.MoveCount(), 1500001) << "the run stopped early";

    LoadAndSettle(LinearProgram(20));
    Click(form->Handle(), toolbar, ToolCommand::Play);
    EXPECT_EQ(form->ncView.ViewState(), TarvimoLib::ncView::State::SIMULATION);
    Click(form->Handle(), toolbar, ToolCommand::Pause);
    EXPECT_EQ(form->ncView.ViewState(), TarvimoLib::ncView::State::EDIT);
    // Selects a move with neighbours on both sides, so Next and Previous each have somewhere to
    // go: to 6 and back to 5.
    form->ncView.GotoId(5);
    Click(form->Handle(), toolbar, ToolCommand::Next);
    EXPECT_EQ(form->ncView.CurrentId(), 6);
    Click(form->Handle(), toolbar, ToolCommand::Previous);
    EXPECT_EQ(form->ncView.CurrentId(), 5);
    Click(form->Handle(), toolbar, ToolCommand::Export); // not available: nothing happens
    EXPECT_EQ(form->ncView.CurrentId(), 5);
}

TEST_F(FormTest, DockedAsAChildWindowTheFormLaysOutItsParts) {
    MakeForm();
    Open();
    HWND dock = TarvimoTestWindow::TopLevelWindow(L"dock", 800, 600);
    HWND hwnd = form->Handle();
    // SetParent does not change the style bits, so WS_CHILD has to be set before the form is put
    // into the dock.
    SetWindowLongPtrW(hwnd, GWL_STYLE, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
    SetParent(hwnd, dock);
    // The size message is handled during this call, so the parts can be measured without pumping
    // messages.
    MoveWindow(hwnd, 0, 0, 600, 400, TRUE);
    RECT grid{}, track{}, view{};
    GetClientRect(form->PropertyGridHandle(), &grid);
    GetWindowRect(form->TrackBarHandle(), &track);
    GetWindowRect(form->ncView.Handle(), &view);
    // The client area leaves out the grid's edge, two pixels on each side, hence the 4.
    EXPECT_EQ(grid.right + 4, form->FormOptions().SidePanelWidth) << "client area inside the grid's edge";
    EXPECT_EQ(track.right - track.left, 600);
    // What the view and the side panel do not cover is the five-pixel strip between them.
    EXPECT_EQ(view.right - view.left, 600 - form->FormOptions().SidePanelWidth - 5);
    // The form has to go first: destroying the dock would also destroy the form's window as its
    // child.
    form.reset(); // destroys the form's window inside the dock
    DestroyWindow(dock);
}

TEST_F(FormTest, DraggingTheSplitterResizesTheSidePanelAndIsSaved) {
    MakeForm();
    Open();
    HWND hwnd = form->Handle();
    SetWindowPos(hwnd, nullptr, 0, 0, 900, 600, SWP_NOZORDER | SWP_SHOWWINDOW);
    RECT client{}, grid{};
    GetClientRect(hwnd, &client);
    GetWindowRect(form->PropertyGridHandle(), &grid);
    // GetWindowRect gives screen coordinates, but mouse messages carry client ones. The rectangle
    // is converted as its two corner points.
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&grid), 2);
    const int y = (grid.top + grid.bottom) / 2;
    const int x = grid.left - 2; // on the splitter, left of the grid
    // The press must land on the splitter to begin the drag. The later messages act on the drag it
    // began.
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x - 100, y));
    SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x - 100, y));
    const int width = form->FormOptions().SidePanelWidth;
    // The pointer keeps its two pixels of distance from the grid, so the grid starts at x - 100 +
    // 2 and the panel grows by the 100 pixels dragged.
    EXPECT_EQ(width, client.right - (x - 100) - 2);
    GetWindowRect(form->PropertyGridHandle(), &grid);
    EXPECT_EQ(grid.right - grid.left, width);
    // The options are written as the form is destroyed, so the file can be read only after this.
    form.reset();
    ViewFormOptions written;
    ReadOptions(OptionsPath(), written);
    EXPECT_EQ(written.SidePanelWidth, width);
}
