#pragma once

// The editor caret and the docked view's selection following each other,
// with playback stopping at breakpoint lines, and the part mesh found beside
// the plotted document.
//
// Threads: the view control raises every event on the user-interface thread
// (its playback ticks are posted there), so these handlers and the host's
// notifications run there one at a time.

#include "plugin/HostRecords.h"

#include <cstdint>
#include <string>

// Declared only: the core's headers must come before <windows.h>, whose
// macros clash with names of theirs, and this header is included after it.
namespace TarvimoLib {
class ncView;
struct SelectionChangedEventArgs;
} // namespace TarvimoLib

namespace TarvimoNpp {

// A line stops playback when its marker mask is marker 20 alone.
constexpr int32_t BreakpointMask = 0x100000;

// Every notification other than the toolbar and shutdown ones: the host's
// own and the editing views' alike, as the copied header.
void OnNotification(const SCNotification& notification);

// The view selected a move (a pick, a step, playback) or reset its
// selection: the caret follows, and a breakpoint line passed on the way
// pauses playback there.
void OnViewSelectionChanged(TarvimoLib::ncView* sender, const TarvimoLib::SelectionChangedEventArgs& selection);

// The view finished a load: the active document becomes the plotted one,
// and its part file, when there is one, the view's part.
void OnViewFileLoaded(TarvimoLib::ncView* sender);

// The document's folder and name without its last extension, with ".stl".
std::wstring PartFileOf(const std::wstring& documentPath);

} // namespace TarvimoNpp
