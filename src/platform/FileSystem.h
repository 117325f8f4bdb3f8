#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo {

// What the program needs to know about a file on the host.
struct FileStatus {
    bool exists = false;
    bool isDirectory = false;
    // The current user may write it (checked with the effective ids). Root may write anything,
    // so for root it means that a write permission bit is present.
    bool writable = false;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;  // modification time, nanoseconds since the epoch
    std::uint64_t identity = 0;   // changes when the file is replaced by another one
    // Why the path names nothing, when the reason is not simply that it is missing
    // ("a symbolic link loop", "Permission denied").
    std::string problem;

    bool sameVersionAs(const FileStatus& other) const {
        return exists == other.exists && size == other.size && modifiedNs == other.modifiedNs &&
               identity == other.identity;
    }
};

enum class ReplaceOutcome {
    Replaced,
    Failed,         // nothing was written; `error` says why
    ChangedBefore,  // the file was not the expected version: nothing was written
    // The new bytes are in place, but another program wrote into the old file while it was
    // being replaced: `changedBytes` holds what the old file held at the end.
    ChangedAfter,
};

struct ReplaceResult {
    ReplaceOutcome outcome = ReplaceOutcome::Failed;
    std::string error;
    std::string changedBytes;
    FileStatus written;  // the new file, after Replaced and ChangedAfter

    bool replaced() const { return outcome == ReplaceOutcome::Replaced; }
};

// What a replace does with a file the current user may not write.
enum class ReadOnlyFile {
    Refuse,
    Replace,  // the new file takes its place and stays read-only (the folder must be writable)
};

// Host file access. Paths are host paths (see PathMap for Total Commander's notation).
class FileSystem {
public:
    // Files larger than this are not read: no settings file comes near it.
    static constexpr std::uint64_t kMaxFileSize = std::uint64_t{256} << 20;

    virtual ~FileSystem() = default;

    // Status of the file a path names; a symbolic link is followed.
    virtual FileStatus status(const std::string& hostPath) = 0;

    // The names of the entries of a folder (not "." and ".."); empty when it cannot be read.
    virtual std::vector<std::string> listFolder(const std::string& hostPath) = 0;

    // Reads the whole file. Only regular files up to kMaxFileSize are read. On failure returns
    // false and sets *error (when given) to the reason.
    virtual bool readFile(const std::string& hostPath, std::string& bytes, std::string* error) = 0;

    // Reads the first `limit` bytes of the file, or all of a shorter one; errors as readFile.
    virtual bool readFileStart(const std::string& hostPath, std::size_t limit, std::string& bytes,
                               std::string* error) = 0;

    // Reads up to `length` bytes from `offset` of a regular file of any size; fewer at the
    // file's end, none past it. Errors as readFile. For formats read piece by piece (programs'
    // icon resources), so that a large file is never read whole.
    virtual bool readRange(const std::string& hostPath, std::uint64_t offset, std::size_t length,
                           std::string& bytes, std::string* error) = 0;

    // Replaces the file's contents atomically: the bytes go to a temporary file in the same
    // folder, which then takes the file's place. The original's permissions, owner, group and
    // user extended attributes (Wine keeps a file's DOS attributes in one) are kept; a
    // symbolic link stays a link and its target is replaced. A file the current user may not
    // write is refused, unless `readOnly` says to replace it and keep it read-only. With
    // `expected`, a file that is not that version (size, modification time, identity; a
    // missing file is a version too) is left alone; in any case a change made while the new
    // file is written is reported (see ReplaceOutcome).
    virtual ReplaceResult replaceIfUnchanged(const std::string& hostPath, std::string_view bytes,
                                             const FileStatus* expected, ReadOnlyFile readOnly) = 0;
    ReplaceResult replaceIfUnchanged(const std::string& hostPath, std::string_view bytes,
                                     const FileStatus* expected) {
        return replaceIfUnchanged(hostPath, bytes, expected, ReadOnlyFile::Refuse);
    }

    // replaceIfUnchanged without an expected version; a change during the write is a failure.
    bool replaceFile(const std::string& hostPath, std::string_view bytes, std::string* error,
                     ReadOnlyFile readOnly = ReadOnlyFile::Refuse) {
        ReplaceResult result = replaceIfUnchanged(hostPath, bytes, nullptr, readOnly);
        if (result.outcome == ReplaceOutcome::ChangedBefore ||
            result.outcome == ReplaceOutcome::ChangedAfter) {
            result.error = hostPath + ": another program changed the file while it was saved";
        }
        if (!result.replaced() && error != nullptr) {
            *error = std::move(result.error);
        }
        return result.replaced();
    }
};

}  // namespace vexlo
