#pragma once

// The settings of the main window, kept in ViewFormOptions.xml: an element
// per field under the root ViewFormOptions, the fields of the drawing options
// (RefreshTime, BackColor, ..., PartColor) among them, not nested.

#include "view/ncViewOptions.h"

#include <string>

namespace TarvimoViewForm {

struct ViewFormOptions {
    enum class MachineChoice { Default = 0, Custom = 1 };

    // The drawing: refresh time and colours, PartColor among them.
    Tarvimo::View::ncViewOptions View;

    // Layout: the side panel (property grid) at the right of the view.
    int SidePanelWidth = 280;
    bool SidePanelVisible = true;

    MachineChoice Machine = MachineChoice::Default;
    std::wstring CustomMachineFile; // used when Machine is Custom and the file exists

    static constexpr int MinSidePanelWidth = 80;
};

namespace Xml {
enum class LoadResult;
}

// Missing or unreadable file: the defaults (fields that could not be read
// keep their defaults and the result says Damaged).
Xml::LoadResult ReadOptions(const std::wstring& path, ViewFormOptions& options);
bool WriteOptions(const std::wstring& path, const ViewFormOptions& options);

} // namespace TarvimoViewForm
