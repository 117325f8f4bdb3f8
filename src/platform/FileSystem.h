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
    // Write permission bits are present for the owner, group or others. Checked explicitly:
    // the program may run as root, for whom a write never fails on permissions.
    bool writable = false;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;  // modification time, nanoseconds since the epoch
    std::uint64_t identity = 0;   // changes when the file is replaced by another one

    bool sameVersionAs(const FileStatus& other) const {
        return exists == other.exists && size == other.size && modifiedNs == other.modifiedNs &&
               identity == other.identity;
    }
};

// Host file access. Paths are host paths (see PathMap for Total Commander's notation).
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Status of the file a path names; a symbolic link is followed.
    virtual FileStatus status(const std::string& hostPath) = 0;

    // The names of the entries of a folder (not "." and ".."); empty when it cannot be read.
    virtual std::vector<std::string> listFolder(const std::string& hostPath) = 0;

    // Reads the whole file. On failure returns false and sets *error (when given) to the reason.
    virtual bool readFile(const std::string& hostPath, std::string& bytes, std::string* error) = 0;

    // Reads the first `limit` bytes of the file, or all of a shorter one; errors as readFile.
    virtual bool readFileStart(const std::string& hostPath, std::size_t limit, std::string& bytes,
                               std::string* error) = 0;

    // Replaces the file's contents atomically: the bytes go to a temporary file in the same
    // folder, which then takes the file's place. The original's permissions, owner and group
    // are kept; a symbolic link stays a link and its target is replaced. A file without write
    // permission bits is refused. On failure the original is untouched and *error says why.
    virtual bool replaceFile(const std::string& hostPath, std::string_view bytes,
                             std::string* error) = 0;
};

}  // namespace vexlo
