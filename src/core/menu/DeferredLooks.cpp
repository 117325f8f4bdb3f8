/*
 * Records what background checks learnt of paths and queues each unknown path once for a look. The
 * queue and the waiting items are handed over by swapping them out, so each is taken once.
 * forgetAnswers clears what was learnt and bumps the generation.
 */
#include "core/menu/DeferredLooks.h"

namespace vexlo {

const FileStatus* DeferredLooks::known(const std::string& path) const {
    const auto found = known_.find(path);
    return found == known_.end() ? nullptr : &found->second;
}

void DeferredLooks::learn(const std::string& path, const FileStatus& status) {
    known_[path] = status;
    requested_.erase(path);
}

void DeferredLooks::request(const std::string& path) {
    // insert().second is false for a path already asked for, so requests_ never holds it twice.
    if (known_.count(path) == 0 && requested_.insert(path).second) {
        requests_.push_back(path);
    }
}

std::vector<std::string> DeferredLooks::takeRequests() {
    std::vector<std::string> taken;
    taken.swap(requests_);
    return taken;
}

std::vector<DeferredLooks::WaitingItem> DeferredLooks::takeWaiting() {
    std::vector<WaitingItem> taken;
    taken.swap(waiting_);
    return taken;
}

void DeferredLooks::forgetAnswers() {
    known_.clear();
    requested_.clear();
    requests_.clear();
    ++generation_;
}

}  // namespace vexlo
