/*
 * Strips the host path off each line of a failure reason; lines are joined again with '\n'.
 */
#include "core/files/FailureReason.h"

#include <string_view>

namespace vexlo {

std::string ReasonWithoutPath(const std::string& reason, const std::string& hostPath) {
    const std::string prefix = hostPath + ": ";
    std::string result;
    std::size_t begin = 0;
    // The loop runs while begin is at most the size, so "a\n" gives the lines "a" and "", and the
    // result keeps its trailing line break.
    while (begin <= reason.size()) {
        std::size_t end = reason.find('\n', begin);
        if (end == std::string::npos) {
            end = reason.size();
        }
        std::string_view line(reason.data() + begin, end - begin);
        if (!hostPath.empty() && line.starts_with(prefix)) {
            line.remove_prefix(prefix.size());
        }
        if (begin > 0) {
            result += '\n';
        }
        result += line;
        begin = end + 1;
    }
    return result;
}

}  // namespace vexlo
