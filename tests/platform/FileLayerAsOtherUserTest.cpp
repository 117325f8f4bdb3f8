/*
 * Checks how PosixFileSystem and IniStore treat files the user cannot write or read, and a folder
 * it cannot write, from a forked child that has dropped to an unprivileged uid and gid. The
 * fixture runs as root and prepares the folders, and make() drops small ini files there with a
 * chosen owner and mode. Each test passes a lambda to RunAsNobody, which carries the lambda's
 * failure text back through a pipe, so an empty string means every check held. The parent then
 * checks that the files on disk kept or took the expected bytes.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "core/ini/IniStore.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/TempFolder.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// Runs `check` in a child process whose ids are those of an unprivileged user. `check`
// returns what went wrong, or nothing; the result is that text.
std::string RunAsNobody(const std::function<std::string()>& check) {
    std::array<int, 2> pipe{};
    if (::pipe(pipe.data()) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        std::string failure;
        // Supplementary groups go first and the uid last: once setresuid gives up root, the
        // process may no longer change its groups or gid, so another order would fail or leave
        // root's groups in place.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kNoGroup, kNoGroup, kNoGroup) != 0 ||
            ::setresuid(kNobody, kNobody, kNobody) != 0) {
            failure = "cannot become an unprivileged user";
        } else {
            failure = check();
        }
        // The child exits with 0 whatever happened and reports only through the pipe, so a failed
        // check shows up as text rather than as an exit status.
        const ssize_t ignored = ::write(pipe[1], failure.data(), failure.size());
        static_cast<void>(ignored);
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string failure;
    std::array<char, 512> buffer{};
    ssize_t got = 0;
    // Reads until end of file, which comes once both copies of the write end are closed: the
    // parent's just above and the child's at its _exit.
    while ((got = ::read(pipe[0], buffer.data(), buffer.size())) > 0) {
        failure.append(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that ended by a signal gets a note added, so the test fails even when no text
    // arrived.
    if (!WIFEXITED(status)) {
        failure += " (the child did not end normally)";
    }
    return failure;
}

// Files of root and of the unprivileged user in a folder that user may enter.
class FileLayerAsOtherUserTest : public testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "needs root, to hand files over to another user";
        }
        // chmod is used instead of the create mode so the umask cannot narrow it. The top folder
        // gets 0755 so the user can enter it but not create entries there, and "open" gets 0777 so
        // the user may also create files inside it.
        ASSERT_EQ(::chmod(folder_.path().c_str(), 0755), 0);
        fs::create_directory(folder_.path() / "open");
        ASSERT_EQ(::chmod((folder_.path() / "open").c_str(), 0777), 0);
    }

    // A file with this owner and mode.
    std::string make(const std::string& name, uid_t owner, mode_t mode) {
        const std::string path = folder_.write(name, "[s]\nk=1\n");
        EXPECT_EQ(::chown(path.c_str(), owner, owner), 0);
        EXPECT_EQ(::chmod(path.c_str(), mode), 0);
        return path;
    }

    test::TempFolder folder_;
};

TEST_F(FileLayerAsOtherUserTest, AFileTheUserMayNotWriteIsReadOnly) {
    // Both files are 0644, so only the owner may write. writable must therefore follow the uid the
    // child runs as, not the mode bits alone.
    const std::string roots = make("open/roots.ini", 0, 0644);
    const std::string mine = make("open/mine.ini", kNobody, 0644);
    const std::string failure = RunAsNobody([&]() -> std::string {
        PosixFileSystem files;
        if (files.status(roots).writable || !files.status(mine).writable) {
            return "writable does not follow the user's permission";
        }
        IniStore store(files, CodePage::Windows1252());
        // The refused apply must leave the reason in lastError, as the path followed by the
        // read-only text; the user's own file must still be writable in the same store.
        if (store.apply(roots, {IniEditKind::SetValue, "s", "k", "2"})) {
            return "another user's file was written";
        }
        if (store.lastError() != roots + ": the file is read-only") {
            return "unexpected message: " + store.lastError();
        }
        if (!store.apply(mine, {IniEditKind::SetValue, "s", "k", "2"})) {
            return "own file not written: " + store.lastError();
        }
        return {};
    });
    EXPECT_EQ(failure, "");
    // Checked in the parent after the child has ended: root's file keeps its owner and bytes, and
    // the user's file now holds k=2.
    struct stat info {};
    ASSERT_EQ(::stat(roots.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u) << "the file keeps its owner";
    EXPECT_EQ(test::ReadBytes(roots), "[s]\nk=1\n");
    EXPECT_EQ(test::ReadBytes(mine), "[s]\nk=2\n");
}

TEST_F(FileLayerAsOtherUserTest, AFileThatCannotBeReadIsAnErrorNotAnEmptyFile) {
    // Root's file with mode 0600 cannot be opened by the user at all. read must report that as an
    // error rather than treat it as an empty file, and apply must not create content in it.
    const std::string secret = make("open/secret.ini", 0, 0600);
    const std::string failure = RunAsNobody([&]() -> std::string {
        PosixFileSystem files;
        IniStore store(files, CodePage::Windows1252());
        if (store.read(secret) != nullptr) {
            return "an unreadable file was read";
        }
        if (store.readError(secret) != secret + ": Permission denied") {
            return "unexpected reason: " + store.readError(secret);
        }
        if (store.apply(secret, {IniEditKind::SetValue, "s", "k", "2"})) {
            return "an unreadable file was written";
        }
        return {};
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(test::ReadBytes(secret), "[s]\nk=1\n");
}

TEST_F(FileLayerAsOtherUserTest, AFolderThatCannotBeWrittenIsNamed) {
    // The user may write the file, not the folder it is in.
    const std::string mine = make("mine.ini", kNobody, 0644);
    const std::string failure = RunAsNobody([&]() -> std::string {
        PosixFileSystem files;
        std::string error;
        // replaceFile must fail without touching the file, and the message must name the folder
        // that blocked it, followed by the system's reason.
        if (files.replaceFile(mine, "new", &error)) {
            return "written without a temporary file";
        }
        const std::string expected = mine + ": the folder " + folder_.path().string() +
                                     " cannot be written: Permission denied";
        return error == expected ? std::string() : "unexpected message: " + error;
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(test::ReadBytes(mine), "[s]\nk=1\n");
}

}  // namespace
}  // namespace vexlo
