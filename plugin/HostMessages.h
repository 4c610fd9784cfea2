#pragma once

// Messages and notifications of the host editor that the plug-in and the
// stand-in host exchange, with the docking manager's codes and flags.

#include <windows.h>

namespace TarvimoNpp {

constexpr UINT NPPMSG = WM_USER + 1000;          // 2024
constexpr UINT RUNCOMMAND_USER = WM_USER + 3000; // 4024

// Sent by the plug-in to the host window.
constexpr UINT NPPM_GETCURRENTSCINTILLA = NPPMSG + 4;         // 2028: wParam 0, lParam int* (0 main, 1 second)
constexpr UINT NPPM_DMMSHOW = NPPMSG + 30;                    // 2054: wParam 0, lParam docked window
constexpr UINT NPPM_DMMREGASDCKDLG = NPPMSG + 33;             // 2057: wParam 0, lParam tTbData*
constexpr UINT NPPM_SWITCHTOFILE = NPPMSG + 37;               // 2061: wParam 0, lParam full path
constexpr UINT NPPM_ADDTOOLBARICON = NPPMSG + 41;             // 2065: wParam command id, lParam toolbarIcons*
constexpr UINT NPPM_GETPLUGINSCONFIGDIR = NPPMSG + 46;        // 2070: wParam buffer length, lParam buffer
constexpr UINT NPPM_MSGTOPLUGIN = NPPMSG + 47;                // 2071: wParam destination module, lParam text
constexpr UINT NPPM_GETFULLCURRENTPATH = RUNCOMMAND_USER + 1; // 4025: wParam buffer length, lParam buffer

// Buffer length the plug-in gives with NPPM_GETPLUGINSCONFIGDIR.
constexpr int MAX_PATH_LENGTH = 260;

// Notifications the host sends to beNotified (NMHDR code).
constexpr UINT NPPN_FIRST = 1000;
constexpr UINT NPPN_READY = NPPN_FIRST + 1;            // 1001
constexpr UINT NPPN_TBMODIFICATION = NPPN_FIRST + 2;   // 1002
constexpr UINT NPPN_FILEBEFORECLOSE = NPPN_FIRST + 3;  // 1003
constexpr UINT NPPN_FILEOPENED = NPPN_FIRST + 4;       // 1004
constexpr UINT NPPN_FILECLOSED = NPPN_FIRST + 5;       // 1005
constexpr UINT NPPN_FILEBEFOREOPEN = NPPN_FIRST + 6;   // 1006
constexpr UINT NPPN_SHUTDOWN = NPPN_FIRST + 9;         // 1009
constexpr UINT NPPN_BUFFERACTIVATED = NPPN_FIRST + 10; // 1010
constexpr UINT NPPN_BEFORESHUTDOWN = NPPN_FIRST + 19;  // 1019

// The docking manager's notification to a docked window, as WM_NOTIFY.
constexpr UINT DMN_FIRST = 1050;
constexpr UINT DMN_CLOSE = DMN_FIRST + 1; // 1051

// tTbData::uMask flags.
constexpr UINT DWS_ICONTAB = 0x00000001;
constexpr UINT DWS_ICONBAR = 0x00000002;
constexpr UINT DWS_ADDINFO = 0x00000004;
constexpr UINT DWS_DF_CONT_LEFT = 0x00000000;
constexpr UINT DWS_DF_CONT_RIGHT = 0x10000000;
constexpr UINT DWS_DF_CONT_TOP = 0x20000000;
constexpr UINT DWS_DF_CONT_BOTTOM = 0x30000000;
constexpr UINT DWS_DF_FLOATING = 0x80000000;

} // namespace TarvimoNpp
