#include "view/RefreshTimer.h"

namespace Tarvimo::View {

void RefreshTimer::Start(int periodMs, std::function<void()> tick) {
    Stop();
    periodMs_ = periodMs < 1 ? 1 : periodMs;
    stop_ = false;
    thread_ = std::thread(&RefreshTimer::Run, this, std::chrono::milliseconds(periodMs_), std::move(tick)); // may throw
}

void RefreshTimer::Stop() {
    if (!thread_.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void RefreshTimer::Run(std::chrono::milliseconds period, std::function<void()> tick) {
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now() + period;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        if (wake_.wait_until(lock, next, [this] { return stop_; }))
            break;
        lock.unlock();
        try {
            tick();
        } catch (...) {
        }
        lock.lock();
        // Keep the rhythm, but after a stall start afresh rather than
        // firing the missed ticks in a burst.
        next += period;
        const auto now = Clock::now();
        if (next < now)
            next = now + period;
    }
}

} // namespace Tarvimo::View
