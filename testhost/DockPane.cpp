/*
 * Hosts another window beneath a painted caption strip. Create makes the pane and its close
 * button, so it has to succeed before Dock is called. Dock then turns the client into a child and
 * hands over to Layout, which WM_SIZE also runs, so both paths share one geometry. Clicks on the
 * button arrive as WM_COMMAND and go out through onClose; the pane itself neither hides nor
 * releases the client.
 */
#include "testhost/DockPane.h"

namespace TarvimoTestHost {

namespace {
constexpr int closeButtonId = 1;
}

bool DockPane::Create(HWND parent) {
    CreateWindowOf(L"TarvimoTestHostDockPane", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, parent, 0, 0, 100, 100,
                   L"");
    if (!Hwnd())
        return false;
    closeButton_ =
        CreateWindowExW(0, L"BUTTON", L"x", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 20, 20, Hwnd(),
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(closeButtonId)), ModuleInstance(), nullptr);
    return true;
}

void DockPane::Dock(HWND client, const std::wstring& title, HICON icon) {
    title_ = title;
    icon_ = icon;
    client_ = client;
    if (client && IsWindow(client)) {
        LONG_PTR style = GetWindowLongPtrW(client, GWL_STYLE);
        // WS_POPUP and WS_CHILD exclude each other, and SetParent changes neither, so the styles
        // are swapped before the reparenting.
        style &= ~static_cast<LONG_PTR>(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX |
                                        WS_MAXIMIZEBOX);
        style |= WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        SetWindowLongPtrW(client, GWL_STYLE, style);
        LONG_PTR exStyle = GetWindowLongPtrW(client, GWL_EXSTYLE);
        exStyle &= ~static_cast<LONG_PTR>(WS_EX_APPWINDOW | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME | WS_EX_TOPMOST);
        SetWindowLongPtrW(client, GWL_EXSTYLE, exStyle);
        SetParent(client, Hwnd());
        // Windows caches frame metrics; SWP_FRAMECHANGED makes it apply the new styles, while the
        // other flags leave position, size and order alone.
        SetWindowPos(client, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        ShowWindow(client, SW_SHOW);
    }
    Layout();
    InvalidateRect(Hwnd(), nullptr, TRUE);
}

void DockPane::Layout() {
    RECT rc{};
    GetClientRect(Hwnd(), &rc);
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    // In a pane 300 wide the button spans 278 to 298, leaving 2 pixels at the edge.
    if (closeButton_)
        MoveWindow(closeButton_, width - 22, 2, 20, 20, TRUE);
    // A pane lower than the caption gives the client height 0, not a negative one.
    if (client_ && IsWindow(client_))
        MoveWindow(client_, 0, CaptionHeight, width, std::max(0, height - CaptionHeight), TRUE);
}

void DockPane::PaintCaption(HDC dc) {
    RECT rc{};
    GetClientRect(Hwnd(), &rc);
    RECT caption{0, 0, rc.right, CaptionHeight};
    FillRect(dc, &caption, GetSysColorBrush(COLOR_ACTIVECAPTION));
    if (icon_)
        DrawIconEx(dc, 4, (CaptionHeight - 16) / 2, icon_, 16, 16, 0, nullptr, DI_NORMAL);
    // Starts 4 pixels after the icon (4 + 16 + 4) and ends 4 before the button.
    RECT text{24, 0, rc.right - 26, CaptionHeight};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    DrawTextW(dc, title_.c_str(), static_cast<int>(title_.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    SelectObject(dc, old);
}

LRESULT DockPane::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE:
        Layout();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Hwnd(), &ps);
        PaintCaption(dc);
        EndPaint(Hwnd(), &ps);
        return 0;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == closeButtonId && HIWORD(wParam) == BN_CLICKED) {
            if (onClose)
                onClose();
            return 0;
        }
        break;
    }
    return DefWindowProcW(Hwnd(), msg, wParam, lParam);
}

} // namespace TarvimoTestHost
