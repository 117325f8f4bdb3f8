#pragma once

#include <condition_variable>
#include <mutex>

namespace vexlo::test {

// Holds the threads that pass it until a test releases it, as an unreachable server holds a
// look at its files.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;

    void release() {
        std::lock_guard lock(mutex);
        open = true;
        opened.notify_all();
    }
    void pass() {
        std::unique_lock lock(mutex);
        opened.wait(lock, [this] { return open; });
    }
};

}  // namespace vexlo::test
