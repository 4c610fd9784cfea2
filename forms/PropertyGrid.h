#pragma once

// A read-only property grid: a list view in report mode with the columns
// "Property" and "Value".

#include "forms/MoveProperties.h"

#include <windows.h>

#include <vector>

namespace TarvimoViewForm {

class PropertyGrid {
public:
    bool Create(HWND parent, int controlId);
    HWND Handle() const { return hwnd_; }
    void Detach() { hwnd_ = nullptr; } // the window has been destroyed

    void Show(std::vector<PropertyRow> rows);
    // The value column takes the width that the name column leaves.
    void FitColumns();
    void Clear() { Show({}); }

private:
    HWND hwnd_ = nullptr;
    std::vector<PropertyRow> shown_;
};

} // namespace TarvimoViewForm
