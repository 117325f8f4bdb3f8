/*
 * Tests PosixTcProcess finding, starting and closing Total Commander under Wine, against a /proc
 * tree and a wine script built in a temporary folder. The options point procRoot and wine at
 * these, and select the prefix and, optionally, the user. Finding reads comm, stat, environ and
 * maps of each process entry. Starting and closing run the script, which records its arguments,
 * WINEPREFIX and parent. Tests read that record through call() and must release waiting scripts
 * when they end.
 */
#include "platform/posix/PosixTcProcess.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

// A /proc tree with the files the process layer reads, and a `wine` that writes down each
// call (arguments, WINEPREFIX, parent) and, for a program, stays until the test releases it
// or its folder goes.
class PosixTcProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefix_ = folder_.path() / "home" / ".wine";
        fs::create_directories(prefix_);
        fs::create_directories(folder_.path() / "other");
        fs::create_directories(proc());
        fs::create_directories(calls());
        fs::create_directories(proc() / "self");
        // The script takes the first free index and writes the arguments to tmpN before renaming
        // it to callN, so a reader never sees half a record. For taskkill it removes /proc/100
        // only when the closes marker exists; otherwise it waits for release or for the calls
        // folder to go.
        const std::string wine = folder_.write("wine", R"(#!/bin/sh
rec=')" + calls().string() + R"('
i=0
while [ -e "$rec/call$i" ]; do i=$((i+1)); done
printf '%s\n' "$@" > "$rec/tmp$i"
printf '%s\n' "$WINEPREFIX" > "$rec/prefix$i"
echo "$PPID" > "$rec/parent$i"
mv "$rec/tmp$i" "$rec/call$i"
if [ "$1" = taskkill ]; then
    [ -e "$rec/closes" ] && rm -rf ')" + (proc() / "100").string() +
                                                           R"('
    exit 0
fi
while [ ! -e "$rec/release" ] && [ -d "$rec" ]; do sleep 0.05; done
)");
        fs::permissions(wine, fs::perms::owner_exec, fs::perm_options::add);
        wine_ = wine;
    }
    // Lets any script still waiting exit.
    void TearDown() override { release(); }

    fs::path proc() const { return folder_.path() / "proc"; }
    fs::path calls() const { return folder_.path() / "calls"; }

    void process(const std::string& pid, const std::string& comm, char state,
                 const std::string& environ, const std::string& maps = {}) {
        const fs::path at = proc() / pid;
        fs::create_directories(at);
        std::ofstream(at / "comm") << comm << '\n';
        // Mirrors a real stat line: the pid, the name in parentheses, then the state letter, where
        // 'Z' marks a zombie.
        std::ofstream(at / "stat") << pid << " (" << comm << ") " << state << " 1 1 1 0 -1";
        // environ holds NUL-separated entries, so it is written in binary.
        std::ofstream(at / "environ", std::ios::binary) << environ;
        std::ofstream(at / "maps") << maps;
    }
    std::string env(const std::string& prefix) const {
        // The length is 25 because "HOME=/nowhere" (13 characters) plus its NUL plus "WINEPREFIX="
        // (11) adds up to 25.
        return std::string("HOME=/nowhere\0WINEPREFIX=", 25) + prefix + std::string("\0", 1);
    }

    PosixTcProcess make(std::optional<std::string> prefix, std::optional<unsigned> user = {}) {
        PosixTcProcessOptions options;
        options.winePrefix = std::move(prefix);
        options.procRoot = proc().string();
        options.wine = wine_;
        options.user = user;
        return PosixTcProcess(options);
    }

    // The lines of the n-th call of `wine`, once it has written them.
    std::vector<std::string> call(int n, const std::string& what = "call") {
        const fs::path file = calls() / (what + std::to_string(n));
        // Waits up to 1000 × 10 ms for callN. The script renames that file last, so the prefix and
        // parent files already exist once it appears.
        for (int tries = 0; tries < 1000 && !fs::exists(calls() / ("call" + std::to_string(n)));
             ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::vector<std::string> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    void release() { std::ofstream(calls() / "release") << "go"; }

    test::TempFolder folder_;
    fs::path prefix_;
    std::string wine_;
};

TEST_F(PosixTcProcessTest, FindsTotalCommanderOfThisUserInThisPrefix) {
    // Only the mapping under the prefix names the executable; the libc line must be skipped.
    const std::string maps =
        "00400000-00401000 r--p 00000000 08:01 1234       /lib/x86_64-linux-gnu/libc.so.6\n"
        "7f000000-7f001000 r-xp 00000000 08:01 99         " +
        prefix_.string() + "/drive_c/total cmd/TotalCmd64.exe\n";
    // Only 100 and 104 should match: 101 is a zombie, 102 uses another prefix, and 103 is not
    // Total Commander. Names match regardless of case.
    process("100", "TOTALCMD64.EXE", 'S', env(prefix_.string()), maps);
    process("101", "totalcmd.exe", 'Z', env(prefix_.string()));  // a zombie
    process("102", "Totalcmd.exe", 'S', env((folder_.path() / "other").string()));
    process("103", "notepad.exe", 'S', env(prefix_.string()));
    // No WINEPREFIX of its own: its HOME's .wine, which is the same folder spelled otherwise.
    process("104", "totalcmd.exe", 'R',
            "HOME=" + (folder_.path() / "home" / "." / "").string() + std::string("\0", 1));

    // The trailing slash on the option must not stop it matching the processes' prefix.
    const auto found = make(prefix_.string() + "/").running();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].pid, 100);
    EXPECT_EQ(found[0].name, "TOTALCMD64.EXE");
    EXPECT_EQ(found[0].executable, prefix_.string() + "/drive_c/total cmd/TotalCmd64.exe");
    EXPECT_EQ(found[1].pid, 104);
    EXPECT_EQ(found[1].executable, "");  // not mapped: the caller knows the folder

    // The fake /proc entries belong to the current user, so asking for another uid finds none. A
    // missing or empty prefix finds none either.
    EXPECT_TRUE(make(prefix_.string(), getuid() + 1).running().empty());  // another user's
    EXPECT_TRUE(make(std::nullopt).running().empty());
    EXPECT_TRUE(make(std::string()).running().empty());
}

TEST_F(PosixTcProcessTest, StartsThroughWineWithTheArgumentsUnchangedAndReturnsAtOnce) {
    PosixTcProcess tc = make(prefix_.string());
    // Quotes, $(...), a semicolon and an empty string would all be changed by a shell. They must
    // reach wine as they are, and nothing may be run.
    const std::vector<std::string> arguments{
        "/O", "/L=C:\\Program Files", "say \"hi\"", "$(touch pwned)", "a;b", "'q'", ""};
    std::string error;
    ASSERT_TRUE(tc.start("/opt/total cmd/TOTALCMD.EXE", arguments, error)) << error;

    // It waits for the release, so the call came back before the program ended.
    std::vector<std::string> expected{"/opt/total cmd/TOTALCMD.EXE"};
    expected.insert(expected.end(), arguments.begin(), arguments.end());
    EXPECT_EQ(call(0), expected);
    EXPECT_EQ(call(0, "prefix"), std::vector<std::string>{prefix_.string()});
    // wine's parent is not the test process, so the program is not left as a direct child of the
    // caller.
    EXPECT_NE(call(0, "parent"), std::vector<std::string>{std::to_string(getpid())});
    EXPECT_FALSE(fs::exists(folder_.path() / "pwned"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

TEST_F(PosixTcProcessTest, WithoutAPrefixNothingStarts) {
    std::string error;
    EXPECT_FALSE(make(std::nullopt).start("/x/TOTALCMD.EXE", {}, error));
    EXPECT_FALSE(error.empty());
    // No call file shows wine was never run.
    EXPECT_FALSE(fs::exists(calls() / "call0"));
}

TEST_F(PosixTcProcessTest, AMissingWineIsReported) {
    PosixTcProcessOptions options;
    options.winePrefix = prefix_.string();
    options.procRoot = proc().string();
    options.wine = (folder_.path() / "no-such-wine").string();
    std::string error;
    EXPECT_FALSE(PosixTcProcess(options).start("/x/TOTALCMD.EXE", {}, error));
    // The error must name the wine path that could not be run.
    EXPECT_NE(error.find("no-such-wine"), std::string::npos) << error;
}

TEST_F(PosixTcProcessTest, ClosesThroughTaskkillAndWaitsUntilItHasGone) {
    process("100", "TOTALCMD64.EXE", 'S', env(prefix_.string()));
    // With this marker, the taskkill call removes /proc/100, so the close sees the process gone.
    std::ofstream(calls() / "closes") << "yes";
    PosixTcProcess tc = make(prefix_.string());
    int waited = 0;
    // close sends taskkill /im with the running image name; once nothing runs, a second close
    // reports NotRunning.
    EXPECT_EQ(tc.close(std::chrono::seconds(10), [&] { ++waited; }), TcCloseResult::Closed);
    EXPECT_EQ(call(0), (std::vector<std::string>{"taskkill", "/im", "TOTALCMD64.EXE"}));
    EXPECT_TRUE(tc.running().empty());
    EXPECT_EQ(tc.close(std::chrono::seconds(10), {}), TcCloseResult::NotRunning);
}

TEST_F(PosixTcProcessTest, OneThatStaysMeetsTheTimeLimit) {
    process("100", "TOTALCMD64.EXE", 'S', env(prefix_.string()));
    PosixTcProcess tc = make(prefix_.string());
    int waited = 0;
    // Without the marker the process stays, so the 200 ms limit is reached. The wait callback must
    // have run at least once, and the process is still listed.
    EXPECT_EQ(tc.close(std::chrono::milliseconds(200), [&] { ++waited; }), TcCloseResult::TimedOut);
    EXPECT_GT(waited, 0);
    EXPECT_EQ(tc.running().size(), 1u);
}

}  // namespace
}  // namespace vexlo
