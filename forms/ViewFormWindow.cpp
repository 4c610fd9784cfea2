// The form's window: layout, splitter, tool strip commands, track bar,
// progress bar and the work that the event handlers post.

#include "forms/ViewFormImpl.h"

#include "forms/MoveProperties.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>

namespace TarvimoViewForm {

namespace {

constexpr int SplitterWidth = 5;
constexpr int TrackBarHeight = 30;
constexpr int StatusHeight = 20;
constexpr int ProgressWidth = 160;
// Pixels that the side panel has to leave to the view.
constexpr int MinViewWidth = 50;

// Accepts windows that do not exist yet, and sizes below zero, which Layout's subtractions produce
// in a small window: at a client width of 100 the status line would get 100 - 160 - 4 = -64 and is
// given 0.
void Place(HWND hwnd, int x, int y, int w, int h) {
    if (hwnd)
        MoveWindow(hwnd, x, y, std::max(w, 0), std::max(h, 0), TRUE);
}

} // namespace

// Registered messages get their numbers at run time and cannot be case labels, so they are
// compared one by one before the switch. What breaks out of the switch goes on to DefWindowProcW.
LRESULT ViewForm::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Impl& d = *impl_;
    const FormMessages& own = FormMessages::Get();
    if (msg == own.Startup) {
        d.RunStartup();
        return 0;
    }
    if (msg == own.FileLoaded) {
        d.OnFileLoadedWork(static_cast<int>(wParam));
        return 0;
    }
    if (msg == own.Selection) {
        d.OnSelectionWork(static_cast<int>(static_cast<INT_PTR>(wParam)));
        return 0;
    }
    if (msg == own.Progress) {
        d.SetProgress(static_cast<int>(wParam));
        return 0;
    }
    switch (msg) {
    case WM_SIZE:
        d.Layout();
        return 0;
    case WM_COMMAND:
        // lParam holds a window only when a control sent the command; for a menu or accelerator it
        // is zero.
        if (lParam && reinterpret_cast<HWND>(lParam) == d.toolStrip.Handle()) {
            d.OnCommand(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_NOTIFY:
        return d.OnNotify(reinterpret_cast<const NMHDR*>(lParam));
    case WM_HSCROLL:
        // The second test matters while there is no track bar: a scroll message from a standard
        // scroll bar has a zero lParam, which would equal the null handle.
        if (reinterpret_cast<HWND>(lParam) == d.trackBar && d.trackBar) {
            d.OnTrackBarScroll();
            return 0;
        }
        break;
    case WM_DROPFILES:
        d.OnDropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_SETCURSOR:
        // Child windows pass this message up to their parent first, with themselves in wParam;
        // their cursors are left alone. Returning TRUE keeps DefWindowProcW from putting the class
        // cursor back.
        if (LOWORD(lParam) == HTCLIENT && reinterpret_cast<HWND>(wParam) == hwnd) {
            POINT p;
            GetCursorPos(&p);
            ScreenToClient(hwnd, &p);
            const RECT splitter = d.SplitterRect();
            if (PtInRect(&splitter, p)) {
                SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
                return TRUE;
            }
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (d.OnSplitterMouse(msg, lParam))
            return 0;
        break;
    case WM_DESTROY:
        d.OnDestroy();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// --- layout: tool strip on top, view and side panel, track bar, status ---

RECT ViewForm::Impl::SplitterRect() const {
    // The strip between view and side panel, in client coordinates. With a client width of 1000
    // and a panel of 280 it spans x from 715 to 720. At a width of 300 the panel is held to 300 -
    // 5 - 50 = 245, but SidePanelWidth itself is not changed, so the panel grows back with the
    // window. Without a panel the rectangle is empty, and PtInRect finds no point in it.
    RECT client{};
    if (!Hwnd() || !options.SidePanelVisible)
        return RECT{};
    GetClientRect(Hwnd(), &client);
    const int width = client.right;
    const int side = std::clamp(options.SidePanelWidth, 0, std::max(0, width - SplitterWidth - MinViewWidth));
    const int top = toolStrip.Height();
    const int bottom = std::max(top, static_cast<int>(client.bottom) - TrackBarHeight - StatusHeight);
    return RECT{width - side - SplitterWidth, top, width - side, bottom};
}

void ViewForm::Impl::Layout() {
    if (!Hwnd())
        return;
    // The strip has to adapt to the new width before its height is read below, as everything else
    // hangs from that height.
    if (toolStrip.Handle())
        SendMessageW(toolStrip.Handle(), TB_AUTOSIZE, 0, 0);
    RECT client{};
    GetClientRect(Hwnd(), &client);
    const int width = client.right;
    const int top = toolStrip.Height();
    // In a very low window the middle area shrinks to zero height instead of ending above its top.
    // SplitterRect computes the same limits; the two must stay equal.
    const int bottom = std::max(top, static_cast<int>(client.bottom) - TrackBarHeight - StatusHeight);
    int viewWidth = width;
    if (options.SidePanelVisible) {
        const RECT splitter = SplitterRect();
        viewWidth = splitter.left;
        Place(grid.Handle(), splitter.right, top, width - splitter.right, bottom - top);
        grid.FitColumns();
    }
    // Shown only after it has been placed, and without taking the activation.
    if (grid.Handle())
        ShowWindow(grid.Handle(), options.SidePanelVisible ? SW_SHOWNA : SW_HIDE);
    Place(owner.ncView.Handle(), 0, top, viewWidth, bottom - top);
    Place(trackBar, 0, bottom, width, TrackBarHeight);
    Place(statusLine, 2, bottom + TrackBarHeight, width - ProgressWidth - 4, StatusHeight);
    Place(progressBar, width - ProgressWidth, bottom + TrackBarHeight + 2, ProgressWidth - 2, StatusHeight - 4);
}

// Returns true when the message belonged to a drag of the splitter, and false when WndProc should
// pass it on. The point is signed, because under capture the pointer can be left of or above the
// client area. For WM_CAPTURECHANGED lParam is a window, so the point means nothing there and is
// not used.
bool ViewForm::Impl::OnSplitterMouse(UINT msg, LPARAM lParam) {
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_LBUTTONDOWN: {
        const RECT splitter = SplitterRect();
        if (!PtInRect(&splitter, p))
            return false;
        draggingSplitter = true;
        // Capture keeps the moves coming here when the pointer is over the view, the grid or
        // outside the window.
        SetCapture(Hwnd());
        return true;
    }
    case WM_MOUSEMOVE: {
        if (!draggingSplitter)
            return false;
        RECT client{};
        GetClientRect(Hwnd(), &client);
        // Half the splitter is taken off so that it stays under the pointer: at x = 700 of 1000
        // the panel becomes 298 and the splitter spans 697 to 702.
        const int side = client.right - p.x - SplitterWidth / 2;
        // Below a client width of 80 + 5 + 50 = 135 the upper bound would fall under the lower
        // one, which std::clamp does not allow; the max prevents that. The stored width is thus at
        // least the minimum that ReadOptions asks for.
        options.SidePanelWidth =
            std::clamp(side, static_cast<int>(ViewFormOptions::MinSidePanelWidth),
                       std::max<int>(ViewFormOptions::MinSidePanelWidth, client.right - SplitterWidth - MinViewWidth));
        Layout();
        return true;
    }
    case WM_LBUTTONUP:
        if (!draggingSplitter)
            return false;
        // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED before it returns.
        draggingSplitter = false;
        ReleaseCapture();
        return true;
    case WM_CAPTURECHANGED:
        // Capture can also be lost without a button release; the drag must end then too, or later
        // moves would go on resizing the panel.
        draggingSplitter = false;
        return false;
    default:
        return false;
    }
}

// --- tool strip ---

void ViewForm::Impl::OnCommand(int id) {
    TarvimoLib::ncView& view = owner.ncView;
    switch (static_cast<ToolCommand>(id)) {
    case ToolCommand::Import:
        owner.Import_Click();
        break;
    case ToolCommand::Kill:
        owner.Kill_Click();
        break;
    case ToolCommand::Play:
        view.PlaySimulation();
        break;
    case ToolCommand::Pause:
        view.PauseSimulation();
        break;
    case ToolCommand::Previous:
        view.Previous();
        break;
    case ToolCommand::Next:
        view.Next();
        break;
    default:
        break; // Export, Measure, ToolDB, Options: not available
    }
}

// Tooltips ask for their text when they are about to show. A null hinst says that lpszText points
// to a string and is not a resource id.
LRESULT ViewForm::Impl::OnNotify(const NMHDR* header) {
    if (header && header->code == TTN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(const_cast<NMHDR*>(header));
        if (const wchar_t* name = ToolStrip::NameOf(static_cast<int>(header->idFrom))) {
            info->lpszText = const_cast<wchar_t*>(name);
            info->hinst = nullptr;
        }
        return 0;
    }
    return DefWindowProcW(Hwnd(), WM_NOTIFY, header ? header->idFrom : 0, reinterpret_cast<LPARAM>(header));
}

// --- files dropped onto the window ---

void ViewForm::Impl::OnDropFiles(HDROP drop) {
    std::vector<std::wstring> files;
    // This index asks for the number of files instead of a name.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The length leaves out the terminator, which the call below still writes: hence one
        // character more, cut off again by resize.
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring file(length + 1, L'\0');
        DragQueryFileW(drop, i, file.data(), length + 1);
        file.resize(length);
        files.push_back(std::move(file));
    }
    // The names are copied by now, so the handle is released before the loading starts and is not
    // lost if that throws.
    DragFinish(drop);
    owner.LoadFromFileList(files);
}

// --- the work posted by the event handlers ---

void ViewForm::Impl::OnFileLoadedWork(int moveCount) {
    // The bar is disabled while position and range change, and stays so for a run without moves.
    // For 250 moves the range is 0 to 250 and a page 25.
    if (trackBar) {
        EnableWindow(trackBar, FALSE);
        SendMessageW(trackBar, TBM_SETPOS, TRUE, 0);
        SendMessageW(trackBar, TBM_SETRANGEMIN, FALSE, 0);
        SendMessageW(trackBar, TBM_SETRANGEMAX, TRUE, std::max(moveCount, 0));
        SendMessageW(trackBar, TBM_SETPAGESIZE, 0, std::max(moveCount, 0) / 10);
        if (moveCount >= 1)
            EnableWindow(trackBar, TRUE);
    }
    SetProgressMarquee(false);
}

// The percentage is remembered even while the bar runs as a marquee, when no position is sent to
// it.
void ViewForm::Impl::SetProgress(int percent) {
    lastPercent = percent;
    if (progressBar && !progressMarquee)
        SendMessageW(progressBar, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
}

// Runs later than the selection it reports, so the move is looked up afresh. A negative id, or one
// for which the view has no move, empties the grid and leaves the track bar where it is.
void ViewForm::Impl::OnSelectionWork(int id) {
    TarvimoLib::ncView& view = owner.ncView;
    if (!view.Started())
        return;
    const std::optional<Tarvimo::ncMove> move = id >= 0 ? view.GetMove(id) : std::nullopt;
    if (move)
        grid.Show(MoveProperties(id, *move));
    else
        grid.Clear();
    if (!trackBar)
        return;
    const int position = static_cast<int>(SendMessageW(trackBar, TBM_GETPOS, 0, 0));
    const int maximum = static_cast<int>(SendMessageW(trackBar, TBM_GETRANGEMAX, 0, 0));
    // An id beyond the range is skipped, since TBM_SETPOS would put the slider at the maximum
    // instead.
    if (move && id != position && id <= maximum) {
        // Following the selection is not a user's choice: it must not select
        // the move again, or a posted update for an earlier move would undo a
        // later selection (a breakpoint stop) and the two would alternate.
        // TBM_SETPOS notifies no one; only the user's moves reach
        // OnTrackBarScroll.
        SendMessageW(trackBar, TBM_SETPOS, TRUE, id);
    }
}

// Takes the position from the control and not from the message, as only some scroll codes carry
// it. One user action can send several messages for the same position; the comparison with
// CurrentId() drops the repeats. With 250 moves, 0 to 249 select a move, and 250, the end of the
// range, selects none.
void ViewForm::Impl::OnTrackBarScroll() {
    if (!IsWindowEnabled(trackBar))
        return;
    TarvimoLib::ncView& view = owner.ncView;
    if (!view.Started())
        return;
    const int value = static_cast<int>(SendMessageW(trackBar, TBM_GETPOS, 0, 0));
    if (value >= 0 && value < view.MoveCount() && value != view.CurrentId())
        view.GotoId(value);
}

// Runs on WM_DESTROY, when the child windows still exist. The buttons let go of the toolbar first,
// then the view shuts down, and the options are written last. No exception from the writing may
// leave through the window procedure.
void ViewForm::Impl::OnDestroy() {
    for (ToolStripButton* button : Buttons)
        button->toolbar_ = nullptr;
    owner.ncView.Shutdown();
    try {
        owner.SaveOptions();
    } catch (...) {
        // Writing the options may fail; the window goes all the same.
    }
}

} // namespace TarvimoViewForm
