#pragma once

#include <windows.h>
#include <commctrl.h>

namespace TarvimoViewForm {

enum class Glyph { Folder, Disk, Stop, Play, Pause, Previous, Next, Ruler, Tool, Gear, Count };

// 16 x 16 pictures drawn with GDI, one image per Glyph in that order.
// The caller destroys the list.
HIMAGELIST CreateToolStripIcons();

} // namespace TarvimoViewForm
