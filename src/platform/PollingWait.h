#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace vexlo {

// How often a wait of the process layer looks again and lets the window work.
inline constexpr auto kPollInterval = std::chrono::milliseconds(20);

// Waits `delay`, running `waiting` every poll interval meanwhile.
inline void WaitResponsively(std::chrono::milliseconds delay,
                             const std::function<void()>& waiting) {
    const auto until = std::chrono::steady_clock::now() + delay;
    while (std::chrono::steady_clock::now() < until) {
        if (waiting) {
            waiting();
        }
        const auto left = until - std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            left, std::chrono::duration_cast<std::chrono::steady_clock::duration>(kPollInterval)));
    }
}

}  // namespace vexlo
