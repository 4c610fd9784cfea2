#pragma once

// The renderer: a child window that draws the toolpath, the tool and the
// parts with OpenGL, picks moves with the mouse and owns the refresh timer.
// Everything here is called on the thread that created the window (the
// user-interface thread), and every event is raised on it.

#include "core/ncCoord.h"
#include "core/ncEvent.h"
#include "core/ncJob.h"
#include "core/ncPart.h"
#include "core/ncTool.h"
#include "view/ncViewOptions.h"

#include <windows.h>

#include <memory>
#include <vector>

namespace Tarvimo::View {

class ncView {
public:
    ncView();
    ~ncView(); // Shutdown
    ncView(const ncView&) = delete;
    ncView& operator=(const ncView&) = delete;

    // Creates the child window (sized to the parent's client area) and its
    // GL context. Without a usable GL context the view still works
    // (selection, picking, events), it just draws nothing. Set Options first:
    // UseOpenGL, UseBufferObjects and DrawOffscreen are read here.
    bool Create(HWND parent);
    HWND Handle() const;
    bool HasDrawing() const; // a GL context exists

    // Stops the timer and waits for it, cancels a build in progress and
    // waits for it, and destroys the window with its GL context. The object
    // stays, so it may be called from one of its own event handlers; after
    // it no window is created, no build or tick runs and no event is raised.
    void Shutdown();

    ncViewOptions Options;

    // --- toolpath ---
    // Drops the toolpath: the drawing holds no move until the next build ends.
    // A build in progress is superseded (its EndLoading is still raised).
    void Clear();
    // Builds the toolpath of a finished job on a background task; EndLoading
    // is raised on the UI thread when done. A newer call supersedes the build
    // of an older one, yet every call still raises its own EndLoading.
    void LoadJobAsync(std::shared_ptr<const ncJob> job);
    bool HoldsMoves() const; // the toolpath of the current job is drawn

    // --- selection and tool ---
    // Selects move id with the tool drawn at `fraction` (0..1) of it. The
    // selection is recorded only when the drawing holds the moves; returns
    // whether it was.
    bool Select(int id, double fraction);
    void ClearSelection(); // no move selected, tool at the home position
    int SelectedId() const;
    double SelectedFraction() const;
    void SetPlayback(bool playing); // draws the played part of the path apart
    void SetHome(const ncCoord& homeXYZ);
    void SetTools(std::vector<ncTool> tools);
    ncCoord ToolPosition() const; // tool tip: at the selection, else at home
    double ToolDiameter() const;  // of the tool drawn

    // --- parts ---
    // Reads the parts' STL files anew and draws them (timer stopped meanwhile).
    void LoadParts(const std::vector<ncPart>& parts);
    void Recenter();                                     // fits toolpath and parts
    std::vector<std::size_t> PartTriangleCounts() const; // per part of the last LoadParts

    // --- refresh timer ---
    // Ticks every Options.EffectiveRefreshTime() ms, timed on a thread of its
    // own; running already, it takes up a changed refresh time.
    void StartTimer();
    void StopTimer();  // stops and waits for the timer thread
    bool TimerRunning() const;

    void Redraw();

    // --- events (UI thread) ---
    ncEvent<int> MoveSelected; // a pick: the move id, or -1 for empty space
    ncEvent<> Refresh;         // one refresh tick
    ncEvent<> EndLoading;      // a LoadJobAsync build has ended

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Tarvimo::View
