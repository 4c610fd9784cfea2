#pragma once

// The plug-in's static state and the work behind the six exported functions.

#include "plugin/Host.h"
#include "plugin/HostRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace TarvimoNpp {

class NppViewForm;

// One record for the whole library. It takes its initial values when the
// library is loaded (the two bitmaps at the host's first call), nothing
// resets it and nothing of it is released at shutdown: the docked window
// lives until the library is unloaded.
struct Main {
    static constexpr std::wstring_view PluginName = L"Tarvimo";

    // Created by the first "Plot/Refresh", then kept. Never destroyed, not
    // even when the library is unloaded: a destructor run under the loader
    // lock must not tear down windows and rendering contexts.
    static std::unique_ptr<NppViewForm>& viewForm;

    // Two separate loads of the bitmap resource "icon": the toolbar
    // button's picture and the one the tab icon is drawn from.
    static HBITMAP tbBmp;
    static HBITMAP tbBmp_tbTab;
    static HICON tbIcon;

    static bool fileActive;
    static std::wstring currentFile;
    static int32_t Id0;

    // Asks the host for its plug-in configuration folder, creates it when
    // missing, and registers command 0.
    static void CommandMenuInit();
    // Adds the toolbar button for command 0 with a copy of tbBmp.
    static void SetToolBarIcon();
    // Runs at the shutdown notification, before the name buffer goes.
    static void PluginCleanUp();
    // A text from another plug-in; none when the sender gave a null address.
    static void OnMsg(std::optional<std::wstring_view> msg);
};

// The host handles given to setInfo; zero until then.
extern NppData nppData;

inline Host TheHost() {
    return Host(nppData._nppHandle);
}

// The menu text of command 0.
constexpr std::wstring_view PlotCommandName = L"Plot/Refresh";

// The work of the exported functions. Each runs inside a barrier that stops
// every failure (see Exports.cpp).
namespace EntryPoints {
void Load();
void SetInfo(const NppData& data);
const wchar_t* GetName();
FuncItem* GetFuncsArray(int* count);
void BeNotified(const SCNotification* notification);
LRESULT MessageProc(UINT message, WPARAM wParam, LPARAM lParam);
} // namespace EntryPoints

} // namespace TarvimoNpp
