#pragma once

#include <array>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PathMap.h"
#include "platform/posix/MountTable.h"
#include "platform/posix/PosixFileSystem.h"

namespace vexlo {

// The drive map. With a Wine prefix the drives are the links in its dosdevices folder
// ("c:" -> "../drive_c", "z:" -> "/"); without one, Z: is the root folder and no other drive
// exists. Separators are made uniform and runs of them become one. A name that does not exist
// with the letter case written is looked up without regard to case, as Wine does; a name
// that does not exist at all is kept as written, so that new files can be named.
//
// The drives are read once, when first needed. `mountTable` and `sysBlockFolder` tell where the
// kernel's mount table and block devices are read from (tests point them at fixtures).
class PosixPathMap : public PathMap {
public:
    PosixPathMap();
    explicit PosixPathMap(std::optional<std::string> winePrefix,
                          std::string mountTable = "/proc/self/mountinfo",
                          std::string sysBlockFolder = "/sys/block");

    std::string toHostPath(const std::string& tcPath) override;
    std::string toHostPathAsWritten(const std::string& tcPath) override;
    std::string toTcPath(const std::string& hostPath) override;
    DriveType driveType(const std::string& tcPath) override;

private:
    struct Drive {
        std::string target;         // canonical, no trailing "/" except for the root folder
        std::string writtenTarget;  // the link as written, made absolute and tidied
    };

    void loadDrives();
    const Drive* drive(char letter);
    // The drive of a path in Total Commander's notation and the rest after "X:"; null when the
    // path names no mapped drive or is relative to a drive's current folder.
    const Drive* mappedDrive(const std::string& tcPath, std::string_view& rest);
    // The drive letter and the rest for a host path matched against one spelling of the
    // targets; nothing when no drive holds it. `matched` is the matched target's length.
    std::optional<std::string> matchDrive(const std::string& normalized, bool canonicalTargets,
                                          std::size_t& matched) const;
    const std::vector<MountEntry>& mounts();

    std::optional<std::string> prefix_;
    std::string mountTable_;
    std::string sysBlockFolder_;
    bool loaded_ = false;
    std::array<std::optional<Drive>, 26> drives_;
    PosixFileSystem files_;
    std::vector<MountEntry> mounts_;
    std::optional<std::chrono::steady_clock::time_point> mountsReadAt_;
    // Drive types by upper-case letter, as long as the mount table read is fresh.
    std::map<char, DriveType> driveTypes_;

    // The entry of `folder` whose name equals `name` ignoring case.
    std::optional<std::string> findIgnoringCase(const std::string& folder, std::string_view name);
    struct FolderNames {
        bool valid = false;
        FileStatus status;
        std::map<std::string, std::string> byFoldedName;
    };
    std::map<std::string, FolderNames> folderNames_;
};

}  // namespace vexlo
