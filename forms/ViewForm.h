#pragma once

// The main window: tool strip, view control, property grid, track bar and
// progress bar, with its settings files. A top-level window until a host
// docks it (reparents it as a child window).

#include "control/ncView.h"
#include "forms/ViewFormOptions.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace TarvimoViewForm {

// A tool-strip button as seen from outside the form.
class ToolStripButton {
public:
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    int CommandId() const { return commandId_; }

private:
    friend class ViewForm;
    HWND toolbar_ = nullptr;
    int commandId_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
};

class ViewForm {
public:
    // An empty path means the default file in %APPDATA%\Tarvimo (created
    // when missing). Builds the controls and reads the options; creates no
    // window and loads nothing.
    ViewForm(std::optional<std::vector<std::wstring>> args, std::wstring optionsFilePath, std::wstring dbFilePath);
    virtual ~ViewForm();
    ViewForm(const ViewForm&) = delete;
    ViewForm& operator=(const ViewForm&) = delete;

    // The window, created on the first request: then the control is started,
    // the layout applied and the start-up posted to the UI thread.
    HWND Handle();
    bool HandleCreated() const;

    void LoadFromString(std::wstring_view text);
    void LoadFromFileList(const std::vector<std::wstring>& files);

    virtual void SetSelection(int id);
    virtual void Import_Click();
    virtual void Kill_Click();

    // Writes the options (as when the form closes).
    void SaveOptions();

    TarvimoLib::ncView ncView;
    ToolStripButton Import;

    const ViewFormOptions& FormOptions() const;
    const std::wstring& OptionsFilePath() const;
    const std::wstring& ToolDBFilePath() const;

protected:
    // The window procedure. A subclass that overrides it hands every message
    // on to this one.
    virtual LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    friend struct Impl;
};

} // namespace TarvimoViewForm
