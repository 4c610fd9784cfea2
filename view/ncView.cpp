/*
 * Shows a job's toolpath, its parts and the tool in a window, and reports clicks, ticks and
 * finished loads through the owner's events. The public class passes its calls to Impl, which is
 * the window itself and holds the state. A load runs on a worker thread that fills a BuildTask and
 * posts a message; OnBuildDone then hands the result to the scene. The refresh timer likewise
 * posts ticks, which advance the camera transition, raise Refresh and do the redraws put off by
 * RedrawSoon. Drawing is optional: when the OpenGL context fails, the rest works on over a plain
 * background.
 */
#include "view/ncView.h"

#include "core/ncFcts.h"
#include "view/Camera.h"
#include "view/GlContext.h"
#include "view/Picker.h"
#include "view/RefreshTimer.h"
#include "view/Scene.h"
#include "view/StlReader.h"
#include "view/ToolMesh.h"
#include "view/ToolpathGeometry.h"
#include "view/WindowBase.h"

#include <windowsx.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <deque>
#include <thread>

namespace Tarvimo::View {

namespace {
constexpr wchar_t kClassName[] = L"TarvimoToolpathView";
constexpr UINT kTickMessage = WM_APP + 0x351;      // wParam: timer generation
constexpr UINT kBuildDoneMessage = WM_APP + 0x352; // a build task has finished
constexpr int kClickSlop = 3;                      // pixels a click may move
constexpr double kPickRadius = 6;                  // pixels
constexpr double kTransitionSeconds = 0.4;
constexpr double kWheelZoom = 0.85; // scale per wheel notch

using Clock = std::chrono::steady_clock;

// A toolpath build on a worker thread. The worker only touches the task and
// posts to the window; the task's result is read on the UI thread once Done.
struct BuildTask {
    std::uint64_t Seq = 0;
    // Shared, so the move list stays alive while the worker reads it, even if the caller lets go
    // of the job.
    std::shared_ptr<const ncJob> Job;
    std::atomic<bool> Cancel{false};
    std::atomic<bool> Done{false};
    // A plain pointer, published by Done: the worker writes it before the release store, and the
    // UI thread reads it after the acquire load.
    std::shared_ptr<const ToolpathGeometry> Result;
};

void RunBuild(const std::shared_ptr<BuildTask>& task, HWND hwnd) {
    try {
        auto geometry = std::make_shared<ToolpathGeometry>();
        if (task->Job && geometry->Build(task->Job->MoveList, &task->Cancel))
            task->Result = std::move(geometry);
    } catch (...) {
        task->Result.reset(); // out of memory: the drawing stays without moves
    }
    // Set on success, cancellation and failure alike, because OnBuildDone stops at the first task
    // that is not done. It must come before the post, or the handler could find the task
    // unfinished and no further message would follow.
    task->Done.store(true, std::memory_order_release);
    if (hwnd)
        PostMessageW(hwnd, kBuildDoneMessage, 0, 0);
}

// Eases in and out: the slope is zero at 0 and 1, and t = 0.25 gives 0.0625 * 2.5 = 0.156.
double Smooth(double t) {
    return t * t * (3 - 2 * t);
}
} // namespace

struct ncView::Impl final : WindowBase<ncView::Impl> {
    explicit Impl(ncView& owner) : owner_(owner) {}
    // The window has to go while this object is still an Impl, since DestroyWindow sends messages
    // that the overrides here answer using the members below. After an earlier Shutdown this finds
    // nothing left to do.
    ~Impl() override { Shutdown(); }

    // --- window ---
    bool Create(HWND parent) {
        if (Hwnd())
            return true;
        if (shutDown_)
            return false;
        RECT rc{0, 0, 640, 480};
        if (parent)
            GetClientRect(parent, &rc);
        // Without a parent the window is a popup that starts hidden, as WS_VISIBLE is given to
        // child windows only.
        const DWORD style = (parent ? WS_CHILD | WS_VISIBLE : WS_POPUP) | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
        // WM_CREATE is handled inside this call, so OnCreate has run by the time it returns. The
        // result is read from Hwnd(), which the window procedure sets and clears.
        CreateWindowOf(kClassName, style, 0, parent, 0, 0, rc.right - rc.left, rc.bottom - rc.top);
        return Hwnd() != nullptr;
    }

    // CS_OWNDC because the context may be created on this very window; CS_DBLCLKS because without
    // it the double-click messages handled below would not arrive.
    UINT ClassStyle() const override { return CS_OWNDC | CS_DBLCLKS; }

    // The order matters: timer and worker both post to the window, so they are stopped and joined
    // before it is destroyed. Setting shutDown_ first makes Create and LoadJobAsync refuse from
    // here on. Calling it again is harmless.
    void Shutdown() {
        shutDown_ = true;
        timer_.Stop();
        CancelBuilds();
        if (builder_.joinable())
            builder_.join();
        tasks_.clear(); // ended or not, they raise no EndLoading any more
        if (Hwnd())
            DestroyWindow(Hwnd());
    }

    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        switch (msg) {
        case WM_CREATE:
            OnCreate();
            return 0;
        case WM_DESTROY:
            OnDestroy();
            return 0;
        case WM_SIZE:
            OnSize(LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_ERASEBKGND:
            // Claims the background as erased; PaintTo covers the whole client area, and an erase
            // before it would flicker.
            return 1;
        case WM_PAINT:
            redrawDue_ = false; // this paint shows the selection
            OnPaint();
            return 0;
        case WM_PRINTCLIENT:
            PaintTo(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_LBUTTONDOWN:
        // A quick second press arrives as a double click instead of a button-down, so it is
        // treated as one; otherwise every other fast click would be lost.
        case WM_LBUTTONDBLCLK:
            OnButtonDown(1, lParam);
            return 0;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            OnButtonDown(2, lParam);
            return 0;
        case WM_MBUTTONDOWN:
            OnButtonDown(3, lParam);
            return 0;
        case WM_MBUTTONDBLCLK:
            Recenter();
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(lParam);
            return 0;
        case WM_LBUTTONUP:
            OnButtonUp(1, lParam);
            return 0;
        case WM_RBUTTONUP:
            OnButtonUp(2, lParam);
            return 0;
        case WM_MBUTTONUP:
            OnButtonUp(3, lParam);
            return 0;
        case WM_CAPTURECHANGED:
            // Ends a drag when another window takes the capture, as the button-up would then not
            // arrive here. ReleaseCapture in OnButtonUp also leads here.
            button_ = 0;
            return 0;
        case WM_MOUSEWHEEL:
            OnWheel(wParam, lParam);
            return 0;
        case kTickMessage:
            OnTick(wParam);
            return 0;
        case kBuildDoneMessage:
            OnBuildDone();
            return 0;
        default:
            return DefWindowProcW(Hwnd(), msg, wParam, lParam);
        }
    }

    // Also reached when a parent takes this window down with it, without a call to Shutdown.
    void OnWindowGone() override {
        timer_.Stop(); // nothing left to post ticks to
    }

    void OnCreate() {
        RECT rc{};
        GetClientRect(Hwnd(), &rc);
        camera_.SetViewport(rc.right, rc.bottom);
        if (owner_.Options.UseOpenGL)
            hasGl_ = CreateGl(rc.right, rc.bottom);
        // Content set before the window existed was given to the scene with a null context, so it
        // is handed to the new one here.
        if (hasGl_)
            scene_.Upload(gl_);
        UpdateTool();
    }

    // The context lives on a hidden child window and draws offscreen, so
    // that this window stays a plain GDI window; without framebuffer
    // objects it draws into this window directly.
    bool CreateGl(int width, int height) {
        const bool buffers = owner_.Options.UseBufferObjects;
        if (owner_.Options.DrawOffscreen) {
            // One pixel is enough: the picture goes to an offscreen buffer whose size
            // SetOffscreenSize sets, and the window merely carries the context.
            surface_ = CreateWindowExW(0, SurfaceClass(), L"", WS_CHILD | WS_DISABLED, 0, 0, 1, 1, Hwnd(), nullptr,
                                       ModuleInstance(), nullptr);
            if (surface_ && gl_.Create(surface_, buffers) && gl_.SetOffscreenSize(width, height))
                return true;
            // Any of the three steps may have failed. The context goes before the window it was
            // made on, and then the direct way below is tried.
            gl_.Destroy();
            if (surface_)
                DestroyWindow(surface_);
            surface_ = nullptr;
        }
        return gl_.Create(Hwnd(), buffers);
    }

    static const wchar_t* SurfaceClass() {
        // A static local runs its initialiser once per process, so the class is registered once.
        // If that fails, creating the surface window fails too and CreateGl falls back to this
        // window.
        static const wchar_t* name = [] {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof wc;
            wc.style = CS_OWNDC;
            wc.lpfnWndProc = DefWindowProcW;
            wc.hInstance = ModuleInstance();
            wc.lpszClassName = L"TarvimoGlSurface";
            RegisterClassExW(&wc);
            return L"TarvimoGlSurface";
        }();
        return name;
    }

    void OnDestroy() {
        // OpenGL objects can be deleted only while their context is current; with null the scene
        // gets no context to delete them in. Then the context goes, and the window that carried it
        // last.
        if (hasGl_ && gl_.MakeCurrent())
            scene_.Release(&gl_);
        else
            scene_.Release(nullptr);
        gl_.Destroy();
        hasGl_ = false;
        if (surface_)
            DestroyWindow(surface_);
        surface_ = nullptr;
    }

    // The context failed: keep working without a drawing.
    void DropGl() {
        scene_.Release(nullptr);
        gl_.Destroy();
        // Stays false for the life of this window, since OnCreate is the one place that sets it to
        // true. The surface window is left for OnDestroy.
        hasGl_ = false;
    }

    // The context, made current. One that can no longer be made current is
    // lost: the arrays would otherwise be forgotten while it still draws.
    GlContext* Gl() {
        if (!hasGl_)
            return nullptr;
        if (gl_.MakeCurrent())
            return &gl_;
        DropGl();
        return nullptr;
    }

    void OnSize(int w, int h) {
        if (hasGl_ && gl_.Offscreen() && !gl_.SetOffscreenSize(w, h))
            DropGl();
        // The two transition cameras need the new size as well: they are copied or blended into
        // camera_ and would bring the old size back.
        camera_.SetViewport(w, h);
        transitionFrom_.SetViewport(w, h);
        transitionTo_.SetViewport(w, h);
        Redraw();
    }

    void OnPaint() {
        PAINTSTRUCT ps;
        // BeginPaint also marks the window as painted; without it WM_PAINT would keep coming.
        HDC dc = BeginPaint(Hwnd(), &ps);
        PaintTo(dc);
        EndPaint(Hwnd(), &ps);
    }

    // Draws a frame into dc: the window's own, or a copy's (WM_PRINTCLIENT).
    void PaintTo(HDC dc) {
        bool drawn = false;
        if (hasGl_) {
            bool lost = !gl_.MakeCurrent();
            if (!lost) {
                try {
                    FrameState frame{selected_, playback_, toolPosition_};
                    scene_.Draw(gl_, camera_, owner_.Options, frame);
                    drawn = gl_.Present(dc, camera_.Width, camera_.Height);
                    // A failed Present counts as a lost context and drops it for good. An
                    // exception from Draw skips this line, so lost stays false and the next paint
                    // tries again.
                    lost = !drawn;
                } catch (...) {
                    // Out of memory for this frame: show the background, keep the context.
                }
            }
            if (lost)
                DropGl();
        }
        if (!drawn && dc) {
            const ncColor& c = owner_.Options.BackColor;
            HBRUSH brush = CreateSolidBrush(RGB(c.R, c.G, c.B));
            RECT rc{};
            GetClientRect(Hwnd(), &rc);
            FillRect(dc, &rc, brush);
            DeleteObject(brush);
        }
    }

    void Redraw() {
        if (Hwnd())
            InvalidateRect(Hwnd(), nullptr, FALSE);
    }

    // The selection follows the caret and playback, many times a frame when
    // a key is held: while the refresh timer runs, it is drawn at the next
    // tick, which keeps the caret's path free of window-manager calls.
    void RedrawSoon() {
        // A redraw put off here is not lost when the timer stops: StopTimer and LoadParts both
        // call Redraw after stopping it.
        if (timer_.Running())
            redrawDue_ = true;
        else
            Redraw();
    }

    // --- mouse ---
    void EndTransition() {
        // Jumps to the target, so that a drag or zoom starts from a settled view; otherwise the
        // next tick would overwrite it with a blended camera.
        if (transitioning_) {
            camera_ = transitionTo_;
            transitioning_ = false;
        }
    }

    void OnButtonDown(int button, LPARAM lParam) {
        // While one button is held the others are ignored, so a drag keeps its meaning until its
        // own button is released.
        if (button_ != 0)
            return;
        EndTransition();
        button_ = button;
        // The macros keep the sign, which matters once the mouse is captured: left of or above the
        // window the coordinates are negative.
        down_ = last_ = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        dragging_ = false;
        SetFocus(Hwnd());
        SetCapture(Hwnd());
    }

    void OnMouseMove(LPARAM lParam) {
        if (button_ == 0)
            return;
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // A shift of (3, 3) is still a click, 4 pixels on either axis is a drag, and going back
        // does not undo it.
        if (!dragging_ && (std::abs(p.x - down_.x) > kClickSlop || std::abs(p.y - down_.y) > kClickSlop))
            dragging_ = true;
        if (dragging_) {
            const double dx = p.x - last_.x, dy = p.y - last_.y;
            if (button_ == 1)
                camera_.Rotate(dx, dy);
            else
                camera_.Pan(dx, dy);
            Redraw();
        }
        // Updated below the threshold too, so the camera does not jump by the whole slop when a
        // drag begins.
        last_ = p;
    }

    void OnButtonUp(int button, LPARAM lParam) {
        if (button != button_)
            return;
        // Worked out and the state reset before the event is raised, because the handler is the
        // owner's code and may call back into the view. A click that hits nothing raises -1.
        const bool click = !dragging_ && button == 1;
        button_ = 0;
        ReleaseCapture();
        if (click)
            owner_.MoveSelected.Raise(Pick(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    }

    void OnWheel(WPARAM wParam, LPARAM lParam) {
        EndTransition();
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Wheel messages carry screen coordinates, unlike the other mouse messages.
        ScreenToClient(Hwnd(), &p);
        const double notches = GET_WHEEL_DELTA_WPARAM(wParam) / double(WHEEL_DELTA);
        // One notch forward scales by 0.85, one back by 1 / 0.85 = 1.18, and half a notch from a
        // fine wheel by 0.92, so partial steps add up to the same zoom.
        camera_.ZoomAt(p.x, p.y, std::pow(kWheelZoom, notches));
        Redraw();
    }

    int Pick(double x, double y) const {
        const auto& path = scene_.Toolpath();
        if (!job_ || !path || path->VertexCount() < 2)
            return -1;
        const PickHit hit =
            PickSegment(camera_, path->Origin(), path->Vertices().data(), 0, path->VertexCount(), x, y, kPickRadius);
        // Segments are vertex pairs, so segment 7 starts at vertex 14.
        return hit.Segment < 0 ? -1 : path->MoveOfVertex(std::size_t(hit.Segment) * 2);
    }

    // --- toolpath builds ---
    void CancelBuilds() {
        // Needed besides the flags: a build that finished before it saw Cancel must not be shown
        // either. The tasks stay queued, because their EndLoading is still due.
        wantedSeq_ = 0;
        for (auto& task : tasks_)
            task->Cancel = true;
    }

    void LoadJobAsync(std::shared_ptr<const ncJob> job) {
        Clear();
        if (shutDown_)
            return;
        if (builder_.joinable())
            builder_.join(); // cancelled above: it ends at its next poll
        auto task = std::make_shared<BuildTask>();
        task->Seq = ++lastSeq_;
        task->Job = std::move(job);
        wantedSeq_ = task->Seq;
        // Queued before the build starts, so that the task is there when its completion is
        // handled.
        tasks_.push_back(task);
        if (!Hwnd()) {
            // No window to post to: build here and finish at once.
            RunBuild(task, nullptr);
            OnBuildDone();
            return;
        }
        try {
            builder_ = std::thread(RunBuild, task, Hwnd());
        } catch (...) {
            RunBuild(task, Hwnd()); // no thread to be had: build here, still end through the queue
        }
    }

    void OnBuildDone() {
        // Tasks finish in the order they were started (each waits for the
        // one before); every one raises its own EndLoading.
        while (!tasks_.empty() && tasks_.front()->Done.load(std::memory_order_acquire)) {
            const std::shared_ptr<BuildTask> task = tasks_.front();
            // Taken off the queue before the event is raised, as a handler may start another load
            // and so change tasks_. One message can clear several tasks; the later messages then
            // find nothing to do.
            tasks_.pop_front();
            // A cancelled, superseded or failed build skips this block and leaves the drawing
            // alone, but still raises EndLoading below.
            if (task->Seq == wantedSeq_ && !task->Cancel && task->Result) {
                job_ = task->Job;
                scene_.SetToolpath(Gl(), task->Result);
                selected_ = -1;
                UpdateTool();
                Redraw();
            }
            try {
                owner_.EndLoading.Raise();
            } catch (...) {
                // A failing handler must not cost the later loads their event.
            }
        }
    }

    // Drops the job and its drawing, including a load still under way; parts, tools and the home
    // position stay.
    void Clear() {
        CancelBuilds();
        job_.reset();
        selected_ = -1;
        fraction_ = 1;
        scene_.SetToolpath(Gl(), nullptr);
        UpdateTool();
        Redraw();
    }

    // --- selection and tool ---
    bool Select(int id, double fraction) {
        // The toolpath can be dereferenced because job_ and the scene's toolpath are set together
        // in OnBuildDone and dropped together in Clear.
        if (!job_ || id < 0 || std::size_t(id) >= job_->MoveList.size() ||
            std::size_t(id) >= scene_.Toolpath()->MoveCount())
            return false;
        selected_ = id;
        // A fraction of 1.7 becomes 1, and one that is not a number also becomes 1, the end of the
        // move.
        fraction_ = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 1.0;
        UpdateTool();
        RedrawSoon();
        return true;
    }

    void ClearSelection() {
        selected_ = -1;
        fraction_ = 1;
        UpdateTool();
        RedrawSoon();
    }

    // Tools given through SetTools win over the job's own list. The pointer leads into one of
    // these lists and is good only until that list changes.
    const ncTool* FindTool(int nb) const {
        for (const auto& t : tools_)
            if (t.Nb == nb)
                return &t;
        if (job_)
            for (const auto& t : job_->ToolList)
                if (t.Nb == nb)
                    return &t;
        return nullptr;
    }

    // Places the tool at the selection (or at home) and builds its shape
    // when the tool number changed.
    void UpdateTool() {
        const ncMove* move = nullptr;
        if (job_ && selected_ >= 0 && std::size_t(selected_) < job_->MoveList.size())
            move = &job_->MoveList[std::size_t(selected_)];
        if (move) {
            toolPosition_ = ncFcts::PointAt(*move, fraction_);
            if (!(std::isfinite(toolPosition_.X) && std::isfinite(toolPosition_.Y) && std::isfinite(toolPosition_.Z)))
                toolPosition_ = move->P;
        } else {
            toolPosition_ = home_;
        }
        // With nothing selected the first move's tool waits at home; with no moves either, INT_MIN
        // stands for no tool and leads to the default cutter.
        const ncMove* toolMove =
            move ? move : (job_ && !job_->MoveList.empty() ? &job_->MoveList[0] : nullptr);
        const int nb = toolMove ? toolMove->ToolNb : INT_MIN;
        // Clear passes through INT_MIN, so a newly loaded job gets its own shape even if its tool
        // number equals the previous job's.
        if (toolShapeValid_ && nb == toolShapeNb_)
            return;
        const ncTool* tool = toolMove ? FindTool(nb) : nullptr;
        scene_.SetTool(Gl(), ToolShapeOf(tool), tool ? tool->Color : owner_.Options.ToolColor);
        // Recorded after the shape is in place: if building it throws, the next call tries again.
        toolShapeNb_ = nb;
        toolShapeValid_ = true;
    }

    // --- parts ---
    void LoadParts(const std::vector<ncPart>& parts) {
        // The files are read on the calling thread with the timer at rest; it is restarted only if
        // it was running before.
        const bool wasRunning = timer_.Running();
        timer_.Stop();
        std::vector<PartDrawing> drawings;
        drawings.reserve(parts.size());
        for (const ncPart& part : parts) {
            PartDrawing d;
            try {
                d.Shape = ReadBinaryStl(part.StlFileName);
                ApplyPlacement(d.Shape, part.Position);
            } catch (...) {
                // An entry is kept for the empty part too, so the drawings stay in step with the
                // list passed in, which PartTriangleCounts relies on.
                d.Shape = Mesh{}; // out of memory: the part stays empty
            }
            d.Color = part.Color;
            d.Style = part.Style;
            drawings.push_back(std::move(d));
        }
        scene_.SetParts(Gl(), std::move(drawings));
        Redraw();
        if (wasRunning)
            StartTimer();
    }

    // --- camera ---
    void Recenter() {
        Box3 box = scene_.Extents();
        if (box.Empty()) {
            // Nothing to fit, so the view frames the tool: the default cutter is 64 long, and at
            // the origin its box runs from (-64, -64, 0) to (64, 64, 64).
            const double reach = std::max(scene_.Tool().Length, scene_.Tool().Diameter);
            const ncCoord& p = toolPosition_;
            box.Add(p.X - reach, p.Y - reach, p.Z);
            box.Add(p.X + reach, p.Y + reach, p.Z + reach);
        }
        // During a transition the new target builds on where the view was heading, not on a camera
        // caught halfway; the motion itself still starts from the current view.
        Camera target = transitioning_ ? transitionTo_ : camera_;
        target.Fit(box);
        // Transitions advance on ticks, so without a running timer or a visible window the camera
        // jumps straight to the target.
        if (timer_.Running() && Hwnd() && IsWindowVisible(Hwnd())) {
            transitionFrom_ = camera_;
            transitionTo_ = target;
            transitionStart_ = Clock::now();
            transitioning_ = true;
        } else {
            camera_ = target;
            transitioning_ = false;
        }
        Redraw();
    }

    void StepTransition() {
        if (!transitioning_)
            return;
        // Goes by elapsed time rather than by ticks: after 0.1 s t is 0.25 and the camera has
        // covered about 16 percent, and late ticks make it coarser, not longer.
        const double t = std::chrono::duration<double>(Clock::now() - transitionStart_).count() / kTransitionSeconds;
        if (t >= 1) {
            EndTransition();
        } else {
            camera_ = Blend(transitionFrom_, transitionTo_, Smooth(t));
        }
        Redraw();
    }

    // --- refresh timer ---
    void StartTimer() {
        if (!Hwnd())
            return;
        const int period = owner_.Options.EffectiveRefreshTime();
        // Calling again with the same period changes nothing; a changed refresh time restarts the
        // timer under a new generation.
        if (timer_.Running() && timer_.Period() == period)
            return;
        const WPARAM generation = ++timerGeneration_;
        const HWND hwnd = Hwnd();
        // The callback keeps a bare pointer to this flag, so the timer must be stopped before the
        // object goes, which Shutdown does. The flag allows one waiting tick, so slow handlers do
        // not fill the queue; a failed post clears it, or no tick would be posted again.
        std::atomic<bool>* pending = &tickPending_;
        try {
            timer_.Start(period, [hwnd, generation, pending] {
                // A tick whose predecessor is still waiting in the queue does nothing.
                if (!pending->exchange(true) && !PostMessageW(hwnd, kTickMessage, generation, 0))
                    pending->store(false);
            });
        } catch (...) {
            // No thread to be had: the view works on without ticks.
        }
    }

    void StopTimer() {
        timer_.Stop();
        // Without ticks a transition would stay stuck halfway.
        EndTransition();
        Redraw();
    }

    void OnTick(WPARAM generation) {
        // Clears the flag on every way out, also when a handler throws. As this happens at the
        // end, ticks that fall due during the handlers are skipped.
        struct Reset {
            std::atomic<bool>& Flag;
            ~Reset() { Flag.store(false); }
        } reset{tickPending_};
        if (!timer_.Running() || generation != timerGeneration_)
            return; // posted before the timer was stopped
        StepTransition();
        owner_.Refresh.Raise();
        // After the handlers: what a playback step selected is drawn now.
        if (redrawDue_) {
            redrawDue_ = false;
            Redraw();
        }
    }

    ncView& owner_;
    GlContext gl_;
    HWND surface_ = nullptr; // the hidden window that holds the context when drawing offscreen
    bool hasGl_ = false;
    Scene scene_;
    Camera camera_;
    Camera transitionFrom_, transitionTo_;
    Clock::time_point transitionStart_;
    bool transitioning_ = false;
    bool redrawDue_ = false; // at the next tick

    std::shared_ptr<const ncJob> job_; // set when its toolpath is drawn
    // Index into job_->MoveList, -1 for none.
    int selected_ = -1;
    double fraction_ = 1;
    bool playback_ = false;
    ncCoord home_;
    ncCoord toolPosition_;
    std::vector<ncTool> tools_;
    int toolShapeNb_ = INT_MIN;
    bool toolShapeValid_ = false;

    bool shutDown_ = false;
    std::deque<std::shared_ptr<BuildTask>> tasks_;
    std::thread builder_;
    std::uint64_t lastSeq_ = 0;
    std::uint64_t wantedSeq_ = 0; // the task whose result is shown when it ends; 0: none

    RefreshTimer timer_;
    std::atomic<bool> tickPending_{false};
    WPARAM timerGeneration_ = 0;

    int button_ = 0; // 1 left, 2 right, 3 middle
    POINT down_{}, last_{};
    bool dragging_ = false;
};

ncView::ncView() : impl_(std::make_unique<Impl>(*this)) {}

// Shuts down while the owner's options and events still exist, since the messages sent during
// destruction may reach them through owner_.
ncView::~ncView() {
    impl_->Shutdown();
}

bool ncView::Create(HWND parent) {
    return impl_->Create(parent);
}
HWND ncView::Handle() const {
    return impl_->Hwnd();
}
bool ncView::HasDrawing() const {
    return impl_->hasGl_;
}
void ncView::Shutdown() {
    impl_->Shutdown();
}

void ncView::Clear() {
    impl_->Clear();
}
void ncView::LoadJobAsync(std::shared_ptr<const ncJob> job) {
    impl_->LoadJobAsync(std::move(job));
}
// False while a load is still under way, as the job is taken over only when its build has
// succeeded.
bool ncView::HoldsMoves() const {
    return impl_->job_ != nullptr;
}

bool ncView::Select(int id, double fraction) {
    return impl_->Select(id, fraction);
}
void ncView::ClearSelection() {
    impl_->ClearSelection();
}
int ncView::SelectedId() const {
    return impl_->selected_;
}
double ncView::SelectedFraction() const {
    // Without a selection fraction_ rests at 1, which is not passed on.
    return impl_->selected_ >= 0 ? impl_->fraction_ : 0.0;
}

void ncView::SetPlayback(bool playing) {
    if (impl_->playback_ != playing) {
        impl_->playback_ = playing;
        impl_->Redraw();
    }
}

void ncView::SetHome(const ncCoord& homeXYZ) {
    impl_->home_ = homeXYZ;
    // Moves the tool only when no move is selected; otherwise the new home shows after the
    // selection is cleared.
    impl_->UpdateTool();
    impl_->Redraw();
}

void ncView::SetTools(std::vector<ncTool> tools) {
    impl_->tools_ = std::move(tools);
    // The same number may now mean a different tool, so comparing numbers is not enough.
    impl_->toolShapeValid_ = false;
    impl_->UpdateTool();
    impl_->Redraw();
}

ncCoord ncView::ToolPosition() const {
    return impl_->toolPosition_;
}

double ncView::ToolDiameter() const {
    return impl_->scene_.Tool().Diameter;
}

std::vector<std::size_t> ncView::PartTriangleCounts() const {
    std::vector<std::size_t> counts;
    for (const auto& part : impl_->scene_.Parts())
        counts.push_back(part.Shape.TriangleCount());
    return counts;
}

void ncView::LoadParts(const std::vector<ncPart>& parts) {
    impl_->LoadParts(parts);
}
void ncView::Recenter() {
    impl_->Recenter();
}

void ncView::StartTimer() {
    impl_->StartTimer();
}
void ncView::StopTimer() {
    impl_->StopTimer();
}
bool ncView::TimerRunning() const {
    return impl_->timer_.Running();
}

void ncView::Redraw() {
    impl_->Redraw();
}

} // namespace Tarvimo::View
