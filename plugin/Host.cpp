#include "plugin/Host.h"

#include "plugin/HostMessages.h"

#include <cwchar>
#include <vector>

namespace TarvimoNpp {

namespace {

// Room for the longest path Windows knows, and its NUL.
constexpr size_t LongestPathBuffer = 32768;

// The path a host left in a buffer of `capacity` characters, or empty when it
// may have been cut short: a cut path names another file or folder. A text
// that fills the buffer to its last character is whole only when the host
// answered that it fitted; one without a NUL never is.
std::wstring PathIn(const wchar_t* buffer, size_t capacity, LRESULT answer) {
    const size_t n = wcsnlen(buffer, capacity);
    if (n == capacity || (n + 1 == capacity && answer == FALSE))
        return std::wstring();
    return std::wstring(buffer, n);
}

} // namespace

LRESULT Host::Send(UINT msg, WPARAM wParam, LPARAM lParam) const {
    return SendMessageW(npp_, msg, wParam, lParam);
}

std::wstring Host::GetPluginsConfigDir() const {
    wchar_t buffer[MAX_PATH_LENGTH] = {};
    const LRESULT answer = Send(NPPM_GETPLUGINSCONFIGDIR, MAX_PATH_LENGTH, reinterpret_cast<LPARAM>(buffer));
    return PathIn(buffer, MAX_PATH_LENGTH, answer);
}

int Host::GetCurrentScintilla() const {
    int which = 0;
    Send(NPPM_GETCURRENTSCINTILLA, 0, reinterpret_cast<LPARAM>(&which));
    return which;
}

std::wstring Host::GetFullCurrentPath() const {
    // Asked at every caret move: one buffer, kept (the host calls on one thread).
    static std::vector<wchar_t> buffer(LongestPathBuffer, L'\0');
    buffer.front() = L'\0';
    buffer.back() = L'\0';
    const LRESULT answer = Send(NPPM_GETFULLCURRENTPATH, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    return PathIn(buffer.data(), buffer.size(), answer);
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
