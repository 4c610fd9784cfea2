#pragma once

// The form's tool strip: a common-controls toolbar of ten buttons with a
// tooltip of each button's name.

#include <windows.h>
#include <commctrl.h>

namespace TarvimoViewForm {

enum class ToolCommand { Import = 40001, Export, Kill, Play, Pause, Previous, Next, Measure, ToolDB, Options };

class ToolStrip {
public:
    static constexpr int ButtonCount = 10;

    ToolStrip() = default;
    ~ToolStrip();
    ToolStrip(const ToolStrip&) = delete;
    ToolStrip& operator=(const ToolStrip&) = delete;

    // Buttons in the order of ToolCommand; `enabled` and `visible` give each
    // button's state at creation.
    bool Create(HWND parent, int controlId, const bool (&enabled)[ButtonCount], const bool (&visible)[ButtonCount]);
    HWND Handle() const { return hwnd_; }
    void Detach() { hwnd_ = nullptr; } // the window has been destroyed
    int Height() const;

    // The button's name, its tooltip; null for an id that is no button.
    static const wchar_t* NameOf(int commandId);

private:
    HWND hwnd_ = nullptr;
    HIMAGELIST images_ = nullptr;
};

} // namespace TarvimoViewForm
