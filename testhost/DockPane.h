#pragma once

// The docking pane at the right of the editors: a caption strip with the
// docked window's tab icon, its title and a close button, and the docked
// window below, made a child of the pane and sized to fill it.

#include "view/WindowBase.h"

#include <algorithm>
#include <functional>
#include <string>

namespace TarvimoTestHost {

class DockPane : public Tarvimo::View::WindowBase<DockPane> {
public:
    static constexpr int CaptionHeight = 24;

    bool Create(HWND parent);

    // Reparents `client` into the pane (a child window from then on).
    void Dock(HWND client, const std::wstring& title, HICON icon);
    HWND Client() const { return client_; }
    const std::wstring& Title() const { return title_; }

    // What the close button does; the host decides.
    std::function<void()> onClose;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void Layout();
    void PaintCaption(HDC dc);

    HWND client_ = nullptr;
    HWND closeButton_ = nullptr;
    HICON icon_ = nullptr;
    std::wstring title_;
};

} // namespace TarvimoTestHost
