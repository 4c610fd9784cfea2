// The host messages a plug-in sends, answered as the host editor does.

#include "testhost/HostImpl.h"

#include "plugin/HostMessages.h"

#include <algorithm>
#include <utility>

namespace TarvimoTestHost {

using namespace TarvimoNpp;

namespace {

// Copies at most capacity - 1 characters and a NUL; TRUE when all fitted.
LRESULT CopyOut(const std::wstring& text, WPARAM capacity, LPARAM buffer) {
    auto* target = reinterpret_cast<wchar_t*>(buffer);
    // A null buffer or a zero capacity writes nothing; without the test for zero, capacity - 1
    // would wrap to a huge count.
    if (!target || capacity == 0)
        return FALSE;
    // With capacity 5 and a text of 7 characters, n is 4: four characters and a NUL are written
    // and the answer is FALSE.
    const size_t n = std::min(text.size(), static_cast<size_t>(capacity) - 1);
    std::copy_n(text.data(), n, target);
    target[n] = L'\0';
    return n == text.size() ? TRUE : FALSE;
}

std::wstring TextAt(LPARAM address) {
    const auto* text = reinterpret_cast<const wchar_t*>(address);
    return text ? std::wstring(text) : std::wstring();
}

} // namespace

// Two half-open ranges: NPPMSG up to NPPMSG + 999, and RUNCOMMAND_USER up to RUNCOMMAND_USER + 99.
bool StandInHost::Impl::IsHostMessage(UINT msg) const {
    return (msg >= NPPMSG && msg < NPPMSG + 1000) || (msg >= RUNCOMMAND_USER && msg < RUNCOMMAND_USER + 100);
}

LRESULT StandInHost::Impl::AnswerHostMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Built before the message is answered, so a request that ends in FALSE is logged too. Text
    // behind a pointer is copied, because the sender may free or reuse it once the call returns.
    HostMessageRecord record{msg, wParam, lParam, L"", FromOtherThread()};
    if (msg == NPPM_SWITCHTOFILE)
        record.text = TextAt(lParam);
    if (msg == NPPM_DMMREGASDCKDLG && lParam)
        record.text = TextAt(reinterpret_cast<LPARAM>(reinterpret_cast<const tTbData*>(lParam)->pszName));
    if (msg == NPPM_MSGTOPLUGIN)
        record.text = TextAt(lParam);
    if (hostLog.size() < logLimit)
        hostLog.push_back(std::move(record));

    switch (msg) {
    case NPPM_GETPLUGINSCONFIGDIR:
        return CopyOut(configDir, wParam, lParam);
    case NPPM_GETCURRENTSCINTILLA:
        if (lParam)
            *reinterpret_cast<int*>(lParam) = currentView == View::Second ? 1 : 0;
        return TRUE;
    case NPPM_GETFULLCURRENTPATH:
        return CopyOut(ActivePath(), wParam, lParam);
    case NPPM_SWITCHTOFILE:
        return Activate(TextAt(lParam)) ? TRUE : FALSE;
    case NPPM_ADDTOOLBARICON: {
        const auto* icons = reinterpret_cast<const toolbarIcons*>(lParam);
        if (!icons)
            return FALSE;
        // Only the first two fields: a host that knows no dark mode.
        AddToolbarButton(static_cast<int>(wParam), icons->hToolbarBmp, icons->hToolbarIcon);
        return TRUE;
    }
    case NPPM_DMMREGASDCKDLG: {
        const auto* data = reinterpret_cast<const tTbData*>(lParam);
        if (!data)
            return FALSE;
        registrations++;
        // This copies the structure alone; the pointers in it still lead to the plug-in's memory.
        registration = *data;
        pane.Dock(data->hClient, TextAt(reinterpret_cast<LPARAM>(data->pszName)), data->hIconTab);
        ShowPane(true);
        return TRUE;
    }
    case NPPM_DMMSHOW:
        // The test for zero keeps a null handle from matching a pane without a client.
        if (lParam && reinterpret_cast<HWND>(lParam) == pane.Client())
            ShowPane(true);
        return TRUE;
    case NPPM_MSGTOPLUGIN: {
        // wParam names the receiving module; this host has one plug-in.
        if (!plugin.Loaded())
            return FALSE;
        // Clears hostDepth for the length of the call, so editor messages the plug-in sends in
        // reply are recorded.
        PluginCall call(*this);
        return plugin.Functions().messageProc(NPPM_MSGTOPLUGIN, wParam, lParam);
    }
    }
    return FALSE;
}

void StandInHost::Impl::AddToolbarButton(int commandId, HBITMAP bitmap, HICON icon) {
    int image = -1;
    if (bitmap) {
        // Kept so that Exit can delete it; the image list holds a copy of the picture.
        toolbarBitmaps.push_back(bitmap);
        image = ImageList_Add(toolbarImages, bitmap, nullptr);
    } else if (icon) {
        image = ImageList_AddIcon(toolbarImages, icon);
    }
    TBBUTTON button{};
    // ImageList_Add gives -1 on failure, and image is also -1 when neither handle came; the button
    // is then added without a picture.
    button.iBitmap = image >= 0 ? image : I_IMAGENONE;
    button.idCommand = commandId;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = BTNS_BUTTON;
    SendMessageW(toolbar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
    toolbarButtons.push_back(commandId);
    Layout();
}

void StandInHost::Impl::ShowPane(bool show) {
    paneVisible = show;
    Layout();
    if (show && pane.Hwnd())
        InvalidateRect(pane.Hwnd(), nullptr, TRUE);
}

void StandInHost::Impl::ClosePane() {
    if (!paneVisible)
        return;
    // The plug-in hears DMN_CLOSE while paneVisible is still true; the hiding comes after.
    // IsWindow covers a client that was destroyed after it was docked.
    if (HWND client = pane.Client(); client && IsWindow(client)) {
        NMHDR header{pane.Hwnd(), 0, DMN_CLOSE};
        PluginCall call(*this);
        SendMessageW(client, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
    }
    ShowPane(false);
}

} // namespace TarvimoTestHost
