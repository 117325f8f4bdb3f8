/*
 * Tests three functions over mount information. ParseMountTable reads either /proc/self/mountinfo
 * lines or the older /proc/mounts format into a mount point, a file system and a source; it turns
 * \040 into a space and skips lines it cannot parse. MountDriveType finds the mount holding a
 * folder and maps it to a DriveType, asking a callback whether a source is removable.
 * IsRemovableBlockDevice answers that question from a folder tree of per-disk removable flags.
 * kMountInfo feeds the first two tests.
 */
#include "platform/posix/MountTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace vexlo {
namespace {

// /proc/self/mountinfo of a desktop with a network share, a USB stick, a CD, a disk that the
// kernel calls removable, and a folder whose name has a space (the kernel writes \040).
const std::string kMountInfo =
    "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw,errors=remount-ro\n"
    "23 22 0:21 / /proc rw,nosuid - proc proc rw\n"
    "24 22 0:22 / /tmp rw,nosuid,nodev shared:5 - tmpfs tmpfs rw,size=4G\n"
    "30 22 0:40 / /home/u/share rw,relatime shared:9 - nfs4 server:/export rw,vers=4.2\n"
    "31 30 8:3 / /home/u/share/local rw shared:10 - ext4 /dev/sda3 rw\n"
    "32 22 8:17 / /media/u/USB\\040STICK rw,nosuid shared:11 - vfat /dev/sdb1 rw\n"
    "33 22 11:0 / /run/media/u/CDROM ro shared:12 - iso9660 /dev/sr0 ro\n"
    "34 22 8:33 / /mnt/card rw master:3 shared:13 - exfat /dev/sdc1 rw\n"
    "35 22 0:50 / /home/u/cloud rw - fuse.rclone remote: rw,user_id=1000\n"
    "36 22 0:51 / /srv/data rw - xfs /dev/sdd1 rw\n"
    "37 36 0:52 / /srv/data rw - cifs //nas/data rw\n";

// Entries keep line order, one per line. In mountinfo the file system and source are the two
// fields after the " - " separator.
TEST(MountTable, ParsesMountInfoAndProcMounts) {
    const auto mounts = ParseMountTable(kMountInfo);
    ASSERT_EQ(mounts.size(), 11u);
    EXPECT_EQ(mounts[0].mountPoint, "/");
    EXPECT_EQ(mounts[0].fileSystem, "ext4");
    EXPECT_EQ(mounts[0].source, "/dev/sda2");
    EXPECT_EQ(mounts[3].fileSystem, "nfs4");
    EXPECT_EQ(mounts[3].source, "server:/export");
    EXPECT_EQ(mounts[5].mountPoint, "/media/u/USB STICK");
    // Without optional fields.
    EXPECT_EQ(mounts[1].mountPoint, "/proc");
    EXPECT_EQ(mounts[1].fileSystem, "proc");

    // The old format's blank line and "not a mount line" are skipped. The last line has no newline
    // but still counts, giving 3 entries.
    const auto old = ParseMountTable(
        "/dev/sda2 / ext4 rw,relatime 0 0\n"
        "server:/export /home/u/my\\040share nfs rw 0 0\n"
        "\n"
        "not a mount line\n"
        "tmpfs /tmp tmpfs rw 0 0");
    ASSERT_EQ(old.size(), 3u);
    EXPECT_EQ(old[1].mountPoint, "/home/u/my share");
    EXPECT_EQ(old[1].fileSystem, "nfs");
    EXPECT_EQ(old[1].source, "server:/export");
    EXPECT_EQ(old[2].mountPoint, "/tmp");

    EXPECT_TRUE(ParseMountTable("").empty());
    // A mountinfo-shaped line without its "-" separator yields no entry.
    EXPECT_TRUE(ParseMountTable("22 1 8:2 / / rw shared:1 ext4 /dev/sda2 rw\n").empty());
}

// The mount is the longest mount point that equals the folder or is a parent of it by whole path
// components, so /home/u/shared stays on / while /home/u/share/local gets its own ext4 mount. Of
// two mounts on /srv/data the later line wins.
TEST(MountTable, DriveTypeComesFromTheMountThatHoldsTheFolder) {
    const auto mounts = ParseMountTable(kMountInfo);
    // The callback reports only /dev/sdc1, so /mnt/card is Removable through it, while the USB
    // stick under /media is Removable without it.
    const auto removable = [](const std::string& source) { return source == "/dev/sdc1"; };
    struct Case {
        std::string folder;
        DriveType type;
    };
    const std::vector<Case> cases = {
        {"/", DriveType::Fixed},
        {"/home/u/.wine/drive_c", DriveType::Fixed},
        {"/tmp/x", DriveType::Fixed},  // tmpfs holds /tmp on many machines
        {"/home/u/share", DriveType::Remote},
        {"/home/u/share/docs", DriveType::Remote},
        {"/home/u/share/local", DriveType::Fixed},  // a mount inside the share
        {"/home/u/shared", DriveType::Fixed},       // a name that only starts like it
        {"/media/u/USB STICK", DriveType::Removable},
        {"/media/u/USB STICK/tc", DriveType::Removable},
        {"/run/media/u/CDROM", DriveType::CdRom},
        {"/mnt/card/x", DriveType::Removable},
        {"/home/u/cloud", DriveType::Remote},
        {"/srv/data", DriveType::Remote},  // the later of two mounts on one point
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MountDriveType(mounts, c.folder, removable), c.type) << c.folder;
    }
    // With an empty table, every folder is Fixed.
    EXPECT_EQ(MountDriveType({}, "/x", removable), DriveType::Fixed);
}

// Builds a tree with one folder per disk, each holding a removable file of 0 or 1, and passes its
// path as root. A partition takes its disk's flag once the suffix is dropped: sdb15 to sdb,
// mmcblk0p1 to mmcblk0, nvme0n1p2 to nvme0n1. Unknown disks, sources outside /dev and a bare
// "/dev/" are false.
TEST(MountTable, RemovableDevicesAndTheirPartitions) {
    test::TempFolder sys;
    for (const auto& [disk, flag] : std::vector<std::pair<std::string, std::string>>{
             {"sda", "0\n"}, {"sdb", "1\n"}, {"mmcblk0", "1\n"}, {"nvme0n1", "0\n"}}) {
        std::filesystem::create_directory(sys.path() / disk);
        sys.write(disk + "/removable", flag);
    }
    const std::string root = sys.path().string();
    struct Case {
        std::string source;
        bool removable;
    };
    const std::vector<Case> cases = {
        {"/dev/sda", false},       {"/dev/sda2", false}, {"/dev/sdb", true},
        {"/dev/sdb1", true},       {"/dev/sdb15", true}, {"/dev/mmcblk0p1", true},
        {"/dev/nvme0n1p2", false}, {"/dev/sdz1", false}, {"server:/export", false},
        {"tmpfs", false},          {"/dev/", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsRemovableBlockDevice(root, c.source), c.removable) << c.source;
    }
}

}  // namespace
}  // namespace vexlo
