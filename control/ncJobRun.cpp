#include "control/ncJobRun.h"

#include <mutex>

namespace TarvimoLib {

// What the worker and the owner share. The worker holds its own reference,
// so a run whose owner is gone still ends cleanly.
struct ncJobRun::Shared {
    std::mutex mutex;  // guards job and killed, held only for a moment
    std::shared_ptr<Tarvimo::ncJob> job;
    bool killed = false;
};

ncJobRun::ncJobRun(unsigned seq, HWND window, UINT doneMessage, UINT progressMessage, Request request)
    : seq_(seq), shared_(std::make_shared<Shared>()) {
    auto body = [shared = shared_, seq, window, doneMessage, progressMessage, request = std::move(request)]() mutable {
        try {
            auto job = std::make_shared<Tarvimo::ncJob>(Tarvimo::ncJob::NormaliseLineEnds(*request.Text),
                                                        std::move(request.Machine), std::move(request.Tools));
            request.Text.reset();
            job->PartList = std::move(request.Parts);
            {
                std::lock_guard<std::mutex> lock(shared->mutex);
                shared->job = job;
                if (shared->killed)
                    job->Kill();
            }
            int lastPercent = -1;
            job->Process([&](Tarvimo::ncProgressArgs& args) {
                if (args.Percent != lastPercent) {
                    lastPercent = args.Percent;
                    PostMessageW(window, progressMessage, seq, static_cast<LPARAM>(args.Percent));
                }
            });
        } catch (...) {
            // Out of memory on a huge text: the run ends without moves.
        }
        PostMessageW(window, doneMessage, seq, 0);
    };
    try {
        worker_ = std::thread(std::move(body));
    } catch (...) {
        // No thread to be had: the run ends at once, without moves.
        PostMessageW(window, doneMessage, seq, 0);
    }
}

ncJobRun::~ncJobRun() {
    if (worker_.joinable()) {
        Kill();
        worker_.detach();
    }
}

void ncJobRun::Kill() {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->killed = true;
    if (shared_->job)
        shared_->job->Kill();
}

void ncJobRun::Join() {
    if (worker_.joinable())
        worker_.join();
}

std::shared_ptr<Tarvimo::ncJob> ncJobRun::Result() const {
    std::shared_ptr<Tarvimo::ncJob> job;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        job = shared_->job;
    }
    return job;
}

} // namespace TarvimoLib
