/*
 * Runs the ini subcommand in-process on the real host platform, with files in a temporary folder,
 * and checks exit codes, printed text and the exact bytes written. Each test calls run, which
 * hands the argument list to RunIniCommand and captures both output streams; every test gets a
 * fresh platform and folder from the fixture. Exit code 0 means success, 1 that get found no
 * value, and 2 a refused call with a single-line message on stderr.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "cli/IniCommand.h"
#include "support/TempFolder.h"

namespace vexlo {
namespace {

// Exit code plus everything one run wrote to standard output and standard error.
struct Result {
    int code;
    std::string out;
    std::string err;
};

class IniCommandTest : public testing::Test {
protected:
    // Output goes to string streams so tests compare whole texts, trailing newlines included.
    Result run(std::vector<std::string> args) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = cli::RunIniCommand(args, *platform, out, err);
        return {code, out.str(), err.str()};
    }

    static std::unique_ptr<Platform> MakePlatform() {
        HostPlatformOptions options;
        options.winePrefix = "";  // the machine's own Wine must not change the code page
        return CreateHostPlatform(nullptr, options);
    }

    std::unique_ptr<Platform> platform = MakePlatform();
    test::TempFolder folder;
};

TEST_F(IniCommandTest, GetPrintsValueOrDefault) {
    const std::string file = folder.write("wincmd.ini",
                                          "[Configuration]\r\nAlternateUserIni=alt.ini\r\n"
                                          "[user]\r\nmenu1=\"  Spaced \"\r\n");
    folder.write("alt.ini", "[user]\r\nmenu1=from alt\r\n");
    // AlternateUserIni in [Configuration] sends reads of [user] to alt.ini, so a plain get prints
    // the value found there.
    const Result redirected = run({"get", file, "user", "menu1"});
    EXPECT_EQ(redirected.code, 0);
    EXPECT_EQ(redirected.out, "from alt\n");
    // With --no-redirect the value comes from wincmd.ini itself: the surrounding quotes are
    // dropped and the inner spaces kept.
    EXPECT_EQ(run({"get", "--no-redirect", file, "user", "menu1"}).out, "  Spaced \n");
    // A buffer of 4 holds three characters beside the terminator, so "  Spaced " comes out as "
    // S".
    EXPECT_EQ(run({"get", "--no-redirect", "--buffer", "4", file, "user", "menu1"}).out, "  S\n");
    // A key absent from the section prints the --default text, yet the exit code is still 1.
    const Result missing = run({"get", "--default", "none", file, "user", "menu9"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.out, "none\n");
}

TEST_F(IniCommandTest, SetDeleteAndLists) {
    const std::string file = folder.file("new.ini");
    // A value that starts with a space is written in quotes so the space survives a later read;
    // --as-is writes the already quoted value untouched. The new file and each new section appear
    // in call order with CRLF line ends.
    EXPECT_EQ(run({"set", file, "user", "menu1", " Title"}).code, 0);
    EXPECT_EQ(run({"set", "--as-is", file, "user", "cmd1", "\"c:\\x y\\a.exe\""}).code, 0);
    EXPECT_EQ(run({"set", file, "other", "k", "v"}).code, 0);
    EXPECT_EQ(test::ReadBytes(file),
              "[user]\r\nmenu1=\" Title\"\r\ncmd1=\"c:\\x y\\a.exe\"\r\n[other]\r\nk=v\r\n");
    // Sections and keys list in file order; section prints each line as stored, quotes included.
    EXPECT_EQ(run({"sections", file}).out, "user\nother\n");
    EXPECT_EQ(run({"keys", file, "user"}).out, "menu1\ncmd1\n");
    EXPECT_EQ(run({"section", file, "user"}).out, "menu1=\" Title\"\ncmd1=\"c:\\x y\\a.exe\"\n");
    // A buffer of 7 holds "user" and its terminator but not "other", so only the first name is
    // printed.
    EXPECT_EQ(run({"sections", "--buffer", "7", file}).out, "user\n");
    // Delete with a key drops that one line; with only a section name it drops the whole section,
    // header included.
    EXPECT_EQ(run({"delete", file, "user", "menu1"}).code, 0);
    EXPECT_EQ(run({"delete", file, "other"}).code, 0);
    EXPECT_EQ(test::ReadBytes(file), "[user]\r\ncmd1=\"c:\\x y\\a.exe\"\r\n");
}

TEST_F(IniCommandTest, CodePageOption) {
    // The file uses LF line ends. With --codepage windows-1251 the bytes are converted through
    // that page; without the option the same bytes give different UTF-8, so the default conversion
    // is another page.
    const std::string file = folder.write("ru.ini", "[a]\nk=\xCF\xF0\xE8\xE2\xE5\xF2\n");
    EXPECT_EQ(run({"get", "--codepage", "windows-1251", file, "a", "k"}).out,
              "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\n");
    EXPECT_EQ(run({"get", file, "a", "k"}).out,
              "\xC3\x8F\xC3\xB0\xC3\xA8\xC3\xA2\xC3\xA5\xC3\xB2\n");
}

TEST_F(IniCommandTest, UsageErrorsAndFailedWrites) {
    const std::string file = folder.write("a.ini", "[s]\nk=1\n");
    // Each call here must be refused before it touches disk: too few arguments, a --buffer that is
    // not a positive number or has no value, an unknown option or code page, a key containing '=',
    // a folder that does not exist, a value that is not UTF-8, and a backslash in a host path.
    const std::vector<std::vector<std::string>> usageErrors = {
        {},
        {"frobnicate"},
        {"get", file, "s"},
        {"get", "--buffer", "x", file, "s", "k"},
        {"get", "--buffer", "0", file, "s", "k"},
        {"get", "--buffer"},
        {"set", "--bogus", file, "s", "k", "v"},
        {"delete", file},
        {"keys", "--codepage", "no-such-page", file, "s"},
        {"set", file, "s", "bad=key", "v"},
        {"set", folder.file("missing/x.ini"), "s", "k", "v"},
        {"set", file, "s", "k", "caf\xE9"},
        {"set", folder.file("back\\slash.ini"), "s", "k", "v"},
        {"get", "--settings", folder.file("a\\b.ini"), file, "s", "k"},
    };
    for (const auto& args : usageErrors) {
        const Result result = run(args);
        EXPECT_EQ(result.code, 2) << testing::PrintToString(args);
        EXPECT_TRUE(result.out.empty());
        ASSERT_FALSE(result.err.empty());
        // The only newline must be the last character, so the message is exactly one line.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
    }
    // The bytes are unchanged, so none of the refused set calls wrote anything.
    EXPECT_EQ(test::ReadBytes(file), "[s]\nk=1\n");
    EXPECT_EQ(run({"--help"}).code, 0);
}

TEST_F(IniCommandTest, MessagesSayWhatIsWrong) {
    const std::string file = folder.write("a.ini", "[s]\nk=1\n");
    const std::string fifo = folder.file("pipe.ini");
    // A named pipe exists but is no regular file; opening it for reading would wait for a writer,
    // so the command has to refuse it by its type.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"set", file, "s", "k", "caf\xE9"}, file + ": the text to write is not valid UTF-8"},
        {{"set", folder.file("back\\slash.ini"), "s", "k", "v"},
         folder.file("back\\slash.ini") +
             ": a backslash in a host path has no form in Total Commander's notation"},
        {{"get", fifo, "s", "k"}, fifo + ": not a regular file"},
        {{"sections", "/dev/zero"}, "/dev/zero: not a regular file"},
        {{"set", fifo, "s", "k", "v"}, fifo + ": not a regular file; nothing was written"},
    };
    for (const Case& c : cases) {
        const Result result = run(c.args);
        EXPECT_EQ(result.code, 2) << testing::PrintToString(c.args);
        // Every message carries the tool-name prefix and names the path as it was given.
        EXPECT_EQ(result.err, "vexlo-tc-cli: " + c.message + "\n");
    }
    EXPECT_EQ(test::ReadBytes(file), "[s]\nk=1\n");
    // Nothing was created under the part of the name before the backslash.
    EXPECT_FALSE(std::filesystem::exists(folder.file("back")));
}

}  // namespace
}  // namespace vexlo
