#include "plugin/Host.h"

#include "plugin/HostMessages.h"

namespace TarvimoNpp {

namespace {

// A path buffer that is cut to its length whatever the host left in it.
std::wstring TextOf(const wchar_t* buffer, size_t capacity) {
    size_t n = 0;
    while (n < capacity && buffer[n] != L'\0')
        n++;
    return std::wstring(buffer, n);
}

} // namespace

LRESULT Host::Send(UINT msg, WPARAM wParam, LPARAM lParam) const {
    return SendMessageW(npp_, msg, wParam, lParam);
}

std::wstring Host::GetPluginsConfigDir() const {
    wchar_t buffer[MAX_PATH_LENGTH] = {};
    Send(NPPM_GETPLUGINSCONFIGDIR, MAX_PATH_LENGTH, reinterpret_cast<LPARAM>(buffer));
    return TextOf(buffer, MAX_PATH_LENGTH);
}

int Host::GetCurrentScintilla() const {
    int which = 0;
    Send(NPPM_GETCURRENTSCINTILLA, 0, reinterpret_cast<LPARAM>(&which));
    return which;
}

std::wstring Host::GetFullCurrentPath() const {
    wchar_t buffer[MAX_PATH_LENGTH] = {};
    Send(NPPM_GETFULLCURRENTPATH, MAX_PATH_LENGTH, reinterpret_cast<LPARAM>(buffer));
    return TextOf(buffer, MAX_PATH_LENGTH);
}

LRESULT Host::SwitchToFile(const std::wstring& path) const {
    return Send(NPPM_SWITCHTOFILE, 0, reinterpret_cast<LPARAM>(path.c_str()));
}

LRESULT Host::AddToolbarIcon(int commandId, toolbarIcons* icons) const {
    return Send(NPPM_ADDTOOLBARICON, static_cast<WPARAM>(commandId), reinterpret_cast<LPARAM>(icons));
}

LRESULT Host::DmmRegAsDckDlg(tTbData* data) const {
    return Send(NPPM_DMMREGASDCKDLG, 0, reinterpret_cast<LPARAM>(data));
}

LRESULT Host::DmmShow(HWND docked) const {
    return Send(NPPM_DMMSHOW, 0, reinterpret_cast<LPARAM>(docked));
}

} // namespace TarvimoNpp
