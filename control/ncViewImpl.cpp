#include "control/ncViewImpl.h"

#include "control/ncPlayback.h"

#include <algorithm>
#include <cmath>

namespace TarvimoLib {

namespace {

constexpr wchar_t kClassName[] = L"TarvimoNcViewControl";
constexpr UINT kMsgRunDone = WM_APP + 0x31;      // wParam: run seq
constexpr UINT kMsgRunProgress = WM_APP + 0x32;  // wParam: run seq, lParam: percent

const std::vector<Tarvimo::ncMove> kNoMoves;

// Leaves a flag set for the length of a scope.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

} // namespace

ncView::Impl::Impl(ncView& owner_) : owner(owner_), machine(Tarvimo::ncMachine::Default()),
                                      text(std::make_shared<const std::u16string>()) {}

ncView::Impl::~Impl() {
    // Runs still going are killed and left to end on their own (Shutdown is
    // where they are waited for); the drawing's own destructor stops its
    // timer and build and waits for them.
    runs.clear();
    renderer.reset();
    if (HWND hwnd = Hwnd()) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);  // no message reaches a dead object
        if (GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId())
            DestroyWindow(hwnd);
    }
}

bool ncView::Impl::Create(HWND parent) {
    if (Hwnd())
        return true;
    if (shutDown)
        return false;
    RECT rc{};
    if (parent)
        GetClientRect(parent, &rc);
    return CreateWindowOf(kClassName, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, parent, 0, 0,
                          rc.right - rc.left, rc.bottom - rc.top) != nullptr;
}

void ncView::Impl::Start() {
    if (started || shutDown || !Hwnd())
        return;
    renderer = std::make_unique<Tarvimo::View::ncView>();
    renderer->Options = ncView::Options();
    renderer->Create(Hwnd());
    RECT rc{};
    GetClientRect(Hwnd(), &rc);
    if (HWND view = renderer->Handle())
        MoveWindow(view, 0, 0, rc.right, rc.bottom, TRUE);
    renderer->MoveSelected.Add([this](int id) { OnPick(id); });
    renderer->Refresh.Add([this]() { OnTick(); });
    renderer->EndLoading.Add([this]() { OnDrawingEnded(); });
    renderer->SetHome(machine.Definition.HomePosXYZ);
    renderer->SetTools(tools);
    started = true;

    // The empty program is processed at once, here; only its drawing runs
    // in the background.
    auto empty = std::make_shared<Tarvimo::ncJob>(std::u16string(), machine, tools);
    empty->PartList = parts;
    empty->Process();
    job = empty;
    renderer->LoadJobAsync(job);
    renderer->StartTimer();
}

void ncView::Impl::Shutdown() {
    if (shutDown)
        return;
    shutDown = true;
    started = false;
    state = State::EDIT;
    for (auto& run : runs)
        run->Kill();
    for (auto& run : runs)
        run->Join();
    runs.clear();
    // Stops the timer and a build in progress and waits for them; the
    // object stays, so that this may run inside the renderer's own events.
    if (renderer)
        renderer->Shutdown();
    // What the runs posted before they ended finds the control stopped.
}

// ---------------------------------------------------------------------------
// Programs and settings
// ---------------------------------------------------------------------------

void ncView::Impl::LoadText(std::shared_ptr<const std::u16string> newText) {
    if (!started)
        return;
    if (state == State::SIMULATION)
        StopSimulation();
    if (!started)  // a handler shut the control down
        return;
    text = std::move(newText);
    renderer->Clear();
    StartRun();
}

void ncView::Impl::StartRun() {
    for (auto& run : runs)
        run->Kill();  // superseded; each still ends in its own FileLoaded
    ncJobRun::Request request{text, machine, tools, parts};
    runs.push_back(std::make_unique<ncJobRun>(++lastSeq, Hwnd(), kMsgRunDone, kMsgRunProgress, std::move(request)));
    lastPercent = -1;
}

void ncView::Impl::UpdateMachine(const Tarvimo::ncMachine& newMachine) {
    machine = newMachine;
    if (!started)
        return;
    renderer->SetHome(machine.Definition.HomePosXYZ);
    LoadText(text);
}

void ncView::Impl::UpdateToolDB(std::vector<Tarvimo::ncTool> newTools) {
    tools = std::move(newTools);
    if (!started)
        return;
    renderer->SetTools(tools);
    if (Processing()) {
        // The job in progress was made with the old tools: make it again.
        LoadText(text);
        return;
    }
    if (state == State::SIMULATION)
        StopSimulation();
    if (!started)
        return;
    ApplyOptions();
    renderer->LoadJobAsync(job);
}

void ncView::Impl::KillFileProcessing() {
    for (auto& run : runs)
        run->Kill();
}

bool ncView::Impl::Processing() const {
    return !runs.empty() && runs.back()->Seq() == lastSeq;
}

void ncView::Impl::OnRunProgress(unsigned seq, int percent) {
    if (!started || seq != lastSeq || percent == lastPercent)
        return;
    lastPercent = percent;
    owner.ProgressChanged.Raise(&owner, percent);
}

void ncView::Impl::OnRunDone(unsigned seq) {
    if (!started)
        return;
    auto it = std::find_if(runs.begin(), runs.end(), [seq](const auto& run) { return run->Seq() == seq; });
    if (it == runs.end())
        return;
    std::unique_ptr<ncJobRun> run = std::move(*it);
    runs.erase(it);
    run->Join();  // the worker has posted its end and is returning
    if (seq != lastSeq) {
        // Superseded by a newer run: never shown, yet it ends in its own FileLoaded.
        RaiseFileLoadedAndReset();
        return;
    }
    std::shared_ptr<Tarvimo::ncJob> result = run->Result();
    if (!result) {
        try {
            result = std::make_shared<Tarvimo::ncJob>(std::u16string(), machine, tools);
            result->Process();
        } catch (...) {
            RaiseFileLoadedAndReset();
            return;
        }
    }
    job = std::move(result);
    if (lastPercent >= 0 && lastPercent < 100)
        OnRunProgress(seq, 100);
    ApplyOptions();
    renderer->LoadJobAsync(job);  // its EndLoading raises FileLoaded
}

void ncView::Impl::OnDrawingEnded() {
    if (!started)
        return;
    RaiseFileLoadedAndReset();
}

void ncView::Impl::RaiseFileLoadedAndReset() {
    try {
        owner.FileLoaded.Raise(&owner);
    } catch (...) {
        // A failing handler must not keep the reset from happening.
    }
    if (!started)
        return;
    EndPlayback();
    renderer->ClearSelection();
    try {
        RaiseSelection(-1, -1);
    } catch (...) {
        // Likewise: the view is re-centred all the same.
    }
    if (started)
        renderer->Recenter();
}

void ncView::Impl::ApplyOptions() {
    renderer->Options = ncView::Options();
    if (renderer->TimerRunning())
        renderer->StartTimer(); // takes up a new refresh time
}

// ---------------------------------------------------------------------------
// Selection
// ---------------------------------------------------------------------------

const std::vector<Tarvimo::ncMove>& ncView::Impl::Moves() const {
    return job ? job->MoveList : kNoMoves;
}

int ncView::Impl::CurrentId() const {
    if (!started)
        return -1;
    const int id = renderer->SelectedId();
    return id >= 0 && id < static_cast<int>(Moves().size()) ? id : -1;
}

int ncView::Impl::LineOf(int id) const {
    const auto& moves = Moves();
    return id >= 0 && id < static_cast<int>(moves.size()) ? moves[id].Line : -1;
}

void ncView::Impl::RaiseSelection(int id, int line) {
    owner.SelectionChanged.Raise(&owner, SelectionChangedEventArgs(id, line));
}

void ncView::Impl::GotoId(int id) {
    if (!started || state != State::EDIT)
        return;
    if (id < 0 || id >= static_cast<int>(Moves().size()) || id == CurrentId())
        return;
    const int line = LineOf(id);
    renderer->Select(id, 1.0);  // recorded only when the drawing holds the moves
    RaiseSelection(id, line);
}

void ncView::Impl::GotoLine(int line) {
    if (!started || state != State::EDIT || !job)
        return;
    const int id = job->FirstMoveOfLine(line);
    if (id >= 0)
        GotoId(id);
}

void ncView::Impl::OnPick(int id) {
    if (!started)
        return;
    EndPlayback();
    if (id >= 0 && id < static_cast<int>(Moves().size())) {
        const int line = LineOf(id);
        renderer->Select(id, 1.0);
        RaiseSelection(id, line);
    } else {
        renderer->ClearSelection();
        RaiseSelection(-1, -1);
    }
}

// ---------------------------------------------------------------------------
// Playback
// ---------------------------------------------------------------------------

double ncView::Impl::Speed() const {
    const double speed = owner.SimulationSpeed;
    return std::isfinite(speed) && speed > 0.0 ? speed : ncView::DefaultSimulationSpeed;
}

void ncView::Impl::EndPlayback() {
    if (state == State::SIMULATION) {
        state = State::EDIT;
        renderer->SetPlayback(false);
    }
}

void ncView::Impl::PlaySimulation() {
    if (!started || state == State::SIMULATION)
        return;
    const auto& moves = Moves();
    const int id = CurrentId();
    playTime = id >= 0 ? PlaybackTimeOf(moves, id, renderer->SelectedFraction()) : PlaybackTimeOf(moves, 0, 0.0);
    lastTick = std::chrono::steady_clock::now();
    state = State::SIMULATION;
    renderer->SetPlayback(true);
    if (!renderer->TimerRunning())
        renderer->StartTimer();
}

void ncView::Impl::PauseSimulation() {
    if (!started)
        return;
    EndPlayback();
    const int id = CurrentId();
    if (id >= 0)
        renderer->Select(id, renderer->SelectedFraction());  // the tool stays where playback stood
}

void ncView::Impl::StopSimulation() {
    if (!started)
        return;
    EndPlayback();
    renderer->ClearSelection();
    RaiseSelection(-1, -1);
}

void ncView::Impl::Step(int direction) {
    if (!started)
        return;
    PauseSimulation();
    const int count = static_cast<int>(Moves().size());
    const int id = CurrentId();
    int target = -1;
    if (direction > 0)
        target = id < 0 ? 0 : id + 1;
    else if (id > 0)
        target = id - 1;
    if (target >= 0 && target < count)
        GotoId(target);
}

void ncView::Impl::OnTick() {
    if (!started || state != State::SIMULATION || ticking)
        return;  // a tick inside a tick (a nested message loop) does not advance
    const std::shared_ptr<const Tarvimo::ncJob> playing = job;  // a handler may swap the job in
    if (!playing || playing->MoveList.empty())
        return;
    FlagScope scope(ticking);
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double>(now - lastTick).count();
    lastTick = now;
    playTime += elapsed * Speed();

    const auto& moves = playing->MoveList;
    const auto position = PlaybackPositionAt(moves, playTime);
    try {
        if (!position) {
            EndPlayback();
            renderer->ClearSelection();
            RaiseSelection(-1, -1);
            return;
        }
        renderer->Select(position->Id, position->Fraction);
        RaiseSelection(position->Id, moves[position->Id].Line);
    } catch (...) {
        // Nothing on the playback path may fail out of the tick; the next
        // tick plays on.
    }
}

// ---------------------------------------------------------------------------
// Parts
// ---------------------------------------------------------------------------

void ncView::Impl::LoadPart(const std::wstring& path, std::optional<Tarvimo::ncColor> color, bool add) {
    if (!started)
        return;
    if (path.empty()) {
        parts.clear();
    } else {
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return;
        Tarvimo::ncPart part;
        part.StlFileName = path;
        part.Color = color ? *color : ncView::Options().PartColor;
        part.Style = Tarvimo::ncPart::PartStyle::SOLID;
        part.Position = Tarvimo::ncPartPos{};
        if (!add)
            parts.clear();
        parts.push_back(std::move(part));
    }
    renderer->LoadParts(parts); // stops the timer meanwhile
    renderer->Recenter();
}

// ---------------------------------------------------------------------------
// Window
// ---------------------------------------------------------------------------

LRESULT ncView::Impl::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case kMsgRunDone:
        OnRunDone(static_cast<unsigned>(wParam));
        return 0;
    case kMsgRunProgress:
        OnRunProgress(static_cast<unsigned>(wParam), static_cast<int>(lParam));
        return 0;
    case WM_SIZE:
        if (renderer && renderer->Handle())
            MoveWindow(renderer->Handle(), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_ERASEBKGND:
        if (renderer && renderer->Handle())
            return 1;  // the renderer covers the whole window
        break;
    default:
        break;
    }
    return DefWindowProcW(Hwnd(), msg, wParam, lParam);
}

void ncView::Impl::OnWindowGone() {
    // Nothing can deliver a run's end any more: stop the work.
    KillFileProcessing();
}

} // namespace TarvimoLib
