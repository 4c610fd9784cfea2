#pragma once

// The view control: owns the current job, the machine, the tool database and
// the renderer; maps moves to lines; plays the toolpath back.
//
// Threads: every operation is called on the user-interface thread, and every
// event is raised there. Refresh ticks of the renderer's pool-thread timer are
// posted to the control's window, so playback steps, and the SelectionChanged
// they raise, run on the user-interface thread too.
//
// Runs: each LoadFile (UpdateView, UpdateMachine) processes a job of its own
// on a worker thread; a newer run kills an older one, and every run ends in
// its own FileLoaded. Until a run has ended, MoveCount, GetMove,
// GetLineFromId and GotoLine read the last completed job, while the drawing
// holds no move (so GotoId raises SelectionChanged but selects nothing).

#include "core/ncEvent.h"
#include "core/ncJob.h"
#include "core/ncLexer.h"
#include "core/ncMachine.h"
#include "core/ncMove.h"
#include "core/ncTool.h"
#include "view/ncViewOptions.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TarvimoLib {

struct SelectionChangedEventArgs {
    std::int32_t Id = -1;    // index in MoveList, -1 for none
    std::int32_t Line = -1;  // the move's line, -999 for the placeholder move, -1 for none
    SelectionChangedEventArgs(std::int32_t id, std::int32_t line) : Id(id), Line(line) {}
};

class ncView;
using SelectionChangedEventHandler = Tarvimo::ncEvent<ncView*, const SelectionChangedEventArgs&>::Handler;
using EventHandler = Tarvimo::ncEvent<ncView*>::Handler;

class ncView {
public:
    enum class State { EDIT = 0, SIMULATION = 1 };

    ncView();
    ~ncView();
    ncView(const ncView&) = delete;
    ncView& operator=(const ncView&) = delete;

    // Creates the control's child window (not started).
    bool Create(HWND parent);
    HWND Handle() const;

    // Creates the renderer and processes an empty program.
    void Start();
    bool Started() const;
    // Stops the timer and every background run and waits for them. After it
    // nothing of the control runs; it is safe to unload the module. Call it
    // from outside the control's event handlers.
    // Without Shutdown, the destructor kills the runs and leaves them to end
    // by themselves; only the drawing's timer and build are waited for.
    void Shutdown();

    // The view options object shared by every control.
    static Tarvimo::View::ncViewOptions& Options();

    // --- programs and settings ---
    void LoadFile(std::wstring_view text);  // stops playback, clears the drawing, processes in the background
    void UpdateView();                      // processes the current text again
    void UpdateMachine(const Tarvimo::ncMachine& machine);  // new machine, processes the current text again
    void UpdateToolDB(std::vector<Tarvimo::ncTool> tools);  // new tool database, draws again
    void KillFileProcessing();
    bool Processing() const;  // a run is in progress

    const Tarvimo::ncMachine& Machine() const;
    const std::vector<Tarvimo::ncTool>& ToolDB() const;

    // --- selection ---
    int CurrentId() const;
    int CurrentLine() const;
    void GotoLine(int line);
    void GotoId(int id);
    int GetLineFromId(int id) const;
    int MoveCount() const;
    std::optional<Tarvimo::ncMove> GetMove(int id) const;

    // --- playback ---
    void PlaySimulation();
    void PauseSimulation();
    void StopSimulation();
    void Previous();
    void Next();
    State ViewState() const;
    // Playback time (the moves' ProgressTime) runs this many times faster
    // than real time; a value that is not positive means the default.
    static constexpr double DefaultSimulationSpeed = 20.0;
    double SimulationSpeed = DefaultSimulationSpeed;

    // --- parts ---
    void LoadPart(const std::wstring& STLpath, std::optional<Tarvimo::ncColor> color, bool add);
    std::vector<Tarvimo::ncPart> PartList() const;

    // --- lexer ---
    std::vector<Tarvimo::ncColor> GetStylesColor(Tarvimo::ncColor backgroundColor) const;
    std::vector<Tarvimo::ncColor> GetStylesColor() const;
    std::vector<Tarvimo::ncLexer::StyleRow> GetLineStyleTable(std::wstring_view line) const;

    // --- events ---
    Tarvimo::ncEvent<ncView*, const SelectionChangedEventArgs&> SelectionChanged;
    Tarvimo::ncEvent<ncView*> FileLoaded;
    Tarvimo::ncEvent<ncView*, int> ProgressChanged;  // percent of the run in progress

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace TarvimoLib
