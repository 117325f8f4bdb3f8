#include "platform/posix/PosixPathMap.h"

#include <string_view>

namespace vexlo {

namespace {

bool IsTcSeparator(char c) {
    return c == '\\' || c == '/';
}

// `rest` with each run of separators replaced by one `separator`.
std::string JoinWith(std::string_view rest, char separator, bool (*isSeparator)(char)) {
    std::string out;
    out.reserve(rest.size());
    for (const char c : rest) {
        if (!isSeparator(c)) {
            out.push_back(c);
        } else if (out.empty() || out.back() != separator) {
            out.push_back(separator);
        }
    }
    return out;
}

}  // namespace

std::string PosixPathMap::toHostPath(const std::string& tcPath) {
    if (tcPath.size() < 2 || (tcPath[0] != 'Z' && tcPath[0] != 'z') || tcPath[1] != ':') {
        return {};
    }
    // "Z:name" is relative to the drive's current folder, which a host path cannot express.
    const std::string_view rest = std::string_view(tcPath).substr(2);
    if (!rest.empty() && !IsTcSeparator(rest.front())) {
        return {};
    }
    std::string host = JoinWith(rest, '/', IsTcSeparator);
    return host.empty() ? "/" : host;
}

std::string PosixPathMap::toTcPath(const std::string& hostPath) {
    if (!hostPath.starts_with('/')) {
        return {};
    }
    return "Z:" + JoinWith(hostPath, '\\', [](char c) { return c == '/'; });
}

}  // namespace vexlo
