/*
 * Keeps a copy of the last rows next to a list view and uses it to send the control only the
 * differences. Show and FitColumns do nothing while there is no window, so Create has to succeed
 * first. Each update ends by replacing the copy, which then decides whether the next one rebuilds
 * the items or just rewrites values.
 */
#include "forms/PropertyGrid.h"

#include <commctrl.h>

#include <algorithm>

namespace TarvimoViewForm {

bool PropertyGrid::Create(HWND parent, int controlId) {
    // For a child window the menu argument carries the control id, hence the cast.
    hwnd_ = CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER, 0, 0,
        100, 100, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)), GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_)
        return false;
    SendMessageW(hwnd_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    const wchar_t* titles[] = {L"Property", L"Value"};
    const int widths[] = {90, 130};
    for (int i = 0; i < 2; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = const_cast<wchar_t*>(titles[i]);
        column.cx = widths[i];
        column.iSubItem = i;
        SendMessageW(hwnd_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    return true;
}

void PropertyGrid::FitColumns() {
    // On the last column this width setting fills the rest of the control: with a name column of
    // 90 in a client width of 300, about 210.
    if (hwnd_)
        SendMessageW(hwnd_, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
}

void PropertyGrid::Show(std::vector<PropertyRow> rows) {
    // Playback shows a move at every tick, mostly the same one again:
    // rewrite and repaint only what changed.
    if (!hwnd_ || rows == shown_)
        return;
    // The size test must come first: std::equal reads as many elements of shown_ as rows has, and
    // would run past a shorter list.
    const bool sameNames = rows.size() == shown_.size() &&
                           std::equal(rows.begin(), rows.end(), shown_.begin(),
                                      [](const PropertyRow& a, const PropertyRow& b) { return a.first == b.first; });
    // Painting stays off during the changes to avoid flicker; every path from here must reach the
    // call that turns it on again.
    SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    if (!sameNames) {
        SendMessageW(hwnd_, LVM_DELETEALLITEMS, 0, 0);
        for (size_t i = 0; i < rows.size(); ++i) {
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(i);
            item.pszText = const_cast<wchar_t*>(rows[i].first.c_str());
            SendMessageW(hwnd_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        // shown_[i] is read only when the names match, which also guarantees equal lengths. After
        // a rebuild every value is written, since the new items have none.
        if (sameNames && rows[i].second == shown_[i].second)
            continue;
        LVITEMW item{};
        item.iSubItem = 1;
        item.pszText = const_cast<wchar_t*>(rows[i].second.c_str());
        SendMessageW(hwnd_, LVM_SETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
    }
    // The old rows are needed until the loop ends, so the copy is replaced only now.
    shown_ = std::move(rows);
    SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

} // namespace TarvimoViewForm
