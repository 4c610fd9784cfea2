#pragma once

// A plain top-level window for tests and benchmarks to put a control into.

#include <windows.h>

namespace TarvimoTestWindow {

// A window of a plain class (registered once) whose client area is
// clientWidth x clientHeight; `extraStyle` adds to WS_OVERLAPPEDWINDOW.
inline HWND TopLevelWindow(const wchar_t* title, int clientWidth, int clientHeight, DWORD extraStyle = 0) {
    static const wchar_t* const className = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TarvimoTestWindow";
        RegisterClassW(&wc);
        return wc.lpszClassName;
    }();
    const DWORD style = WS_OVERLAPPEDWINDOW | extraStyle;
    RECT rc{0, 0, clientWidth, clientHeight};
    AdjustWindowRect(&rc, style, FALSE);
    return CreateWindowW(className, title, style, 0, 0, rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

} // namespace TarvimoTestWindow
