/*
 * Tests PosixPathMap, which translates between Total Commander drive paths and host paths and
 * classifies drives. Without a prefix, only Z: maps, and it maps to the host root. With a prefix,
 * drives come from the links in its dosdevices folder, and names are matched case-insensitively
 * against what exists. Host paths map back through the drive whose target is the longest leading
 * match of the resolved path. Drive types come from a mount table and a sys folder handed to the
 * constructor, so the host's own mounts do not matter.
 */
#include "platform/posix/PosixPathMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/FakeWinePrefix.h"
#include "support/TempFolder.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

struct PathCase {
    std::string from;
    std::string to;  // empty: not mappable
};

TEST(PosixPathMap, WithoutPrefixTcPathToHostPath) {
    // Drive letters match in either case, both separators are accepted, repeated separators
    // collapse, and a trailing separator is kept; bare "Z:" is the root. Drive-relative, other
    // drives, UNC, rootless, relative and unexpanded-variable forms all give empty.
    const std::vector<PathCase> cases = {
        {"Z:\\home\\u\\a.ini", "/home/u/a.ini"},
        {"z:\\home\\u\\a.ini", "/home/u/a.ini"},
        {"Z:/home/u/a.ini", "/home/u/a.ini"},
        {"Z:\\home/u\\a.ini", "/home/u/a.ini"},
        {"Z:\\\\home\\\\u\\", "/home/u/"},
        {"Z:\\home\\my files\\", "/home/my files/"},
        {"Z:\\", "/"},
        {"Z:/", "/"},
        {"Z:", "/"},
        {"Z:a.ini", ""},
        {"C:\\windows\\win.ini", ""},
        {"c:\\", ""},
        {"\\\\server\\share\\a.ini", ""},
        {"//server/share", ""},
        {"a\\b.ini", ""},
        {"\\home\\a.ini", ""},
        {"%Commander_Path%\\a.ini", ""},
        {"Z", ""},
        {"", ""},
    };
    PosixPathMap paths;
    for (const auto& c : cases) {
        EXPECT_EQ(paths.toHostPath(c.from), c.to) << c.from;
    }
}

TEST(PosixPathMap, WithoutPrefixHostPathToTcPath) {
    // Dot segments are resolved by text, for example "/home/./u/../v" becomes Z:\home\v. UTF-8
    // bytes pass through unchanged, and relative or empty input gives empty.
    const std::vector<PathCase> cases = {
        {"/home/u/a.ini", "Z:\\home\\u\\a.ini"},
        {"/home//u/", "Z:\\home\\u\\"},
        {"/home/./u/../v", "Z:\\home\\v"},
        {"/", "Z:\\"},
        {"//", "Z:\\"},
        {"/tmp/with space/\xC3\xA9.ini", "Z:\\tmp\\with space\\\xC3\xA9.ini"},
        {"home/u/a.ini", ""},
        {"./a.ini", ""},
        {"", ""},
        {"/home/u/sub\\x.ini", ""},  // would be read back as sub/x.ini
    };
    PosixPathMap paths;
    for (const auto& c : cases) {
        EXPECT_EQ(paths.toTcPath(c.from), c.to) << c.from;
        if (!c.to.empty()) {
            // Each mappable case must survive the trip to the host and back unchanged.
            EXPECT_EQ(paths.toTcPath(paths.toHostPath(c.to)), c.to) << c.to;
        }
    }
}

// A prefix with C: and Z: as Wine makes them, E: inside C: (to see the longest match win),
// D: by an absolute link, and entries that are not drives.
class PosixPathMapPrefix : public ::testing::Test {
protected:
    void SetUp() override {
        prefix_.addFile("C:\\Program Files\\totalcmd\\TOTALCMD.EXE", "MZ");
        prefix_.addFile("C:\\users\\u\\AppData\\Roaming\\GHISLER\\wincmd.ini", "[Configuration]");
        prefix_.addFile("C:\\windows\\system32\\x.dll");
        // A lowercase letter and a link relative to dosdevices; it resolves into C:'s Program
        // Files, so E: nests inside C:.
        prefix_.addDrive('e', "../drive_c/Program Files");
        fs::create_directories(other_.path() / "data");
        prefix_.addDrive('D', (other_.path() / "data").string());
        const fs::path devices = fs::path(prefix_.path()) / "dosdevices";
        // c::, x: (a file), y: (broken) and notadrive are dosdevices entries that must not yield
        // usable drives.
        fs::create_symlink("/dev/null", devices / "c::");
        fs::create_symlink("/no/such/folder", devices / "y:");
        fs::create_symlink("../drive_c/windows/system32/x.dll", devices / "x:");  // not a folder
        fs::create_directory(devices / "notadrive");
        // The temporary prefix may sit behind links, so expected host paths use its canonical
        // form.
        root_ = fs::canonical(prefix_.path()).string();
        driveC_ = root_ + "/drive_c";
    }

    test::FakeWinePrefix prefix_;
    test::TempFolder other_;
    std::string root_;
    std::string driveC_;
};

TEST_F(PosixPathMapPrefix, TcPathToHostPath) {
    PosixPathMap paths(prefix_.path());
    const std::string totalcmd = driveC_ + "/Program Files/totalcmd";
    const std::string data = fs::canonical(other_.path() / "data").string();
    // Bare "C:" gives the drive folder without a slash. Existing components are found regardless
    // of case, and the rest is kept as written. E: reaches the same file as C:, and Z: is always
    // the root.
    const std::vector<PathCase> cases = {
        {"C:\\windows", driveC_ + "/windows"},
        {"c:/windows/system32", driveC_ + "/windows/system32"},
        {"C:\\\\windows//system32\\", driveC_ + "/windows/system32/"},
        {"C:\\", driveC_ + "/"},
        {"C:", driveC_},
        {"C:\\Program Files\\totalcmd\\TOTALCMD.EXE", totalcmd + "/TOTALCMD.EXE"},
        // Names that differ only in case find what is there, as Windows would.
        {"C:\\program files\\TotalCmd\\totalcmd.exe", totalcmd + "/TOTALCMD.EXE"},
        {"c:\\USERS\\U\\appdata\\roaming\\ghisler\\WINCMD.INI",
         driveC_ + "/users/u/AppData/Roaming/GHISLER/wincmd.ini"},
        // What does not exist is kept as written, so new files can be named.
        {"C:\\program files\\TotalCmd\\New Menu.ini", totalcmd + "/New Menu.ini"},
        {"C:\\PROGRAM FILES\\Missing\\TOTALCMD.EXE",
         driveC_ + "/Program Files/Missing/TOTALCMD.EXE"},
        {"E:\\totalcmd\\totalcmd.exe", totalcmd + "/TOTALCMD.EXE"},
        {"d:\\x.ini", data + "/x.ini"},
        {"Z:\\", "/"},
        {"z:\\tmp", "/tmp"},
        {"C:windows", ""},
        {"X:\\", ""},  // a link to a file
        {"Y:\\", ""},  // a broken link
        {"Q:\\", ""},
        {"\\\\server\\share\\a.ini", ""},
        {"windows\\win.ini", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(paths.toHostPath(c.from), c.to) << c.from;
    }
}

// C:\Program Files is also E:\, so the longer E: target wins. "Program Files (x86)" stays on C:,
// which shows matching works on whole components. Paths through dosdevices/c: or through a linked
// prefix resolve to the same drives, and missing tails such as "new folder" still map.
TEST_F(PosixPathMapPrefix, HostPathToTcPathByLongestDrive) {
    PosixPathMap paths(prefix_.path());
    // The prefix reached through a link of its own.
    const fs::path linked = other_.path() / "linked-prefix";
    fs::create_directory_symlink(prefix_.path(), linked);
    const std::vector<PathCase> cases = {
        {driveC_ + "/windows/win.ini", "C:\\windows\\win.ini"},
        {driveC_ + "//windows/./", "C:\\windows\\"},
        {driveC_, "C:\\"},
        {driveC_ + "/", "C:\\"},
        {driveC_ + "/Program Files/totalcmd/TOTALCMD.EXE", "E:\\totalcmd\\TOTALCMD.EXE"},
        {driveC_ + "/Program Files", "E:\\"},
        {driveC_ + "/Program Files (x86)", "C:\\Program Files (x86)"},
        {driveC_ + "/users/../windows", "C:\\windows"},
        {root_ + "/dosdevices/c:/windows/new.ini", "C:\\windows\\new.ini"},
        {(linked / "drive_c" / "windows").string(), "C:\\windows"},
        {(linked / "drive_c" / "new folder" / "a.ini").string(), "C:\\new folder\\a.ini"},
        {(other_.path() / "data" / "x.ini").string(), "D:\\x.ini"},
        {"/etc/hosts", "Z:\\etc\\hosts"},
        {"/", "Z:\\"},
        {"relative/path", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(paths.toTcPath(c.from), c.to) << c.from;
    }
    // Round trips for a nested drive, the C: drive and Z:.
    for (const std::string tc :
         {"C:\\windows\\system32", "E:\\totalcmd\\TOTALCMD.EXE", "Z:\\etc"}) {
        EXPECT_EQ(paths.toTcPath(paths.toHostPath(tc)), tc);
    }
}

TEST_F(PosixPathMapPrefix, PrefixWithoutDrivesStillHasZ) {
    test::TempFolder empty;
    // A folder without dosdevices still serves Z:, but it has no C:.
    PosixPathMap paths(empty.path().string());
    EXPECT_EQ(paths.toHostPath("Z:\\etc"), "/etc");
    EXPECT_EQ(paths.toHostPath("C:\\windows"), "");
    EXPECT_EQ(paths.toTcPath("/etc"), "Z:\\etc");
}

TEST_F(PosixPathMapPrefix, DriveTypeByTheMountHoldingTheDrive) {
    // D: on a network share, F: on a stick the kernel calls removable, G: on a CD.
    for (const char* name : {"stick", "cd"}) {
        fs::create_directories(other_.path() / name);
    }
    prefix_.addDrive('f', (other_.path() / "stick").string());
    prefix_.addDrive('g', (other_.path() / "cd").string());
    // The mount points are written in canonical form, the form the drive targets resolve to.
    const std::string base = fs::canonical(other_.path()).string();
    test::TempFolder sys;
    fs::create_directory(sys.path() / "sdb");
    // The stick is mounted from /dev/sdb1 while the removable flag sits under sdb, so a partition
    // must be traced to its disk to be called Removable.
    sys.write("sdb/removable", "1\n");
    // In each line the fifth field is the mount point and the filesystem type follows " - ": ext4
    // at /, nfs4 for data, vfat for stick, iso9660 for cd.
    const std::string table = sys.write("mountinfo",
                                        "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
                                        "40 22 0:40 / " +
                                            base +
                                            "/data rw shared:9 - nfs4 server:/export rw\n"
                                            "41 22 8:17 / " +
                                            base +
                                            "/stick rw shared:10 - vfat /dev/sdb1 rw\n"
                                            "42 22 11:0 / " +
                                            base + "/cd ro shared:11 - iso9660 /dev/sr0 ro\n");

    PosixPathMap paths(prefix_.path(), table, sys.path().string());
    struct Case {
        std::string path;
        DriveType type;
    };
    // UNC paths count as Remote, missing or broken drives as NoRootDir, and rootless or empty text
    // as Unknown. C: and Z: fall under the ext4 root mount and so are Fixed.
    const std::vector<Case> cases = {
        {"C:\\windows", DriveType::Fixed},
        {"c:", DriveType::Fixed},
        {"Z:\\", DriveType::Fixed},
        {"D:\\x.ini", DriveType::Remote},
        {"f:\\", DriveType::Removable},
        {"G:\\setup.exe", DriveType::CdRom},
        {"\\\\server\\share", DriveType::Remote},
        {"//server/share", DriveType::Remote},
        {"Q:\\", DriveType::NoRootDir},
        {"Y:\\", DriveType::NoRootDir},
        {"windows", DriveType::Unknown},
        {"", DriveType::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(paths.driveType(c.path), c.type) << c.path;
    }
}

}  // namespace
}  // namespace vexlo
