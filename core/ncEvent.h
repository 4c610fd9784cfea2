#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace Tarvimo {

// A multicast event: handlers run one after another in the order they were
// added, on the thread that raises the event. Handlers may be added or
// removed from any thread, also from inside a handler.
template <typename... Args>
class ncEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Token = unsigned long long;

    Token Add(Handler handler) {
        std::lock_guard<std::mutex> lock(mutex_);
        handlers_.emplace_back(++lastToken_, std::move(handler));
        return lastToken_;
    }

    void Remove(Token token) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
    }

    std::size_t Count() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return handlers_.size();
    }

    // Calls a snapshot of the handlers, so that a handler may add or remove
    // handlers (or raise the event again) without invalidating the loop.
    void Raise(Args... args) const {
        std::vector<std::pair<Token, Handler>> snapshot;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            snapshot = handlers_;
        }
        for (const auto& entry : snapshot)
            entry.second(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<Token, Handler>> handlers_;
    Token lastToken_ = 0;
};

} // namespace Tarvimo
