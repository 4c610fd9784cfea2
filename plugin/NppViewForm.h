#pragma once

// The main window as the plug-in docks it: a ViewForm that tells when the
// host's docking manager closes it.

#include "core/ncEvent.h"
#include "forms/ViewForm.h"

#include <optional>
#include <string>
#include <vector>

namespace TarvimoNpp {

class NppViewForm : public TarvimoViewForm::ViewForm {
public:
    // The form's default settings files apply (empty paths).
    explicit NppViewForm(std::optional<std::vector<std::wstring>> args);

    // Raised when the docking manager closes the docked window (DMN_CLOSE).
    Tarvimo::ncEvent<NppViewForm*> CloseClick;

protected:
    LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
};

} // namespace TarvimoNpp
