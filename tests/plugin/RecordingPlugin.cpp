// A plug-in of the tests' own that records how the stand-in host calls it,
// so that the host's order of calls and its command routes can be checked
// without the real plug-in's effects.

#include "plugin/Exports.h"
#include "plugin/HostMessages.h"

#include <string>

using namespace TarvimoNpp;

namespace {

NppData handles;
FuncItem items[1];
std::string calls;

void Record(const std::string& call) {
    if (!calls.empty())
        calls += ' ';
    calls += call;
}

void Command() {
    Record("command");
}

} // namespace

extern "C" {

BOOL isUnicode() {
    Record("isUnicode");
    return TRUE;
}

void setInfo(NppData data) {
    Record("setInfo");
    handles = data;
    wcscpy(items[0]._itemName, L"Record");
    items[0]._pFunc = &Command;
}

const wchar_t* getName() {
    Record("getName");
    return L"RecordingPlugin";
}

FuncItem* getFuncsArray(int* count) {
    Record("getFuncsArray");
    *count = 1;
    return items;
}

void beNotified(SCNotification* notification) {
    const UINT code = notification->nmhdr.code;
    if (code < NPPN_FIRST || code > NPPN_FIRST + 100)
        return; // the editors' and the controls' own
    Record("beNotified:" + std::to_string(code));
    if (code == NPPN_TBMODIFICATION) {
        Record("id:" + std::to_string(items[0]._cmdID));
        toolbarIcons icons{};
        icons.hToolbarBmp = CreateBitmap(16, 16, 1, 32, nullptr);
        SendMessageW(handles._nppHandle, NPPM_ADDTOOLBARICON, static_cast<WPARAM>(items[0]._cmdID),
                     reinterpret_cast<LPARAM>(&icons));
    }
}

LRESULT messageProc(UINT message, WPARAM, LPARAM lParam) {
    std::string text;
    if (message == NPPM_MSGTOPLUGIN && lParam) {
        for (const wchar_t* p = reinterpret_cast<const wchar_t*>(lParam); *p; p++)
            text += static_cast<char>(*p);
    }
    Record("messageProc:" + std::to_string(message) + ":" + text);
    return 7;
}

// The tests' window into the record.
const char* recordedCalls() {
    return calls.c_str();
}

} // extern "C"
