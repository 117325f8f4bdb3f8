/*
 * Exercises PosixFileSystem on real files in a fresh temporary folder. status() describes what a
 * path names and tells file versions apart. readFile and readFileStart read settings files under
 * type and size limits, and readRange reads parts of files of any size. replaceFile and
 * replaceIfUnchanged write whole files through a temporary file that must never be left behind.
 * The replace tests check that permissions, owner, extended attributes and symbolic links survive,
 * and that failures leave the original untouched with an error beginning with the path. listFolder
 * and createFolders cover folders.
 */
#include "platform/posix/PosixFileSystem.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

// Names of every entry in a folder. The tests compare it before and after a save to prove that no
// temporary or stray file remains.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Follows symbolic links. A failed stat records a test failure and returns the zeroed structure.
struct stat Stat(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

mode_t Mode(const std::string& path) {
    // Keeps the permission bits with setuid, setgid and sticky, and strips the file-type bits so
    // modes compare as plain octal.
    return Stat(path).st_mode & 07777;
}

// Sets the umask for one scope.
class ScopedUmask {
public:
    // umask returns the previous mask, which is kept and put back when the scope ends.
    explicit ScopedUmask(mode_t mask) : saved_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(saved_); }
    // Not copyable, so the mask is restored exactly once.
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t saved_;
};

// Every test gets its own empty folder, so the Names checks see only what the test made.
class PosixFileSystemTest : public ::testing::Test {
protected:
    test::TempFolder folder_;
    PosixFileSystem files_;
};

TEST_F(PosixFileSystemTest, StatusDescribesFilesFoldersAndLinks) {
    // A missing file is reported through exists, not as an error.
    EXPECT_FALSE(files_.status(folder_.file("missing.ini")).exists);

    const std::string file = folder_.write("a.ini", "abc");
    ::chmod(file.c_str(), 0644);
    const FileStatus status = files_.status(file);
    const struct stat info = Stat(file);
    EXPECT_TRUE(status.exists);
    EXPECT_FALSE(status.isDirectory);
    EXPECT_TRUE(status.writable);
    EXPECT_EQ(status.size, 3u);
    // Nanoseconds since the epoch, for example 2 seconds and 5 ns give 2000000005.
    EXPECT_EQ(status.modifiedNs, info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec);
    EXPECT_NE(status.identity, 0u);

    const FileStatus folderStatus = files_.status(folder_.path().string());
    EXPECT_TRUE(folderStatus.exists);
    EXPECT_TRUE(folderStatus.isDirectory);

    const std::string link = folder_.file("link.ini");
    // status follows the link, so the link has the same version and identity as its target.
    ASSERT_EQ(::symlink("a.ini", link.c_str()), 0);
    const FileStatus linkStatus = files_.status(link);
    EXPECT_TRUE(linkStatus.sameVersionAs(status));
    EXPECT_EQ(linkStatus.identity, status.identity);

    // Another file of the same size and time is still another file.
    const std::string other = folder_.write("b.ini", "xyz");
    // Gives b.ini the same access and modification times as a.ini, with the same three-byte size.
    // sameVersionAs has to tell them apart by more than size and time.
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, other.c_str(), times, 0), 0);
    EXPECT_FALSE(files_.status(other).sameVersionAs(status));
}

// writable reflects the write bits alone, not whether this process could write. 0464 has only the
// group bit and 0446 only the other bit, and both count. 0444 and 0000 have none.
TEST_F(PosixFileSystemTest, WritableMeansAnyWriteBit) {
    const std::string file = folder_.write("a.ini", "x");
    const std::vector<std::pair<mode_t, bool>> cases = {{0644, true}, {0200, true},  {0464, true},
                                                        {0446, true}, {0444, false}, {0000, false}};
    for (const auto& [mode, writable] : cases) {
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        EXPECT_EQ(files_.status(file).writable, writable) << std::oct << mode;
    }
}

TEST_F(PosixFileSystemTest, ReadsExactBytes) {
    // The explicit length of 13 keeps the embedded NUL. The bytes also include lone CR and LF and
    // invalid UTF-8, which must all come back unchanged.
    const std::string bytes("[a]\r\nk=\xFF\xFE\0x\n\r", 13);
    const std::string file = folder_.write("a.ini", bytes);
    std::string read;
    std::string error;
    ASSERT_TRUE(files_.readFile(file, read, &error)) << error;
    EXPECT_EQ(read, bytes);

    ASSERT_TRUE(files_.readFile(folder_.write("empty.ini", ""), read, &error)) << error;
    EXPECT_EQ(read, "");

    // readFileStart returns the first min(limit, size) bytes. A limit of 0 gives nothing, 5 gives
    // "[a]\r\n", and 13 and 1 MiB give the whole file. substr clamps the same way.
    for (const std::size_t limit :
         {std::size_t{0}, std::size_t{5}, bytes.size(), std::size_t{1} << 20}) {
        ASSERT_TRUE(files_.readFileStart(file, limit, read, &error)) << error;
        EXPECT_EQ(read, bytes.substr(0, limit)) << limit;
    }
    EXPECT_FALSE(files_.readFileStart(folder_.file("missing.ini"), 4, read, &error));
    EXPECT_NE(error.find("missing.ini"), std::string::npos) << error;
}

TEST_F(PosixFileSystemTest, ReadFailureNamesFileAndReason) {
    struct Case {
        std::string path;
        int reason;
    };
    // A directory fails with EISDIR, like a missing file fails with ENOENT.
    const std::vector<Case> cases = {{folder_.file("missing.ini"), ENOENT},
                                     {folder_.path().string(), EISDIR}};
    for (const auto& c : cases) {
        std::string read = "before";
        std::string error;
        EXPECT_FALSE(files_.readFile(c.path, read, &error));
        // The error is the path, ": " and the system's text for the errno.
        EXPECT_EQ(error, c.path + ": " + std::strerror(c.reason));
        // On failure the output string keeps its old contents.
        EXPECT_EQ(read, "before");
        // A null error pointer is accepted and the call still fails.
        EXPECT_FALSE(files_.readFile(c.path, read, nullptr));
    }
}

// Paths that are not regular files, and files above 256 MiB, are refused before any bytes are
// read. A file of exactly 256 MiB is accepted.
TEST_F(PosixFileSystemTest, OnlyRegularFilesOfASettingsFileSizeAreRead) {
    const std::string fifo = folder_.file("pipe.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    // Sparse: no disk space is used.
    const std::string huge = folder_.write("huge.ini", "");
    // 2^28 + 1 = 268435457 bytes, one over the limit. truncate makes it sparse.
    ASSERT_EQ(::truncate(huge.c_str(), (off_t{256} << 20) + 1), 0);
    const std::string limit = folder_.write("limit.ini", "");
    ASSERT_EQ(::truncate(limit.c_str(), off_t{256} << 20), 0);
    struct Case {
        std::string path;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {fifo, "not a regular file"},         // would block in open
        {"/dev/zero", "not a regular file"},  // would never end
        {huge, "larger than 256 MB, too large for a settings file"},
    };
    for (const auto& c : cases) {
        std::string read = "before";
        std::string error;
        EXPECT_FALSE(files_.readFile(c.path, read, &error)) << c.path;
        EXPECT_EQ(error, c.path + ": " + c.reason);
        EXPECT_EQ(read, "before");
        EXPECT_FALSE(files_.readFileStart(c.path, 10, read, &error)) << c.path;
    }
    std::string read;
    std::string error;
    EXPECT_TRUE(files_.readFile(limit, read, &error)) << error;
    EXPECT_EQ(read.size(), std::size_t{256} << 20);
}

// Programs whose icons are read may be larger than any settings file: ranges are read from
// files of any size, and only from regular files.
TEST_F(PosixFileSystemTest, ReadsRangesOfFilesOfAnySize) {
    // A sparse 300 MiB file: "MZ" at the start and "icon" written with pwrite at 299 MiB.
    const std::string big = folder_.write("big.exe", "MZ");
    ASSERT_EQ(::truncate(big.c_str(), (off_t{300} << 20)), 0);  // sparse
    {
        const int fd = ::open(big.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "icon", 4, off_t{299} << 20), 4);
        ::close(fd);
    }
    // A range that runs past the end is cut: 2 bytes remain at 300 MiB minus 2, read as zeros from
    // the hole. A range starting at or beyond the end succeeds with nothing, even at 2^40.
    const struct {
        std::uint64_t offset;
        std::size_t length;
        std::string expected;
    } cases[] = {
        {0, 2, "MZ"},
        {std::uint64_t{299} << 20, 4, "icon"},
        {(std::uint64_t{300} << 20) - 2, 10, std::string(2, '\0')},  // cut at the end
        {std::uint64_t{300} << 20, 10, ""},
        {std::uint64_t{1} << 40, 10, ""},
    };
    for (const auto& c : cases) {
        std::string read = "before";
        std::string error;
        ASSERT_TRUE(files_.readRange(big, c.offset, c.length, read, &error)) << error;
        EXPECT_EQ(read, c.expected) << c.offset;
    }
    const std::string fifo = folder_.file("pipe.dll");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    // A FIFO, a folder, a device and a missing file each fail, naming the path and leaving the
    // output untouched.
    for (const std::string& path :
         {fifo, folder_.path().string(), std::string("/dev/zero"), folder_.file("none.dll")}) {
        std::string read = "before";
        std::string error;
        EXPECT_FALSE(files_.readRange(path, 0, 4, read, &error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_EQ(read, "before");
    }
}

TEST_F(PosixFileSystemTest, ReplacesOnlyTheExpectedVersion) {
    const std::string file = folder_.write("a.ini", "old");
    const FileStatus read = files_.status(file);
    folder_.write("a.ini", "changed by another program");
    // The status was taken before the other write, so the replacement is refused and the other
    // program's contents stay.
    ReplaceResult result = files_.replaceIfUnchanged(file, "new", &read);
    EXPECT_EQ(result.outcome, ReplaceOutcome::ChangedBefore);
    EXPECT_EQ(test::ReadBytes(file), "changed by another program");

    const FileStatus now = files_.status(file);
    result = files_.replaceIfUnchanged(file, "new", &now);
    ASSERT_EQ(result.outcome, ReplaceOutcome::Replaced) << result.error;
    EXPECT_EQ(test::ReadBytes(file), "new");
    // result.written is the status of the file just written, ready to be passed to the next
    // replaceIfUnchanged.
    EXPECT_TRUE(files_.status(file).sameVersionAs(result.written));

    // A missing file is a version too: one created meanwhile is not overwritten.
    const std::string created = folder_.file("created.ini");
    // The status of a path with no file. A file that appears afterwards counts as a change.
    const FileStatus missing = files_.status(created);
    folder_.write("created.ini", "theirs");
    EXPECT_EQ(files_.replaceIfUnchanged(created, "mine", &missing).outcome,
              ReplaceOutcome::ChangedBefore);
    EXPECT_EQ(test::ReadBytes(created), "theirs");
    // Neither refused save leaves a temporary file behind.
    EXPECT_EQ(Names(folder_.path()), (std::set<std::string>{"a.ini", "created.ini"}));
}

// A leftover temporary file is "." plus the file's name, "." and six letters or digits. A
// successful save deletes those older than a cut-off that lies between 9 and 11 minutes, and
// leaves everything else alone.
TEST_F(PosixFileSystemTest, ASuccessfulSaveRemovesOldTemporaryFilesOfItsFile) {
    const std::string file = folder_.write("a.ini", "old");
    struct Leftover {
        std::string name;
        int ageMinutes;
        bool removed;
    };
    const std::vector<Leftover> leftovers = {
        {".a.ini.Ab3dE9", 11, true},
        {".a.ini.xYz012", 9, false},    // another save may still be writing it
        {".a.ini.Ab3dE", 60, false},    // not the pattern: five letters
        {".a.ini.Ab3dE9x", 60, false},  // seven
        {".a.ini.Ab-dE9", 60, false},   // not a letter or digit
        {".b.ini.Ab3dE9", 60, false},   // another file's
        {"a.ini.Ab3dE9", 60, false},    // no leading dot
    };
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Each leftover gets its modification time set back by ageMinutes * 60 seconds, for example
    // 660 s for 11 minutes. Its access time stays at now.
    for (const Leftover& leftover : leftovers) {
        const std::string path = folder_.write(leftover.name, "partial");
        struct timespec times[2] = {now, now};
        times[1].tv_sec -= leftover.ageMinutes * 60;
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    std::string error;
    ASSERT_TRUE(files_.replaceFile(file, "new", &error)) << error;
    std::set<std::string> expected = {"a.ini"};
    for (const Leftover& leftover : leftovers) {
        if (!leftover.removed) {
            expected.insert(leftover.name);
        }
    }
    // Only the 11-minute leftover of a.ini has gone.
    EXPECT_EQ(Names(folder_.path()), expected);
}

TEST_F(PosixFileSystemTest, StatusSaysWhyAPathNamesNothing) {
    const std::string a = folder_.file("a.ini");
    // a.ini and b.ini point at each other, so resolving either never ends.
    ASSERT_EQ(::symlink("b.ini", a.c_str()), 0);
    ASSERT_EQ(::symlink("a.ini", folder_.file("b.ini").c_str()), 0);
    EXPECT_FALSE(files_.status(a).exists);
    EXPECT_EQ(files_.status(a).problem, "a symbolic link loop");
    // A missing file and a missing parent folder give no problem text; only the loop is explained.
    EXPECT_EQ(files_.status(folder_.file("missing.ini")).problem, "");
    EXPECT_EQ(files_.status(folder_.file("missing/below.ini")).problem, "");
}

TEST_F(PosixFileSystemTest, BigFileRoundTrip) {
    // 50 MiB, well above pipe and buffer sizes, so short reads and writes must be handled.
    std::string bytes(50 * 1024 * 1024, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Adding i / 4093 shifts the pattern every 4093 bytes, so a chunk written twice or out of
        // place changes the bytes.
        bytes[i] = static_cast<char>((i * 7 + i / 4093) & 0xFF);
    }
    const std::string file = folder_.file("big.ini");
    std::string error;
    ASSERT_TRUE(files_.replaceFile(file, bytes, &error)) << error;
    std::string read;
    ASSERT_TRUE(files_.readFile(file, read, &error)) << error;
    EXPECT_EQ(read.size(), bytes.size());
    // EXPECT_TRUE rather than EXPECT_EQ, so a failure does not print two 50 MiB strings.
    EXPECT_TRUE(read == bytes);
}

// A new file gets 0666 less the umask: 022 gives 0644, 077 gives 0600, 002 gives 0664.
TEST_F(PosixFileSystemTest, ReplaceCreatesNewFileWithUmask) {
    const std::vector<std::pair<mode_t, mode_t>> cases = {{022, 0644}, {077, 0600}, {002, 0664}};
    for (const auto& [mask, mode] : cases) {
        // to_string prints the mask in decimal, so 022, 077 and 002 give new18, new63 and new2.
        const std::string file = folder_.file("new" + std::to_string(mask) + ".ini");
        {
            ScopedUmask scoped(mask);
            std::string error;
            ASSERT_TRUE(files_.replaceFile(file, "new", &error)) << error;
        }
        EXPECT_EQ(test::ReadBytes(file), "new");
        EXPECT_EQ(Mode(file), mode) << std::oct << mask;
    }
    EXPECT_EQ(Names(folder_.path()), (std::set<std::string>{"new18.ini", "new63.ini", "new2.ini"}));
}

TEST_F(PosixFileSystemTest, ReplaceKeepsPermissions) {
    // A umask of 077 would turn 0640 into 0600 on a new file, so a kept mode shows it was copied
    // from the old file.
    ScopedUmask scoped(077);
    for (const mode_t mode : std::vector<mode_t>{0600, 0640, 0664, 0606, 0200, 0020}) {
        const std::string file = folder_.write("a.ini", "old");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        std::string error;
        ASSERT_TRUE(files_.replaceFile(file, "new", &error)) << error;
        EXPECT_EQ(Mode(file), mode) << std::oct << mode;
        EXPECT_EQ(Names(folder_.path()), std::set<std::string>{"a.ini"});
        ::chmod(file.c_str(), 0644);
        EXPECT_EQ(test::ReadBytes(file), "new");
        // Removed so that the next mode starts from a freshly written file.
        ASSERT_EQ(::unlink(file.c_str()), 0);
    }
}

TEST_F(PosixFileSystemTest, ReplaceKeepsOwnerAndGroup) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another owner needs root";
    }
    const std::string file = folder_.write("a.ini", "old");
    ASSERT_EQ(::chown(file.c_str(), 12345, 23456), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    std::string error;
    ASSERT_TRUE(files_.replaceFile(file, "new", &error)) << error;
    const struct stat info = Stat(file);
    EXPECT_EQ(info.st_uid, 12345u);
    EXPECT_EQ(info.st_gid, 23456u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(test::ReadBytes(file), "new");
}

// replaceFile writes to the file at the end of the link chain. The link stays a link, and the
// link's own folder gets no new entry. A dangling link makes the save create its target.
TEST_F(PosixFileSystemTest, ReplaceGoesThroughLinks) {
    struct Case {
        std::string name;
        // Link path and link text, both relative to a fresh folder; "@" stands for the folder.
        std::vector<std::pair<std::string, std::string>> links;
        std::string target;
    };
    const std::vector<Case> cases = {
        {"absolute", {{"link.ini", "@/real/a.ini"}}, "real/a.ini"},
        {"relative", {{"link.ini", "real/a.ini"}}, "real/a.ini"},
        {"relative upwards", {{"sub/link.ini", "../real/a.ini"}}, "real/a.ini"},
        {"chain", {{"link.ini", "hop.ini"}, {"hop.ini", "@/real/a.ini"}}, "real/a.ini"},
        // The second hop is relative to the folder of the link it is in.
        {"chain of relative links",
         {{"link.ini", "real/hop.ini"}, {"real/hop.ini", "a.ini"}},
         "real/a.ini"},
        {"dangling", {{"link.ini", "real/created.ini"}}, "real/created.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder scratch;
        const fs::path base = scratch.path();
        fs::create_directory(base / "real");
        fs::create_directory(base / "sub");
        // Only the cases aimed at real/a.ini have an existing file. The dangling case has to
        // create real/created.ini.
        const bool targetExists = c.target == "real/a.ini";
        if (targetExists) {
            scratch.write("real/a.ini", "old");
            ASSERT_EQ(::chmod((base / "real/a.ini").c_str(), 0640), 0);
        }
        for (const auto& [place, text] : c.links) {
            // "@" is replaced by the scratch folder's path to make an absolute link.
            const std::string linkText =
                text.starts_with('@') ? base.string() + text.substr(1) : text;
            ASSERT_EQ(::symlink(linkText.c_str(), (base / place).c_str()), 0);
        }
        const std::string link = (base / c.links.front().first).string();
        const std::set<std::string> before = Names(base);
        std::set<std::string> expectedReal = Names(base / "real");
        // The target's folder may gain exactly the target file, and nothing else.
        expectedReal.insert(fs::path(c.target).filename().string());

        std::string error;
        ASSERT_TRUE(files_.replaceFile(link, "new", &error)) << error;

        // symlink_status does not follow the link, so this checks that the link was not replaced
        // by a regular file.
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
        EXPECT_EQ(test::ReadBytes((base / c.target).string()), "new");
        if (targetExists) {
            EXPECT_EQ(Mode((base / c.target).string()), 0640u);
        }
        EXPECT_EQ(Names(base), before);
        EXPECT_EQ(Names(base / "real"), expectedReal);
    }
}

TEST_F(PosixFileSystemTest, RefusesReadOnlyFile) {
    const std::string file = folder_.write("a.ini", "old");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    const std::string link = folder_.file("link.ini");
    ASSERT_EQ(::symlink("a.ini", link.c_str()), 0);
    const FileStatus before = files_.status(file);

    // Root could write the file; the permission bits still decide.
    for (const std::string& path : {file, link}) {
        std::string error;
        EXPECT_FALSE(files_.replaceFile(path, "new", &error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        // The refusal names the path, or the link it was given, and says read-only.
        EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    }
    EXPECT_EQ(test::ReadBytes(file), "old");
    // A refused save leaves the file untouched, so it is still the version read before.
    EXPECT_TRUE(files_.status(file).sameVersionAs(before));
    EXPECT_EQ(Mode(file), 0444u);
    EXPECT_EQ(Names(folder_.path()), (std::set<std::string>{"a.ini", "link.ini"}));
}

TEST_F(PosixFileSystemTest, ReplacesAReadOnlyFileWhenAskedAndKeepsItsMarks) {
    const std::string file = folder_.write("totalcmd.inc", "old");
    // Wine's hidden mark; a file system without user attributes has nothing to keep.
    const std::string hidden = "0x22";
    // Sets the DOSATTRIB extended attribute. marked is false when the file system has no user
    // attributes, and the attribute check below is then skipped.
    const bool marked =
        ::setxattr(file.c_str(), "user.DOSATTRIB", hidden.data(), hidden.size(), 0) == 0;
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);

    std::string error;
    // ReadOnlyFile::Replace allows writing over a 0444 file. The contents change while the mode
    // and the attribute stay.
    ASSERT_TRUE(files_.replaceFile(file, "new", &error, ReadOnlyFile::Replace)) << error;
    EXPECT_EQ(test::ReadBytes(file), "new");
    EXPECT_EQ(Mode(file), 0444u);
    if (marked) {
        // Zero-filled and larger than the 4-byte value, so the std::string built from it ends at
        // the value.
        char value[16] = {};
        EXPECT_EQ(::getxattr(file.c_str(), "user.DOSATTRIB", value, sizeof value),
                  static_cast<ssize_t>(hidden.size()));
        EXPECT_EQ(std::string(value), hidden);
    }
    EXPECT_EQ(Names(folder_.path()), std::set<std::string>{"totalcmd.inc"});
}

TEST_F(PosixFileSystemTest, RefusesWhatIsNotAFileInAFolder) {
    fs::create_directory(folder_.path() / "sub");
    ASSERT_EQ(::mkfifo(folder_.file("pipe").c_str(), 0666), 0);
    struct Case {
        std::string path;
        std::string reason;
    };
    // A missing parent gives ENOENT. A folder, with or without a trailing slash, gives EISDIR. A
    // FIFO is not a regular file.
    const std::vector<Case> cases = {
        {folder_.file("missing/a.ini"), std::strerror(ENOENT)},
        {folder_.file("sub"), std::strerror(EISDIR)},
        {folder_.file("sub/"), std::strerror(EISDIR)},
        {folder_.file("pipe"), "not a regular file"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(files_.replaceFile(c.path, "new", &error)) << c.path;
        EXPECT_EQ(error, c.path + ": " + c.reason);
    }
    // None of the refused saves creates, replaces or fills anything.
    EXPECT_TRUE(fs::is_directory(folder_.path() / "sub"));
    EXPECT_EQ(Names(folder_.path()), (std::set<std::string>{"pipe", "sub"}));
    EXPECT_TRUE(Names(folder_.path() / "sub").empty());
}

TEST_F(PosixFileSystemTest, FailedWriteLeavesOriginalAndNoTemporaryFile) {
    const std::string file = folder_.write("a.ini", "old contents");
    const FileStatus before = files_.status(file);

    // A file size limit makes the write itself fail, as a full disk would.
    struct rlimit saved {};
    // Lowers the soft file-size limit to 4096 bytes. SIGXFSZ is ignored, so writing 10000 bytes
    // fails with EFBIG instead of killing the process.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = saved;
    limit.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::string error;
    const bool replaced = files_.replaceFile(file, std::string(10000, 'x'), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    EXPECT_FALSE(replaced);
    EXPECT_EQ(error, file + ": " + std::strerror(EFBIG));
    EXPECT_EQ(test::ReadBytes(file), "old contents");
    // The failed save leaves the old file version and removes its partial temporary file.
    EXPECT_TRUE(files_.status(file).sameVersionAs(before));
    EXPECT_EQ(Names(folder_.path()), std::set<std::string>{"a.ini"});
}

TEST_F(PosixFileSystemTest, FolderWithoutWritePermission) {
    const fs::path sub = folder_.path() / "locked";
    fs::create_directory(sub);
    const std::string file = folder_.write("locked/a.ini", "old");
    // 0555 lets the file be read and changed in place, but not have entries created or renamed
    // beside it.
    ASSERT_EQ(::chmod(sub.c_str(), 0555), 0);

    std::string error;
    const bool replaced = files_.replaceFile(file, "new", &error);
    if (::geteuid() == 0) {
        // Root may create the temporary file anyway.
        EXPECT_TRUE(replaced) << error;
        EXPECT_EQ(test::ReadBytes(file), "new");
    } else {
        EXPECT_FALSE(replaced);
        // The error names the folder that cannot be written as well as the file.
        EXPECT_EQ(error, file + ": the folder " + sub.string() +
                             " cannot be written: " + std::strerror(EACCES));
        EXPECT_EQ(test::ReadBytes(file), "old");
    }
    EXPECT_EQ(Mode(sub.string()), 0555u);
    // The folder's mode is unchanged and no temporary file was left in it.
    EXPECT_EQ(Names(sub), std::set<std::string>{"a.ini"});
}

TEST_F(PosixFileSystemTest, RelativePaths) {
    const fs::path saved = fs::current_path();
    // Changes the process's working folder, so the relative path and the relative link are
    // resolved against the test folder.
    fs::current_path(folder_.path());
    folder_.write("a.ini", "old");
    ASSERT_EQ(::symlink("a.ini", "link.ini"), 0);
    std::string error;
    const bool direct = files_.replaceFile("a.ini", "direct", &error);
    const std::string afterDirect = test::ReadBytes("a.ini");
    const bool linked = files_.replaceFile("link.ini", "linked", &error);
    const std::string afterLinked = test::ReadBytes("a.ini");
    // The working folder is restored once the results are captured and before the checks.
    fs::current_path(saved);

    EXPECT_TRUE(direct);
    EXPECT_EQ(afterDirect, "direct");
    EXPECT_TRUE(linked);
    EXPECT_EQ(afterLinked, "linked");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder_.path() / "link.ini")));
    EXPECT_EQ(Names(folder_.path()), (std::set<std::string>{"a.ini", "link.ini"}));
}

TEST_F(PosixFileSystemTest, LongestFileName) {
    // 255 bytes, the usual limit for one name on Linux file systems. The save has to succeed and
    // leave no other entry.
    const std::string name(255, 'n');
    const std::string file = folder_.write(name, "old");
    std::string error;
    ASSERT_TRUE(files_.replaceFile(file, "new", &error)) << error;
    EXPECT_EQ(test::ReadBytes(file), "new");
    EXPECT_EQ(Names(folder_.path()), std::set<std::string>{name});
}

TEST_F(PosixFileSystemTest, ReplacedFileIsANewVersion) {
    const std::string file = folder_.write("a.ini", "same");
    const FileStatus before = files_.status(file);
    std::string error;
    // The same contents written again still give a new version, so sameVersionAs does not compare
    // contents.
    ASSERT_TRUE(files_.replaceFile(file, "same", &error)) << error;
    EXPECT_FALSE(files_.status(file).sameVersionAs(before));
}

TEST_F(PosixFileSystemTest, LinkLoopFails) {
    const std::string a = folder_.file("a.ini");
    const std::string b = folder_.file("b.ini");
    ASSERT_EQ(::symlink("b.ini", a.c_str()), 0);
    ASSERT_EQ(::symlink("a.ini", b.c_str()), 0);
    std::string error;
    EXPECT_FALSE(files_.replaceFile(a, "new", &error));
    // The error gives the path and the problem text that status reports for a loop.
    EXPECT_EQ(error, a + ": a symbolic link loop");
    EXPECT_EQ(Names(folder_.path()), (std::set<std::string>{"a.ini", "b.ini"}));
}

// listFolder returns each entry's name once, including subfolders, non-ASCII names and a broken
// link. It does not descend into subfolders. A missing path or a file gives an empty list.
TEST_F(PosixFileSystemTest, ListsTheEntriesOfAFolder) {
    folder_.write("a.ini", "a");
    folder_.write("\xC3\xA9.ini", "e");
    fs::create_directory(folder_.path() / "sub");
    folder_.write("sub/inner.ini", "i");
    ASSERT_EQ(::symlink("missing", folder_.file("broken").c_str()), 0);

    const auto names = files_.listFolder(folder_.path().string());
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              (std::set<std::string>{"a.ini", "\xC3\xA9.ini", "sub", "broken"}));
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(files_.listFolder(folder_.file("sub/")), std::vector<std::string>{"inner.ini"});
    EXPECT_TRUE(files_.listFolder(folder_.file("missing")).empty());
    EXPECT_TRUE(files_.listFolder(folder_.file("a.ini")).empty());
}

TEST_F(PosixFileSystemTest, CreatesTheFoldersOnTheWay) {
    // Doubled and trailing slashes are accepted, and every missing level is made.
    const std::string deep = folder_.file("one/two//three/");
    EXPECT_TRUE(files_.createFolders(deep));
    EXPECT_TRUE(fs::is_directory(folder_.path() / "one" / "two" / "three"));
    EXPECT_TRUE(files_.createFolders(deep));  // already there
    const std::string file = folder_.write("one/file", "x");
    // A regular file in the way fails, whether it is the last part or a parent, and the file is
    // left as it was.
    EXPECT_FALSE(files_.createFolders(file));
    EXPECT_FALSE(files_.createFolders(file + "/below"));
    EXPECT_EQ(test::ReadBytes(file), "x");
}

}  // namespace
}  // namespace vexlo
