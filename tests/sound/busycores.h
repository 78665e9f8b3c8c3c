// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

// Keeps every core of the machine busy for a scope, so that a timing test
// sees the worst a loaded machine does to its threads. The threads spin at
// the test's own priority and stop when the scope ends, or by themselves
// once the time limit has passed, whatever happens to the test.
class BusyCores {
  public:
    explicit BusyCores(std::chrono::seconds limit = std::chrono::seconds(30)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        const unsigned n = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < n; ++i)
            threads_.emplace_back([this, until] {
                volatile unsigned x = 1;
                while (!stop_.load(std::memory_order_relaxed) &&
                       std::chrono::steady_clock::now() < until)
                    for (int k = 0; k < 10000; ++k) x = x * 1664525u + 1013904223u;
            });
    }
    ~BusyCores() {
        stop_ = true;
        for (auto& t : threads_) t.join();
    }
    unsigned Threads() const { return static_cast<unsigned>(threads_.size()); }
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

  private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};
