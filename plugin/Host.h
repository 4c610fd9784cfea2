#pragma once

// The host editor's messages as typed calls. Every message is a blocking
// send to the host window; answers are handed back as they come.

#include "plugin/HostRecords.h"

#include <string>

namespace TarvimoNpp {

class Host {
public:
    explicit Host(HWND nppHandle) : npp_(nppHandle) {}

    HWND Handle() const { return npp_; }

    // NPPM_GETPLUGINSCONFIGDIR with a 260-character buffer: the text up to
    // the first NUL. Empty when the host wrote nothing, and when the folder's
    // path did not fit the buffer whole.
    std::wstring GetPluginsConfigDir() const;

    // NPPM_GETCURRENTSCINTILLA: 1 for the second view, 0 (or what the host
    // wrote) otherwise.
    int GetCurrentScintilla() const;

    // NPPM_GETFULLCURRENTPATH with room for the longest path Windows knows;
    // empty when the host wrote nothing or the path did not fit whole.
    std::wstring GetFullCurrentPath() const;

    // NPPM_SWITCHTOFILE: the host's answer (nonzero when the document is open).
    LRESULT SwitchToFile(const std::wstring& path) const;

    // NPPM_ADDTOOLBARICON for a command id; the host copies the record.
    LRESULT AddToolbarIcon(int commandId, toolbarIcons* icons) const;

    // NPPM_DMMREGASDCKDLG: the host keeps the record's address.
    LRESULT DmmRegAsDckDlg(tTbData* data) const;

    // NPPM_DMMSHOW for a registered docked window.
    LRESULT DmmShow(HWND docked) const;

private:
    LRESULT Send(UINT msg, WPARAM wParam, LPARAM lParam) const;

    HWND npp_;
};

} // namespace TarvimoNpp
