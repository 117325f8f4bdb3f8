// Total Commander's process under the real Wine, with a stand-in program of its window class
// in a scratch prefix: found, closed through Wine as a user would close it, the settings file
// written only after it has gone, and started again; the command lines it receives, from the
// Linux layer and from the Windows layer.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/files/DocumentCommands.h"
#include "core/files/RunningTc.h"
#include "platform/Platform.h"
#include "support/MenuTestSupport.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

// Returns the command's exit code, or -1 when the shell did not exit normally, for example when a
// signal killed it.
int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A missing file gives no lines, so a log that has not been written yet reads as empty.
std::vector<std::string> Lines(const std::string& hostPath) {
    std::vector<std::string> lines;
    std::ifstream in(hostPath);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Polls every 100 ms and returns false once the limit has passed. The Windows process runs on its
// own, so every check of its log or of running() has to wait rather than look once.
template <typename Condition>
bool WaitFor(Condition condition, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// One prefix for the whole suite: creating it is what takes the time.
class WineTcTest : public testing::Test {
protected:
    // Runs once for the suite. The Wine variables are set in this process, so the later wine,
    // wineboot and wineserver calls all use the same prefix. The boot result is stored rather than
    // asserted, so SetUp fails each test with it.
    static void SetUpTestSuite() {
        folder_ = new test::TempFolder;
        prefix_ = (folder_->path() / "prefix").string();
        setenv("WINEPREFIX", prefix_.c_str(), 1);
        setenv("WINEDEBUG", "-all", 1);
        setenv("WINEDLLOVERRIDES", "mscoree=;mshtml=", 1);
        const auto begin = std::chrono::steady_clock::now();
        bootRc_ = Shell("wineboot -i >/dev/null 2>&1");
        bootSeconds_ =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        fs::create_directories(tc());
        fs::create_directories(fs::path(prefix_) / "drive_c" / "with blank");
        // copy_file takes both macros as source host paths. The first becomes C:\tc\Totalcmd.exe
        // and the second C:\probe.exe, which the Windows-layer test uses.
        fs::copy_file(VEXLO_TC_STANDIN, tc() / "Totalcmd.exe");
        fs::copy_file(VEXLO_WINDOWS_PROBE, fs::path(prefix_) / "drive_c" / "probe.exe");
    }
    static void TearDownTestSuite() {
        // -k kills every process in the prefix and -w waits for the server to end, so the folder
        // is not removed while Wine still uses it.
        Shell("wineserver -k >/dev/null 2>&1");
        Shell("wineserver -w >/dev/null 2>&1");
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override {
        ASSERT_EQ(bootRc_, 0) << "wineboot failed";
        RecordProperty("prefix_seconds", std::to_string(bootSeconds_));
        // Every test starts from the same settings file with one menu item; trunc drops whatever
        // an earlier test's save or close appended.
        std::ofstream(tc() / "wincmd.ini", std::ios::binary | std::ios::trunc)
            << "[Configuration]\r\nUseIniInProgramDir=7\r\n[user]\r\nmenu1=One\r\ncmd1=cd C:\\\r\n";
        // The log is removed so that starts() counts only this test's launches.
        fs::remove(tc() / "standin.log");
        HostPlatformOptions options;
        options.winePrefix = prefix_;
        options.configHome = (folder_->path() / "config").string();
        options.programFolder = (folder_->path() / "program").string();
        fs::create_directories(*options.programFolder);
        platform_ = CreateHostPlatform(&prompts_, options);
    }
    void TearDown() override {
        // Closes whatever the test left running and waits until nothing remains, so the next
        // test's count of running processes starts from zero.
        platform_->tc().close(std::chrono::seconds(10), {});
        ASSERT_TRUE(WaitFor([this] { return platform_->tc().running().empty(); }));
    }

    static fs::path tc() { return fs::path(prefix_) / "drive_c" / "tc"; }
    static std::string log() { return (tc() / "standin.log").string(); }
    // The lines "started <command line>" of the stand-in's log.
    static std::vector<std::string> starts() {
        std::vector<std::string> found;
        for (const std::string& line : Lines(log())) {
            if (line.rfind("started ", 0) == 0) {
                found.push_back(line.substr(8));
            }
        }
        return found;
    }
    static std::string settings() { return test::ReadBytes((tc() / "wincmd.ini").string()); }
    // The arguments after the program in a command line Wine made.
    static std::string arguments(const std::string& commandLine) {
        // Wine puts the program path in quotes. A command line that does not begin this way is
        // returned inside angle brackets, so the mismatch shows in the failure message.
        const std::string program = "\"C:\\tc\\Totalcmd.exe\" ";
        return commandLine.rfind(program, 0) == 0 ? commandLine.substr(program.size())
                                                  : "<" + commandLine + ">";
    }
    bool waitUntilRunning(std::size_t count) {
        return WaitFor([&] { return platform_->tc().running().size() == count; });
    }

    static test::TempFolder* folder_;
    static std::string prefix_;
    static int bootRc_;
    static double bootSeconds_;
    test::ScriptedPrompts prompts_;
    std::unique_ptr<Platform> platform_;
};

test::TempFolder* WineTcTest::folder_ = nullptr;
std::string WineTcTest::prefix_;
int WineTcTest::bootRc_ = -1;
double WineTcTest::bootSeconds_ = 0;

TEST_F(WineTcTest, OpenInTcHandsEveryPathOverAsWritten) {
    Session session(*platform_);
    session.getString = [](int number) { return "[" + std::to_string(number) + "]"; };
    ModeState mode = SetUpMode(session, ProgramMode::DirectoryMenu, true);
    session.paths().setTcFolder("C:\\tc\\");
    FileIconState icons;
    ItemClassifier classifier(session, mode, icons, nullptr);
    std::optional<std::string> prepared;

    struct Case {
        OpenInTcItem item;
        std::string received;
    };
    // Each case pairs an item with the arguments that must follow the program path. "C:\with
    // blank" is quoted whole, switch included. The quoted "C:\with blank\" loses its quotes and
    // its trailing backslash. "$(id);x" arrives untouched, so no shell expanded it.
    const std::vector<Case> cases = {
        {{"cd C:\\windows", "", false}, "/O /S /L=C:\\windows"},
        {{"cd C:\\with blank", "C:\\windows", false}, "/O /S \"/L=C:\\with blank\" /R=C:\\windows"},
        {{"cd C:\\with blank\\", "\"C:\\with blank\\\"", false},
         "/O /S \"/L=C:\\with blank\" \"/R=C:\\with blank\""},
        {{"cd C:\\$(id);x", "", false}, "/O /S /L=C:\\$(id);x"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ASSERT_TRUE(OpenInTc(session, mode, classifier, cases[i].item, prepared));
        // Waits for start line i+1, because each launch logs only once it has started.
        ASSERT_TRUE(WaitFor([&] { return starts().size() == i + 1; })) << cases[i].item.command;
        EXPECT_EQ(arguments(starts()[i]), cases[i].received) << cases[i].item.command;
    }
    EXPECT_TRUE(prompts_.shown().empty());
    // Each start was detached: none of them is a child of this process.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

TEST_F(WineTcTest, SaveClosesItWritesAfterItHasGoneAndStartsItAgain) {
    std::string error;
    // Launched directly through the platform, so a copy is already running when the save begins.
    ASSERT_TRUE(platform_->tc().start((tc() / "Totalcmd.exe").string(), {}, error)) << error;
    // Its window exists once it has written its start: only a window can be asked to close.
    ASSERT_TRUE(WaitFor([] { return starts().size() == 1; }));
    ASSERT_TRUE(waitUntilRunning(1));
    const RunningTc running = platform_->tc().running().front();
    EXPECT_EQ(running.name, "Totalcmd.exe");
    EXPECT_EQ(running.executable, (tc() / "Totalcmd.exe").string());

    // Set before the session is built and cleared again after the save.
    setenv("Commander_INI", "C:\\tc\\wincmd.ini", 1);
    Session session(*platform_);
    session.getString = [](int number) { return "[" + std::to_string(number) + "]"; };
    ModeState mode = SetUpMode(session, ProgramMode::StartMenu, true);
    session.currentFile = "C:\\tc\\wincmd.ini";
    session.paths().setTcFolder("C:\\tc\\");
    FileIconState icons;
    ItemClassifier classifier(session, mode, icons, nullptr);
    MenuDocument document;
    FileMemory memory;
    test::CountingProgress progress;
    DocumentContext context{session, document, mode, classifier, progress, memory};
    ASSERT_FALSE(ReadDocument(context).failed);
    test::SaveClearsFlag clears{document};
    document.root().children[0]->text = "Uno";
    document.SetDocumentChanged(true);

    EXPECT_EQ(FileSave(context, true), SaveResult::Saved);
    unsetenv("Commander_INI");
    // No prompt appeared, so neither the close nor the restart asked the user anything.
    EXPECT_TRUE(prompts_.shown().empty());
    // It wrote its key as it closed, before the save: both are in the file.
    EXPECT_NE(settings().find("menu1=Uno"), std::string::npos) << settings();
    EXPECT_NE(settings().find("[Layout]\r\nSavedOnClose=1"), std::string::npos) << settings();
    // The log's first line is the start and the second is the close, so the close came before any
    // restart.
    const std::vector<std::string> lines = Lines(log());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "closed");
    ASSERT_TRUE(WaitFor([] { return starts().size() == 2; }));
    // The restart receives the settings file through /i=, in the path form the session used.
    EXPECT_EQ(arguments(starts()[1]), "/i=C:\\tc\\wincmd.ini");
    EXPECT_TRUE(waitUntilRunning(1));
}

// The Windows layer, built for Windows and run under Wine, against the same stand-in.
TEST_F(WineTcTest, TheWindowsLayerFindsClosesAndStartsIt) {
    // Single quotes keep the host shell from splitting at the blank or touching the backslashes.
    const std::string probe = "wine " + (fs::path(prefix_) / "drive_c" / "probe.exe").string();
    const std::string out = (folder_->path() / "probe.out").string();
    ASSERT_EQ(
        Shell(probe + " start 'C:\\tc\\Totalcmd.exe' /O /S '/L=C:\\with blank' '/R=C:\\x' >" + out),
        0)
        << test::ReadBytes(out);
    // The probe's "started" does not mean the log line exists yet, so the log still has to be
    // waited for.
    ASSERT_TRUE(WaitFor([] { return starts().size() == 1; }));
    // The switches' values in quotes of their own, as Total Commander expects them.
    EXPECT_EQ(arguments(starts()[0]), "/O /S /L=\"C:\\with blank\" /R=\"C:\\x\"");
    ASSERT_TRUE(waitUntilRunning(1));

    ASSERT_EQ(Shell(probe + " list >" + out), 0);
    EXPECT_NE(test::ReadBytes(out).find(" Totalcmd.exe C:\\tc\\Totalcmd.exe"), std::string::npos)
        << test::ReadBytes(out);
    ASSERT_EQ(Shell(probe + " close >" + out), 0);
    EXPECT_EQ(test::ReadBytes(out), "closed\r\n");
    // Checked without waiting: once the probe prints closed, the Linux layer must already see no
    // process, and the key written on close must already be in the file.
    EXPECT_TRUE(platform_->tc().running().empty());
    EXPECT_NE(settings().find("[Layout]"), std::string::npos);
}

}  // namespace
}  // namespace vexlo
