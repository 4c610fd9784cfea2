#pragma once

// The records that pass between the host editor and a plug-in, as the host's
// plug-in interface publishes them. Written from that interface's documented
// layout; the field names are the host's.

#include <windows.h>

namespace TarvimoNpp {

// The host's window and its two editing views, given to setInfo.
struct NppData {
    HWND _nppHandle = nullptr;
    HWND _scintillaMainHandle = nullptr;
    HWND _scintillaSecondHandle = nullptr;
};

struct ShortcutKey {
    bool _isCtrl = false;
    bool _isAlt = false;
    bool _isShift = false;
    unsigned char _key = 0;
};

constexpr int menuItemSize = 64;

// One command of the plug-in's menu. The host keeps the address of the table
// and writes the menu command id it assigns into _cmdID.
struct FuncItem {
    wchar_t _itemName[menuItemSize] = {};
    void (*_pFunc)() = nullptr;
    int _cmdID = 0;
    bool _init2Check = false;
    ShortcutKey* _pShKey = nullptr;
};

// The pictures of a toolbar button. A host that knows no dark mode reads the
// first two fields only.
struct toolbarIcons {
    HBITMAP hToolbarBmp = nullptr;
    HICON hToolbarIcon = nullptr;
    HICON hToolbarIconDarkMode = nullptr;
};

// Registration of a dockable window with the host's docking manager.
struct tTbData {
    HWND hClient = nullptr;
    const wchar_t* pszName = nullptr;
    int dlgID = 0;
    UINT uMask = 0;
    HICON hIconTab = nullptr;
    const wchar_t* pszAddInfo = nullptr;
    RECT rcFloat = {};
    int iPrevCont = 0;
    const wchar_t* pszModuleName = nullptr;
};
using NppTbData = tTbData;

// A notification handed to beNotified. Senders differ in what follows the
// header (the editor's records are large, the host's own are a bare header),
// so only the header is declared and read.
struct SCNotification {
    NMHDR nmhdr = {};
};

} // namespace TarvimoNpp
