/*
 * Looks up file statuses on detached threads, one per lane (a drive or a server), all sharing one
 * Shared block behind a single mutex and condition variable. check queues each path under its lane
 * and starts a thread the first time a lane is seen; that thread takes paths from its own queue,
 * asks its own platform for the status without holding the lock, and appends an Answer. The caller
 * collects answers with takeAnswers, polls busy or blocks in waitForAnswers. The threads keep
 * Shared alive through their shared_ptr copies, so the destructor only raises stop and empties the
 * queues.
 */
#include "core/menu/LinkChecker.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "core/paths/PathText.h"
#include "core/text/CaseFold.h"

namespace vexlo {

struct LinkChecker::Shared {
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    // One queue and one thread for each drive or server: one that does not answer holds up
    // only its own paths.
    std::map<std::string, std::deque<std::pair<std::string, unsigned>>> queues;
    std::vector<Answer> answers;
    std::size_t queued = 0;
    std::size_t looking = 0;  // paths taken from a queue and not answered yet
    bool stop = false;
};

namespace {

// The drive ("n:") or the server ("\\server") a path lies on, in one letter case.
std::string LaneOf(const std::string& path) {
    if (path.starts_with("\\\\")) {
        // "\\\\srv\\share\\a" gives "\\\\srv"; with no backslash after the server name, find
        // returns npos and the whole path is the lane.
        return FoldCase(path.substr(0, path.find('\\', 2)));
    }
    return FoldCase(path.substr(0, 2));
}

void LookAtPaths(const std::shared_ptr<LinkChecker::Shared>& shared, const PlatformFactory& factory,
                 const std::string& lane) {
    // The platform is made on this thread, so looks share no platform objects with the window.
    const std::unique_ptr<Platform> platform = factory();
    for (;;) {
        std::pair<std::string, unsigned> next;
        {
            std::unique_lock lock(shared->mutex);
            // All lanes wait on one condition variable, which is why every change is announced
            // with notify_all; a thread wakes for stop or for work in its own lane only.
            shared->changed.wait(lock, [&] {
                if (shared->stop) {
                    return true;
                }
                const auto queue = shared->queues.find(lane);
                return queue != shared->queues.end() && !queue->second.empty();
            });
            if (shared->stop) {
                return;
            }
            auto& queue = shared->queues[lane];
            next = std::move(queue.front());
            queue.pop_front();
            --shared->queued;
            // The path moves from queued to looking, so busy stays true while the look runs.
            ++shared->looking;
        }
        FileStatus status;
        const std::string host = WithoutTrailingSlashes(platform->paths().toHostPath(next.first));
        // A path with no host form is answered with a default FileStatus.
        if (!host.empty()) {
            status = platform->files().status(host);
        }
        std::lock_guard lock(shared->mutex);
        --shared->looking;
        // Once stop is set, the answer is dropped: nobody takes answers after the checker is gone.
        if (shared->stop) {
            return;
        }
        shared->answers.push_back({std::move(next.first), std::move(status), next.second});
        shared->changed.notify_all();
    }
}

}  // namespace

LinkChecker::LinkChecker(PlatformFactory factory)
    : shared_(std::make_shared<Shared>()), factory_(std::move(factory)) {}

LinkChecker::~LinkChecker() {
    std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
    shared_->queues.clear();
    shared_->changed.notify_all();
}

void LinkChecker::check(const std::vector<std::string>& paths, unsigned generation) {
    std::vector<std::string> newLanes;
    {
        std::lock_guard lock(shared_->mutex);
        for (const std::string& path : paths) {
            std::string lane = LaneOf(path);
            // A lane's thread runs until stop, so lanes_ only grows and each lane gets one thread.
            if (lanes_.insert(lane).second) {
                newLanes.push_back(lane);
            }
            shared_->queues[lane].emplace_back(path, generation);
            ++shared_->queued;
        }
        shared_->changed.notify_all();
    }
    // Each thread owns a copy of what it uses; none is ever waited for.
    for (std::string& lane : newLanes) {
        std::thread([shared = shared_, factory = factory_, lane = std::move(lane)] {
            LookAtPaths(shared, factory, lane);
        }).detach();
    }
}

std::vector<LinkChecker::Answer> LinkChecker::takeAnswers() {
    std::lock_guard lock(shared_->mutex);
    std::vector<Answer> taken;
    // The swap hands over every answer at once and leaves the shared list empty.
    taken.swap(shared_->answers);
    return taken;
}

bool LinkChecker::busy() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->queued > 0 || shared_->looking > 0 || !shared_->answers.empty();
}

void LinkChecker::waitForAnswers(std::chrono::milliseconds limit) const {
    std::unique_lock lock(shared_->mutex);
    shared_->changed.wait_for(lock, limit, [this] {
        // Returns early once an answer is ready or nothing is queued or being looked at.
        return !shared_->answers.empty() || (shared_->queued == 0 && shared_->looking == 0);
    });
}

}  // namespace vexlo
