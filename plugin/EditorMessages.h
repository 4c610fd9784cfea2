#pragma once

// Messages of the editing component (Scintilla) that the plug-in sends, and
// the notification it acts on. Values are the component's published ones.

#include <windows.h>

namespace TarvimoNpp {

constexpr UINT SCI_CLEARDOCUMENTSTYLE = 2005;
constexpr UINT SCI_GETLENGTH = 2006;
constexpr UINT SCI_GETCURRENTPOS = 2008;
constexpr UINT SCI_GOTOPOS = 2025;
constexpr UINT SCI_STARTSTYLING = 2032;
constexpr UINT SCI_SETSTYLING = 2033;
constexpr UINT SCI_MARKERGET = 2046;
constexpr UINT SCI_STYLESETFORE = 2051;
constexpr UINT SCI_STYLESETBOLD = 2053;
constexpr UINT SCI_GETFIRSTVISIBLELINE = 2152;
constexpr UINT SCI_GETLINE = 2153;
constexpr UINT SCI_LINEFROMPOSITION = 2166;
constexpr UINT SCI_POSITIONFROMLINE = 2167;
constexpr UINT SCI_GETTEXT = 2182;
constexpr UINT SCI_DOCLINEFROMVISIBLE = 2221;
constexpr UINT SCI_LINELENGTH = 2350;
constexpr UINT SCI_LINESONSCREEN = 2370;
constexpr UINT SCI_STYLEGETBACK = 2482;
constexpr UINT SCI_GETLEXER = 4002;

// Notification (NMHDR code) sent when the caret, selection or scroll changed.
constexpr UINT SCN_UPDATEUI = 2007;

// SCI_GETLEXER's answer for a document without a language.
constexpr int SCLEX_NULL = 1;

// The editor's highest style number.
constexpr int STYLE_MAX = 255;

} // namespace TarvimoNpp
