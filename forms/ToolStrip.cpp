/*
 * Wraps a common-controls toolbar whose buttons, pictures, names and command ids all follow one
 * order. Create makes the window, gives it the image list and adds the buttons; NameOf turns a
 * command id back into an index into the names.
 */
#include "forms/ToolStrip.h"

#include "forms/ToolStripIcons.h"

namespace TarvimoViewForm {

namespace {

// Must stay in the order of ToolCommand: id 40003 less Import's 40001 is index 2, "Kill".
const wchar_t* const Names[ToolStrip::ButtonCount] = {L"Import",   L"Export", L"Kill",    L"Play",   L"Pause",
                                                      L"Previous", L"Next",   L"Measure", L"ToolDB", L"Options"};

} // namespace

ToolStrip::~ToolStrip() {
    // A toolbar does not free the image list it was given.
    if (images_)
        ImageList_Destroy(images_);
}

const wchar_t* ToolStrip::NameOf(int commandId) {
    const int index = commandId - static_cast<int>(ToolCommand::Import);
    return index >= 0 && index < ButtonCount ? Names[index] : nullptr;
}

bool ToolStrip::Create(HWND parent, int controlId, const bool (&enabled)[ButtonCount],
                       const bool (&visible)[ButtonCount]) {
    hwnd_ = CreateWindowExW(
        0, TOOLBARCLASSNAMEW, L"",
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP | CCS_NODIVIDER, 0, 0, 0, 0,
        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)), GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_)
        return false;
    // Has to come before any button is added, because it tells the toolbar the size of TBBUTTON.
    SendMessageW(hwnd_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    images_ = CreateToolStripIcons();
    SendMessageW(hwnd_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_));

    TBBUTTON buttons[ButtonCount]{};
    for (int i = 0; i < ButtonCount; ++i) {
        buttons[i].iBitmap = i; // the glyphs are in button order
        buttons[i].idCommand = static_cast<int>(ToolCommand::Import) + i;
        buttons[i].fsState = static_cast<BYTE>((enabled[i] ? TBSTATE_ENABLED : 0) | (visible[i] ? 0 : TBSTATE_HIDDEN));
        buttons[i].fsStyle = BTNS_BUTTON;
        buttons[i].iString = -1; // no caption; the name is the tooltip
    }
    SendMessageW(hwnd_, TB_ADDBUTTONSW, ButtonCount, reinterpret_cast<LPARAM>(buttons));
    SendMessageW(hwnd_, TB_AUTOSIZE, 0, 0);
    return true;
}

int ToolStrip::Height() const {
    // Tests the strip's own style bit; IsWindowVisible would also fail while the parent is hidden.
    if (!hwnd_ || !(GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_VISIBLE))
        return 0;
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return r.bottom - r.top;
}

} // namespace TarvimoViewForm
