#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "core/ini/IniStore.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/TempFolder.h"

namespace vexlo {
namespace {

constexpr int kAppends = 300;

// Appends "[appendN]" sections one by one, each with its own open and write, as a program that
// writes its settings file does. A write that lands in the file after a save has replaced it
// cannot be seen by any save; the writer notices that (the file it wrote has no name any
// more) and writes again.
void AppendSections(const std::string& path) {
    for (int i = 0; i < kAppends; ++i) {
        const std::string section =
            "[append" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
        for (;;) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
            if (fd < 0) {
                ::_exit(1);
            }
            const bool written =
                ::write(fd, section.data(), section.size()) == static_cast<ssize_t>(section.size());
            struct stat info {};
            const bool replaced = ::fstat(fd, &info) == 0 && info.st_nlink == 0;
            ::close(fd);
            if (!written) {
                ::_exit(1);
            }
            if (!replaced) {
                break;
            }
        }
        ::usleep(200);
    }
    ::_exit(0);
}

TEST(AnotherWriterTest, NoAppendIsLostToRepeatedSaves) {
    test::TempFolder folder;
    const std::string path = folder.write("wincmd.ini", "[user]\nmenu1=A\n");
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        AppendSections(path);
    }

    PosixFileSystem files;
    int saves = 0;
    int savedValue = -1;
    int status = 0;
    bool running = true;
    for (int round = 0; running && round < 100000; ++round) {
        running = ::waitpid(writer, &status, WNOHANG) == 0;
        // A fresh store each time, as each run of the command-line tool has; the menu's save
        // deletes its keys and writes them again.
        IniStore store(files, CodePage::Windows1252());
        IniBatch batch(store);
        store.apply(path, {IniEditKind::DeleteKey, "user", "menu1", {}});
        store.apply(path,
                    {IniEditKind::SetValue, "user", "menu1", "save " + std::to_string(round)});
        if (batch.commit()) {
            ++saves;
            savedValue = round;
        }
    }
    ASSERT_FALSE(running) << "the writer did not end";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_GT(saves, 0);

    IniStore store(files, CodePage::Windows1252());
    const IniFile* file = store.read(path);
    ASSERT_NE(file, nullptr);
    for (int i = 0; i < kAppends; ++i) {
        EXPECT_EQ(file->value("append" + std::to_string(i), "k"), std::to_string(i))
            << "append " << i << " was lost";
    }
    EXPECT_EQ(file->value("user", "menu1"), "save " + std::to_string(savedValue));
}

}  // namespace
}  // namespace vexlo
