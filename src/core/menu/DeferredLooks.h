#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/FileSystem.h"

namespace vexlo {

// Looks at paths on network and removable drives that a read leaves to a background check:
// what has been learnt of them, the paths still to look at, and the items that wait for them.
// Used on the window's thread only.
class DeferredLooks {
public:
    struct WaitingItem {
        std::string nodeKey;
        std::string command;  // as classified: a changed command makes the answer stale
    };

    // The status learnt of a path (Total Commander's notation), or null.
    const FileStatus* known(const std::string& path) const;
    void learn(const std::string& path, const FileStatus& status);
    // Asks for a look at a path not known yet; each path is asked for once.
    void request(const std::string& path);
    std::vector<std::string> takeRequests();

    void addWaiting(WaitingItem item) { waiting_.push_back(std::move(item)); }
    std::vector<WaitingItem> takeWaiting();
    bool anyWaiting() const { return !waiting_.empty(); }

    // Forgets the answers and the paths asked for (a file is read again: it is looked at
    // again); answers still on their way are dropped by their generation. Waiting items stay:
    // those of a document read no more find no node.
    void forgetAnswers();
    unsigned generation() const { return generation_; }

private:
    std::unordered_map<std::string, FileStatus> known_;
    std::unordered_set<std::string> requested_;
    std::vector<std::string> requests_;
    std::vector<WaitingItem> waiting_;
    unsigned generation_ = 0;
};

}  // namespace vexlo
