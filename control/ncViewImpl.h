#pragma once

// The inside of the view control: its window, the current job, the runs in
// progress, the selection and the playback state machine. Everything here
// runs on the user-interface thread.

#include "control/ncJobRun.h"
#include "control/ncView.h"
#include "view/WindowBase.h"
#include "view/ncView.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace TarvimoLib {

struct ncView::Impl : Tarvimo::View::WindowBase<ncView::Impl> {
    explicit Impl(ncView& owner);
    ~Impl() override;

    bool Create(HWND parent);
    void Start();
    void Shutdown();

    // programs and settings
    void LoadText(std::shared_ptr<const std::u16string> text);
    void UpdateMachine(const Tarvimo::ncMachine& machine);
    void UpdateToolDB(std::vector<Tarvimo::ncTool> tools);
    void KillFileProcessing();
    bool Processing() const;

    // selection
    const std::vector<Tarvimo::ncMove>& Moves() const;
    int CurrentId() const;
    int LineOf(int id) const;
    void GotoId(int id);
    void GotoLine(int line);

    // playback
    void PlaySimulation();
    void PauseSimulation();
    void StopSimulation();
    void Step(int direction);

    // parts
    void LoadPart(const std::wstring& path, std::optional<Tarvimo::ncColor> color, bool add);

    ncView& owner;
    std::unique_ptr<Tarvimo::View::ncView> renderer;
    bool started = false;
    bool shutDown = false;
    State state = State::EDIT;

    Tarvimo::ncMachine machine;
    std::vector<Tarvimo::ncTool> tools;
    std::vector<Tarvimo::ncPart> parts;       // carried over to every new job
    std::shared_ptr<const std::u16string> text;  // the program as last given
    std::shared_ptr<const Tarvimo::ncJob> job;   // the last completed run's job

    std::vector<std::unique_ptr<ncJobRun>> runs;  // started, their end not yet handled
    unsigned lastSeq = 0;
    int lastPercent = -1;

    // playback
    double playTime = 0.0;  // seconds on the ProgressTime axis
    std::chrono::steady_clock::time_point lastTick;
    bool ticking = false;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnWindowGone() override;

private:
    void StartRun();
    void OnRunDone(unsigned seq);
    void OnRunProgress(unsigned seq, int percent);
    void OnDrawingEnded();
    void OnTick();
    void OnPick(int id);
    void EndPlayback();
    void RaiseSelection(int id, int line);
    void RaiseFileLoadedAndReset();
    void ApplyOptions();
    double Speed() const;
};

} // namespace TarvimoLib
