#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PathMap.h"

namespace vexlo {

// One line of the kernel's mount table.
struct MountEntry {
    std::string mountPoint;
    std::string fileSystem;  // "ext4", "nfs4", "fuse.sshfs", ...
    std::string source;      // "/dev/sdb1", "server:/export", ...
};

// Parses /proc/self/mountinfo or /proc/mounts (each line may be of either form); lines that
// are neither are skipped. Octal escapes (\040 for a space) are decoded.
std::vector<MountEntry> ParseMountTable(std::string_view text);

// Whether the block device a mount's source names is removable; given the source, e.g.
// "/dev/sdb1".
using RemovableDeviceCheck = std::function<bool(const std::string& source)>;

// The kind of drive for a canonical host folder, by the mount that holds it (the one with
// the longest mount point; the later one when the same point is mounted twice): network file
// systems are Remote, CD file systems CdRom, mounts under /media or /run/media and removable
// block devices Removable, everything else Fixed.
DriveType MountDriveType(const std::vector<MountEntry>& mounts, const std::string& hostFolder,
                         const RemovableDeviceCheck& isRemovable);

// Reads /sys/block/<disk>/removable under `sysBlockFolder` for a /dev source; a partition
// (sdb1, nvme0n1p2, mmcblk0p1) is looked up by its disk.
bool IsRemovableBlockDevice(const std::string& sysBlockFolder, const std::string& source);

}  // namespace vexlo
