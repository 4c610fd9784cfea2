#include "plugin/NppViewForm.h"

#include "plugin/HostMessages.h"

#include <utility>

namespace TarvimoNpp {

NppViewForm::NppViewForm(std::optional<std::vector<std::wstring>> args)
    : ViewForm(std::move(args), std::wstring(), std::wstring()) {}

LRESULT NppViewForm::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!HandleCreated())
        return 0;
    if (msg == WM_NOTIFY) {
        // The close is told to the handlers, and the message still goes on to
        // the form; a failing handler must not keep it from it.
        try {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header && header->code == DMN_CLOSE)
                CloseClick.Raise(this);
        } catch (...) {
        }
    }
    return ViewForm::WndProc(hwnd, msg, wParam, lParam);
}

} // namespace TarvimoNpp
