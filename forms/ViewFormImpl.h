#pragma once

// The inside of ViewForm, shared by its source files.

// ViewForm.h first: the core headers must come before <windows.h>, whose
// macros (TRANSPARENT) clash with names of theirs.
#include "forms/ViewForm.h"

#include "forms/PropertyGrid.h"
#include "forms/ToolStrip.h"
#include "view/WindowBase.h"


namespace TarvimoViewForm {

// Private messages of the form's window, registered so that no host message
// can be mistaken for one.
struct FormMessages {
    UINT Startup;    // the start-up, posted when the window is made
    UINT FileLoaded; // wParam: the number of moves of the run that ended
    UINT Selection;  // wParam: the move id (as a signed int)
    UINT Progress;   // wParam: percent
    static const FormMessages& Get();
};

struct ViewForm::Impl : Tarvimo::View::WindowBase<ViewForm::Impl> {
    explicit Impl(ViewForm& form) : owner(form) {}

    ViewForm& owner;
    std::optional<std::vector<std::wstring>> args; // kept for the start-up
    std::wstring optionsPath;
    std::wstring toolDbPath;
    ViewFormOptions options;
    bool optionsDamaged = false; // the options file was there but not readable
    std::wstring status;

    bool windowRequested = false; // Handle() has made (or tried to make) the window
    bool startupDone = false;
    bool inStartup = false;

    ToolStrip toolStrip;
    PropertyGrid grid;
    HWND trackBar = nullptr;
    HWND progressBar = nullptr;
    HWND statusLine = nullptr;
    bool progressMarquee = false;
    int lastPercent = 0;          // of the run in progress, from the control
    bool draggingSplitter = false;

    Tarvimo::ncEvent<TarvimoLib::ncView*, const TarvimoLib::SelectionChangedEventArgs&>::Token selectionToken = 0;
    Tarvimo::ncEvent<TarvimoLib::ncView*>::Token fileLoadedToken = 0;
    Tarvimo::ncEvent<TarvimoLib::ncView*, int>::Token progressToken = 0;

    HWND Create();
    void CreateParts(HWND hwnd);
    void Layout();
    RECT SplitterRect() const;
    void SetStatus(std::wstring text);
    void SetProgressMarquee(bool marquee);
    void SetProgress(int percent);

    void RunStartup();
    void OnFileLoadedWork(int moveCount);
    void OnSelectionWork(int id);
    void OnTrackBarScroll();
    void OnCommand(int id);
    LRESULT OnNotify(const NMHDR* header);
    bool OnSplitterMouse(UINT msg, LPARAM lParam);
    void OnDropFiles(HDROP drop);
    void OnDestroy();

    ToolStripButton* Buttons[ToolStrip::ButtonCount] = {};

    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        return owner.WndProc(Hwnd(), msg, wParam, lParam);
    }
    void OnWindowGone() override {
        toolStrip.Detach();
        grid.Detach();
        trackBar = progressBar = statusLine = nullptr;
    }
    using WindowBase::CreateWindowOf;
};

} // namespace TarvimoViewForm
