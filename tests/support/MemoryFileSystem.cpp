/*
 * Keeps files as bytes in memory, keyed by host path, and maps drive and UNC paths to host paths
 * and back. Each put stamps a file with a new counter value that status reports as both
 * modification time and identity, so any write makes earlier statuses stale. Reads count
 * themselves and the bytes they return, for tests that check how much was read. replaceIfUnchanged
 * plays out the failures a test arranged, then compares the expected status and applies at most
 * one queued change per path before writing.
 */
#include "support/MemoryFileSystem.h"

#include <algorithm>
#include <cctype>

#include "core/text/CaseFold.h"

namespace vexlo::test {

// clock_ is raised before use, so every put, even of the same bytes, gets a new, larger version.
void MemoryFileSystem::put(const std::string& path, std::string bytes) {
    files_[path] = File{std::move(bytes), ++clock_};
}

// Bypasses the read counters and the unreadable set.
std::optional<std::string> MemoryFileSystem::get(const std::string& path) const {
    const auto found = files_.find(path);
    if (found == files_.end()) {
        return std::nullopt;
    }
    return found->second.bytes;
}

// The next `count` replaces that pass the read-only check fail with `reason`, each one using up
// one.
void MemoryFileSystem::failReplaces(int count, std::string reason) {
    failures_ = count;
    failureReason_ = std::move(reason);
}

FileStatus MemoryFileSystem::status(const std::string& hostPath) {
    FileStatus status;
    // Folders are checked first; the map value is the folder's writable flag. A path in neither
    // map gets FileStatus as default-constructed.
    if (const auto folder = folders_.find(hostPath); folder != folders_.end()) {
        status.exists = true;
        status.isDirectory = true;
        status.writable = folder->second;
        return status;
    }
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

std::vector<std::string> MemoryFileSystem::listFolder(const std::string& hostPath) {
    std::vector<std::string> names;
    // Only files and only direct children: "/a" lists "/a/x" but neither "/a/b/y" nor a folder in
    // folders_.
    const std::string prefix = hostPath.ends_with('/') ? hostPath : hostPath + "/";
    for (const auto& [path, file] : files_) {
        if (path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos) {
            names.push_back(path.substr(prefix.size()));
        }
    }
    return names;
}

bool MemoryFileSystem::readFile(const std::string& hostPath, std::string& bytes,
                                std::string* error) {
    return readFileStart(hostPath, std::string::npos, bytes, error);
}

bool MemoryFileSystem::readFileStart(const std::string& hostPath, std::size_t limit,
                                     std::string& bytes, std::string* error) {
    // Counted before the lookup, so failed reads count too.
    ++reads_;
    const auto found = files_.find(hostPath);
    // A missing file fails with the same Permission denied message as an unreadable one.
    if (found == files_.end() || unreadable_.count(hostPath) != 0) {
        if (error != nullptr) {
            *error = hostPath + ": Permission denied";
        }
        return false;
    }
    // readFile passes npos and gets every byte; bytesRead_ adds only what is returned.
    bytes = found->second.bytes.substr(0, limit);
    bytesRead_ += bytes.size();
    return true;
}

bool MemoryFileSystem::readRange(const std::string& hostPath, std::uint64_t offset,
                                 std::size_t length, std::string& bytes, std::string* error) {
    ++reads_;
    ++rangeReads_;
    const auto found = files_.find(hostPath);
    if (found == files_.end() || unreadable_.count(hostPath) != 0) {
        if (error != nullptr) {
            *error = hostPath + ": Permission denied";
        }
        return false;
    }
    const std::string& all = found->second.bytes;
    // An offset at or past the end succeeds with no bytes; a length past the end returns what is
    // there.
    bytes = offset >= all.size() ? std::string() : all.substr(offset, length);
    bytesRead_ += bytes.size();
    return true;
}

void MemoryFileSystem::changeDuringNextReplace(const std::string& path, std::string bytes,
                                               Window window) {
    // One change per path; a second call replaces the first before it is used.
    intrusions_[path] = Intrusion{std::move(bytes), window};
}

ReplaceResult MemoryFileSystem::replaceIfUnchanged(const std::string& hostPath,
                                                   std::string_view bytes,
                                                   const FileStatus* expected,
                                                   ReadOnlyFile readOnly) {
    // Counted even when the replace fails.
    ++replaces_;
    ReplaceResult result;
    std::string reason;
    // The first matching check wins; a read-only refusal leaves the failure count untouched, and
    // any other ReadOnlyFile value lets a read-only file be replaced.
    if (readOnly_.count(hostPath) != 0 && readOnly == ReadOnlyFile::Refuse) {
        reason = "the file is read-only";
    } else if (failures_ > 0) {
        --failures_;
        reason = failureReason_;
    } else if (hostPath.rfind('/') > 0 && hostPath.find("/missing/") != std::string::npos) {
        reason = "No such file or directory";
    } else if (const auto folder = folders_.find(hostPath.substr(0, hostPath.rfind('/')));
               folder != folders_.end() && !folder->second) {
        // The parent folder, all before the last '/', fails only when registered as not writable.
        reason = "Permission denied";
    }
    if (!reason.empty()) {
        result.error = hostPath + ": " + reason;
        return result;
    }
    // Errors return before this, so they neither compare versions nor use up a queued change.
    const FileStatus before = status(hostPath);
    // With no expected status the comparison is skipped.
    if (expected != nullptr && !before.sameVersionAs(*expected)) {
        result.outcome = ReplaceOutcome::ChangedBefore;
        return result;
    }
    if (const auto intrusion = intrusions_.find(hostPath); intrusion != intrusions_.end()) {
        Intrusion other = std::move(intrusion->second);
        // Erased before acting, so the change applies to one replace only.
        intrusions_.erase(intrusion);
        // BeforeRename leaves the other bytes in the file and drops the caller's; otherwise the
        // caller's bytes are written and the other ones returned in changedBytes.
        if (other.window == Window::BeforeRename) {
            put(hostPath, std::move(other.bytes));
            result.outcome = ReplaceOutcome::ChangedBefore;
            return result;
        }
        put(hostPath, std::string(bytes));
        result.outcome = ReplaceOutcome::ChangedAfter;
        result.changedBytes = std::move(other.bytes);
        // The status after the write, carrying the new version from put.
        result.written = status(hostPath);
        return result;
    }
    put(hostPath, std::string(bytes));
    result.outcome = ReplaceOutcome::Replaced;
    result.written = status(hostPath);
    return result;
}

namespace {

bool IsUncPath(const std::string& tcPath) {
    return tcPath.starts_with("\\\\");
}

// The host path of `rest`, what follows the drive or share, inside the host folder `root`.
std::string JoinHost(const std::string& root, std::string rest) {
    // Root "/p/drive_c" with rest "\Windows\x" gives "/p/drive_c/Windows/x", root "/" with "\etc"
    // gives "/etc", and an empty rest gives the root.
    std::replace(rest.begin(), rest.end(), '\\', '/');
    while (rest.starts_with('/')) {
        rest.erase(0, 1);
    }
    return root.ends_with('/') ? root + rest : (rest.empty() ? root : root + "/" + rest);
}

}  // namespace

void ZDrivePathMap::addShare(std::string share, std::string hostFolder) {
    // Folded as toHostPath folds the path, so shares match whatever their case.
    shares_[FoldCase(share)] = std::move(hostFolder);
}

std::string ZDrivePathMap::toHostPath(const std::string& tcPath) {
    if (IsUncPath(tcPath)) {
        const std::string folded = FoldCase(tcPath);
        for (const auto& [share, root] : shares_) {
            // The share must end at a backslash or the path's end: \\srv\docs matches \\srv\docs\a
            // but not \\srv\docs2. The rest comes from the unfolded path, keeping its case.
            if (folded.starts_with(share) &&
                (folded.size() == share.size() || folded[share.size()] == '\\')) {
                return JoinHost(root, tcPath.substr(share.size()));
            }
        }
        // A UNC path with no matching share maps to nothing.
        return {};
    }
    // Anything without a letter and colon, such as a relative path, maps to nothing.
    if (tcPath.size() < 2 || tcPath[1] != ':') {
        return {};
    }
    // The letter is upper-cased before lookup, so drives_ must be keyed by upper-case letters.
    const auto drive =
        drives_.find(static_cast<char>(std::toupper(static_cast<unsigned char>(tcPath[0]))));
    if (drive == drives_.end()) {
        return {};
    }
    return JoinHost(drive->second, tcPath.substr(2));
}

std::string ZDrivePathMap::toTcPath(const std::string& hostPath) {
    if (hostPath.empty() || hostPath[0] != '/') {
        return {};
    }
    // The drive whose folder is the longest match.
    const std::pair<const char, std::string>* best = nullptr;
    for (const auto& drive : drives_) {
        const std::string& root = drive.second;
        // Root "/" holds every absolute path; any other root needs an exact match or a '/' after
        // it, so "/p/drive_cx" is not inside "/p/drive_c".
        const bool inside = root == "/" || hostPath == root || hostPath.starts_with(root + "/");
        // With C: at "/p/drive_c" and Z: at "/", "/p/drive_c/a" gives "C:\a" and "/etc/a" gives
        // "Z:\etc\a"; of equal-length roots the first found stays.
        if (inside && (best == nullptr || root.size() > best->second.size())) {
            best = &drive;
        }
    }
    if (best == nullptr) {
        return {};
    }
    std::string rest =
        best->second == "/" ? hostPath.substr(1) : hostPath.substr(best->second.size());
    while (rest.starts_with('/')) {
        rest.erase(0, 1);
    }
    std::replace(rest.begin(), rest.end(), '/', '\\');
    return std::string(1, best->first) + ":\\" + rest;
}

DriveType ZDrivePathMap::driveType(const std::string& tcPath) {
    // Every UNC path is Remote, even one with no share added.
    if (IsUncPath(tcPath)) {
        return DriveType::Remote;
    }
    // An unmapped drive reports NoRootDir; a mapped one is Fixed unless types_ holds another type
    // for its letter.
    if (toHostPath(tcPath).empty()) {
        return DriveType::NoRootDir;
    }
    const auto type =
        types_.find(static_cast<char>(std::toupper(static_cast<unsigned char>(tcPath[0]))));
    return type == types_.end() ? DriveType::Fixed : type->second;
}

}  // namespace vexlo::test
