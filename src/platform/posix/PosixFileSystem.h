#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

namespace vexlo {

// Host files through POSIX calls. Error texts read "<path>: <reason>".
class PosixFileSystem : public FileSystem {
public:
    FileStatus status(const std::string& hostPath) override;
    std::vector<std::string> listFolder(const std::string& hostPath) override;
    bool readFile(const std::string& hostPath, std::string& bytes, std::string* error) override;
    bool readFileStart(const std::string& hostPath, std::size_t limit, std::string& bytes,
                       std::string* error) override;
    bool readRange(const std::string& hostPath, std::uint64_t offset, std::size_t length,
                   std::string& bytes, std::string* error) override;
    // The temporary file is ".<name>.XXXXXX" beside the link's final target; one of these
    // older than ten minutes, left by a save that was killed, goes with the next successful
    // save. A new file gets mode 0666 less the umask. Owner and group are copied when the
    // process may set them; root failing to set them is an error.
    using FileSystem::replaceIfUnchanged;
    ReplaceResult replaceIfUnchanged(const std::string& hostPath, std::string_view bytes,
                                     const FileStatus* expected, ReadOnlyFile readOnly) override;

    // Creates a folder and the folders above it that are missing (mode 0777 less the umask);
    // true when it exists as a folder afterwards.
    bool createFolders(const std::string& hostPath);
};

}  // namespace vexlo
