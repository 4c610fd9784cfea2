#pragma once

#include "core/ncJob.h"
#include "core/ncMachine.h"
#include "core/ncPart.h"
#include "core/ncTool.h"

#include <windows.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace TarvimoLib {

// One background processing of program text. The job is made and processed
// on a worker thread of its own; progress and the end are posted to a window
// of the user-interface thread, never sent, so the worker never waits for
// that thread.
//
//   progress: PostMessage(window, progressMessage, seq, percent), only when
//             the percent changes;
//   end:      PostMessage(window, doneMessage, seq, 0), always, also after a
//             kill or a failure.
class ncJobRun {
public:
    struct Request {
        std::shared_ptr<const std::u16string> Text;  // as given; line ends are normalised on the worker
        Tarvimo::ncMachine Machine;
        std::vector<Tarvimo::ncTool> Tools;
        std::vector<Tarvimo::ncPart> Parts;
    };

    ncJobRun(unsigned seq, HWND window, UINT doneMessage, UINT progressMessage, Request request);
    // Kills a run still going and lets its thread end on its own: it may run
    // under the loader lock, where waiting for a thread deadlocks.
    ~ncJobRun();
    ncJobRun(const ncJobRun&) = delete;
    ncJobRun& operator=(const ncJobRun&) = delete;

    unsigned Seq() const { return seq_; }
    void Kill();
    // Waits for the worker to end. Call on the UI thread, never under the
    // loader lock.
    void Join();
    // The processed job, once Join has returned; null when the run could not
    // even make one (out of memory).
    std::shared_ptr<Tarvimo::ncJob> Result() const;

private:
    struct Shared;
    unsigned seq_;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

} // namespace TarvimoLib
