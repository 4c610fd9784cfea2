#pragma once

// The main window: tool strip, view control, property grid, track bar and
// progress bar, with its settings files. A top-level window until a host
// docks it (reparents it as a child window).

#include "control/ncView.h"
#include "forms/ViewFormOptions.h"

#include <windows.h>

#include <memory>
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
    // the layout applied and the start-up posted to the UI thread. Once the
    // window has been destroyed no new one is made (null).
    HWND Handle();
    bool HandleCreated() const;

    void LoadFromString(std::wstring_view text);
    void LoadFromFileList(const std::vector<std::wstring>& files);
    // What Import does with the file chosen in its dialog.
    void ImportFile(const std::wstring& path);

    virtual void SetSelection(int id);
    virtual void Import_Click();
    virtual void Kill_Click();

    // Writes the options (as when the form closes).
    void SaveOptions();

    TarvimoLib::ncView ncView;
    // The tool strip, in its order. Export, Measure, ToolDB and Options are
    // disabled: their editors and exporters are not part of this form yet.
    ToolStripButton Import;
    ToolStripButton Export;
    ToolStripButton Kill;
    ToolStripButton Play;
    ToolStripButton Pause;
    ToolStripButton Previous;
    ToolStripButton Next;
    ToolStripButton Measure;
    ToolStripButton ToolDB;
    ToolStripButton Options;

    const ViewFormOptions& FormOptions() const;
    const std::wstring& OptionsFilePath() const;
    const std::wstring& ToolDBFilePath() const;

    // The parts of the window (null until it exists), and the status line,
    // which tells of files that could not be read.
    HWND ToolStripHandle() const;
    HWND PropertyGridHandle() const;
    HWND TrackBarHandle() const;
    HWND ProgressBarHandle() const;
    const std::wstring& StatusText() const;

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
