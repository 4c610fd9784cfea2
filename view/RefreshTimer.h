#pragma once

// A periodic timer on a thread of its own. The tick runs on that thread and
// must not wait for the user-interface thread (it posts instead).

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Tarvimo::View {

class RefreshTimer {
public:
    RefreshTimer() = default;
    ~RefreshTimer() { Stop(); }
    RefreshTimer(const RefreshTimer&) = delete;
    RefreshTimer& operator=(const RefreshTimer&) = delete;

    // Starts ticking every periodMs; restarts when already running.
    void Start(int periodMs, std::function<void()> tick);
    // Stops and waits for the thread: no tick runs once it returns.
    void Stop();
    bool Running() const { return thread_.joinable(); }
    int Period() const { return periodMs_; }

private:
    void Run(std::chrono::milliseconds period, std::function<void()> tick);

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    int periodMs_ = 0;
};

} // namespace Tarvimo::View
