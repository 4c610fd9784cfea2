#pragma once

// Work split over threads: body(i) for every i in [0, count), part 0 on the
// calling thread. A failure in any part (running out of memory, say) is
// carried back and rethrown here once every thread has been joined, so that
// it never ends the process from a worker.

#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace Tarvimo::View {

template <typename Body>
void RunParallelParts(std::size_t count, Body&& body) {
    std::vector<std::exception_ptr> failures(count);
    const auto run = [&](std::size_t i) {
        try {
            body(i);
        } catch (...) {
            failures[i] = std::current_exception();
        }
    };
    std::vector<std::thread> workers;
    for (std::size_t i = 1; i < count; ++i) {
        try {
            workers.emplace_back(run, i);
        } catch (...) {
            run(i); // no thread to be had
        }
    }
    if (count > 0)
        run(0);
    for (auto& w : workers)
        w.join();
    for (const auto& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

} // namespace Tarvimo::View
