#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Platform.h"

namespace vexlo {

// Makes platform objects of the checker's own, on the checker's thread.
using PlatformFactory = std::function<std::unique_ptr<Platform>()>;

// Looks at paths on threads of its own, one for each drive or server, so that a slow or
// unreachable drive never holds up the window or the looks at other drives. It shares nothing
// mutable with the window but its queues; going away never waits for a look that hangs (the thread
// ends on its own once the look returns).
class LinkChecker {
public:
    struct Answer {
        std::string path;  // Total Commander's notation
        FileStatus status;
        unsigned generation = 0;
    };

    explicit LinkChecker(PlatformFactory factory);
    ~LinkChecker();
    LinkChecker(const LinkChecker&) = delete;
    LinkChecker& operator=(const LinkChecker&) = delete;

    void check(const std::vector<std::string>& paths, unsigned generation);
    std::vector<Answer> takeAnswers();
    // Paths asked for and not answered yet, or answers not taken.
    bool busy() const;
    // Waits until an answer is ready or nothing is asked for, at most `limit`.
    void waitForAnswers(std::chrono::milliseconds limit) const;

    // What the window's thread and the checker's thread share, behind one lock.
    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    PlatformFactory factory_;
    std::set<std::string> lanes_;  // drives and servers that have their thread
};

}  // namespace vexlo
