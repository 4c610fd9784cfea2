#pragma once

#include <windows.h>

namespace Tarvimo::View {

// A window is an object: the object pointer lives in the window's user data,
// every message goes to HandleMessage, and no failure leaves the window
// procedure (it becomes the default answer instead).
template <typename Derived>
class WindowBase {
public:
    HWND Hwnd() const { return hwnd_; }

protected:
    WindowBase() = default;
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;
    virtual ~WindowBase() = default;

    // Registers the class once per process and creates the window.
    HWND CreateWindowOf(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent, int x = CW_USEDEFAULT,
                        int y = CW_USEDEFAULT, int w = CW_USEDEFAULT, int h = CW_USEDEFAULT, const wchar_t* title = L"",
                        HMENU menu = nullptr) {
        HINSTANCE instance = ModuleInstance();
        WNDCLASSEXW wc{};
        if (!GetClassInfoExW(instance, className, &wc)) {
            wc = WNDCLASSEXW{};
            wc.cbSize = sizeof(wc);
            wc.style = ClassStyle();
            wc.lpfnWndProc = &WindowBase::StaticProc;
            wc.hInstance = instance;
            wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
            wc.lpszClassName = className;
            RegisterClassExW(&wc);
        }
        return CreateWindowExW(exStyle, className, title, style, x, y, w, h, parent, menu, instance, this);
    }

    virtual LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
        return DefWindowProcW(hwnd_, msg, wParam, lParam);
    }

    // The class style, used when the class is first registered (an OpenGL
    // window wants CS_OWNDC).
    virtual UINT ClassStyle() const { return CS_DBLCLKS; }

    // Called after WM_NCDESTROY; the object no longer has a window.
    virtual void OnWindowGone() {}

    // The module (DLL or EXE) that holds this code, so that classes
    // registered from a DLL belong to the DLL.
    static HINSTANCE ModuleInstance() {
        HMODULE module = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&WindowBase::StaticProc), &module);
        return module;
    }

private:
    static LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
        WindowBase* self = nullptr;
        if (msg == WM_NCCREATE) {
            auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
            self = static_cast<WindowBase*>(cs->lpCreateParams);
            self->hwnd_ = hwnd;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        } else {
            self = reinterpret_cast<WindowBase*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        }
        if (!self)
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        LRESULT result = 0;
        try {
            result = self->HandleMessage(msg, wParam, lParam);
        } catch (...) {
            result = DefWindowProcW(hwnd, msg, wParam, lParam);
        }
        if (msg == WM_NCDESTROY) {
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            self->hwnd_ = nullptr;
            try {
                self->OnWindowGone();
            } catch (...) {
            }
        }
        return result;
    }

    HWND hwnd_ = nullptr;
};

} // namespace Tarvimo::View
