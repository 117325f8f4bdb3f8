#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/FileSystem.h"
#include "platform/PathMap.h"

namespace vexlo::test {

// Files in memory, with failures on demand and counters of what was asked.
class MemoryFileSystem : public FileSystem {
public:
    void put(const std::string& path, std::string bytes);
    // Simulates another program writing the file (a new version on "disk").
    void changeBehindTheScenes(const std::string& path, std::string bytes) { put(path, bytes); }
    void remove(const std::string& path) { files_.erase(path); }
    std::optional<std::string> get(const std::string& path) const;

    // A folder that exists (files exist once put); read-only folders cannot be written.
    void addFolder(const std::string& path, bool writable = true) { folders_[path] = writable; }
    void setReadOnly(const std::string& path) { readOnly_.insert(path); }
    void setUnreadable(const std::string& path) { unreadable_.insert(path); }
    // The next replaceFile calls fail with this reason (disk full, I/O error).
    void failReplaces(int count, std::string reason = "No space left on device");

    // When another program writes during a replace: before the new file takes the old one's
    // place (the replace sees it), or after the last look (the write goes into the old file,
    // which the rename throws away).
    enum class Window { BeforeRename, AfterRename };
    // The next replace of `path` meets another program writing `bytes` in `window`.
    void changeDuringNextReplace(const std::string& path, std::string bytes, Window window);

    // Reads of every kind, and the bytes they returned; rangeReads() counts readRange alone.
    int reads() const { return reads_; }
    int rangeReads() const { return rangeReads_; }
    std::size_t bytesRead() const { return bytesRead_; }
    int replaces() const { return replaces_; }

    FileStatus status(const std::string& hostPath) override;
    std::vector<std::string> listFolder(const std::string& hostPath) override;
    bool readFile(const std::string& hostPath, std::string& bytes, std::string* error) override;
    bool readFileStart(const std::string& hostPath, std::size_t limit, std::string& bytes,
                       std::string* error) override;
    bool readRange(const std::string& hostPath, std::uint64_t offset, std::size_t length,
                   std::string& bytes, std::string* error) override;
    using FileSystem::replaceIfUnchanged;
    ReplaceResult replaceIfUnchanged(const std::string& hostPath, std::string_view bytes,
                                     const FileStatus* expected, ReadOnlyFile readOnly) override;

private:
    struct File {
        std::string bytes;
        std::int64_t version = 0;
    };
    struct Intrusion {
        std::string bytes;
        Window window;
    };
    std::map<std::string, File> files_;
    std::map<std::string, Intrusion> intrusions_;
    std::map<std::string, bool> folders_;
    std::set<std::string> readOnly_;
    std::set<std::string> unreadable_;
    std::int64_t clock_ = 0;
    int failures_ = 0;
    std::string failureReason_;
    int reads_ = 0;
    int rangeReads_ = 0;
    std::size_t bytesRead_ = 0;
    int replaces_ = 0;
};

// "Z:\" is "/", and more drives can be added: enough for tests that do not need Wine's drives.
// Paths match exactly (no letter-case search). Mapped drives are Fixed unless set otherwise,
// UNC paths are Remote, anything else NoRootDir.
class ZDrivePathMap : public PathMap {
public:
    ZDrivePathMap() { drives_['Z'] = "/"; }
    // Drive `letter` (upper case) maps to `hostFolder` ("/c").
    void addDrive(char letter, std::string hostFolder) { drives_[letter] = std::move(hostFolder); }
    // The drive reports `type` instead of Fixed (removable and CD drives, RAM disks).
    void setDriveType(char letter, DriveType type) { types_[letter] = type; }
    // UNC paths below `share` (\\server\share, any letter case) map to `hostFolder`.
    void addShare(std::string share, std::string hostFolder);

    std::string toHostPath(const std::string& tcPath) override;
    std::string toTcPath(const std::string& hostPath) override;
    DriveType driveType(const std::string& tcPath) override;

private:
    std::map<char, std::string> drives_;
    std::map<char, DriveType> types_;
    std::map<std::string, std::string> shares_;  // folded share -> host folder
};

}  // namespace vexlo::test
