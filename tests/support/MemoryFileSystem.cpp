#include "support/MemoryFileSystem.h"

#include <algorithm>

namespace vexlo::test {

void MemoryFileSystem::put(const std::string& path, std::string bytes) {
    files_[path] = File{std::move(bytes), ++clock_};
}

std::optional<std::string> MemoryFileSystem::get(const std::string& path) const {
    const auto found = files_.find(path);
    if (found == files_.end()) {
        return std::nullopt;
    }
    return found->second.bytes;
}

void MemoryFileSystem::failReplaces(int count, std::string reason) {
    failures_ = count;
    failureReason_ = std::move(reason);
}

FileStatus MemoryFileSystem::status(const std::string& hostPath) {
    FileStatus status;
    const auto found = files_.find(hostPath);
    if (found != files_.end()) {
        status.exists = true;
        status.writable = readOnly_.count(hostPath) == 0;
        status.size = found->second.bytes.size();
        status.modifiedNs = found->second.version;
        status.identity = static_cast<std::uint64_t>(found->second.version);
    }
    return status;
}

bool MemoryFileSystem::readFile(const std::string& hostPath, std::string& bytes,
                                std::string* error) {
    ++reads_;
    const auto found = files_.find(hostPath);
    if (found == files_.end() || unreadable_.count(hostPath) != 0) {
        if (error != nullptr) {
            *error = hostPath + ": Permission denied";
        }
        return false;
    }
    bytes = found->second.bytes;
    return true;
}

bool MemoryFileSystem::replaceFile(const std::string& hostPath, std::string_view bytes,
                                   std::string* error) {
    ++replaces_;
    std::string reason;
    if (readOnly_.count(hostPath) != 0) {
        reason = "the file is read-only";
    } else if (failures_ > 0) {
        --failures_;
        reason = failureReason_;
    } else if (hostPath.rfind('/') > 0 && hostPath.find("/missing/") != std::string::npos) {
        reason = "No such file or directory";
    }
    if (!reason.empty()) {
        if (error != nullptr) {
            *error = hostPath + ": " + reason;
        }
        return false;
    }
    put(hostPath, std::string(bytes));
    return true;
}

std::string ZDrivePathMap::toHostPath(const std::string& tcPath) {
    if (tcPath.size() < 2 || (tcPath[0] != 'Z' && tcPath[0] != 'z') || tcPath[1] != ':') {
        return {};
    }
    std::string host = tcPath.substr(2);
    std::replace(host.begin(), host.end(), '\\', '/');
    return host.empty() || host[0] != '/' ? "/" + host : host;
}

std::string ZDrivePathMap::toTcPath(const std::string& hostPath) {
    if (hostPath.empty() || hostPath[0] != '/') {
        return {};
    }
    std::string tc = "Z:" + hostPath;
    std::replace(tc.begin(), tc.end(), '/', '\\');
    return tc;
}

}  // namespace vexlo::test
