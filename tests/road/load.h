#pragma once
// Busy loops on every core and three more, for as long as a Load lives: the
// real-event tests run their keys and clicks under it as well as idle (on a
// loaded machine the window system's events reach Qt late and in bunches).
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace road {

class Load {
public:
    Load()
    {
        const unsigned n = std::max(1u, std::thread::hardware_concurrency()) + 3;
        for (unsigned i = 0; i < n; ++i)
            threads_.emplace_back([this] {
                volatile unsigned long spin = 0;
                while (!stop_.load(std::memory_order_relaxed))
                    spin = spin + 1;
            });
    }
    ~Load()
    {
        stop_ = true;
        for (std::thread& t : threads_)
            t.join();
    }
    Load(const Load&) = delete;
    Load& operator=(const Load&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

} // namespace road
