/*
 * Tests the commands subcommand against an in-memory disk holding a Total Commander folder. The
 * folder has wincmd.ini with a three-entry Start menu, totalcmd.inc with two categories,
 * Usercmd.ini with one extended command and an empty wcmd_eng.mnu beside a wcmd_eng.ini. The first
 * test checks the rows and filters, and the second checks that bad input ends with code 2, an
 * error and no output.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/CommandsCommand.h"
#include "support/TestPlatform.h"

namespace vexlo {
namespace {

struct Result {
    int code;
    std::string out;
    std::string err;
};

// A Start menu calling one internal command by name, one by code and one extended command.
const char* const kWincmd =
    "[Configuration]\r\n"
    "MainMenu=Z:\\tc\\Language\\wcmd_eng.mnu\r\n"
    "[user]\r\n"
    "menu1=About\r\n"
    "cmd1=cm_About\r\n"
    "menu2=List\r\n"
    "cmd2=$386\r\n"
    "menu3=Edit\r\n"
    "cmd3=em_edit\r\n";

// Section lines "[_____Help_____]" and "[_____View_____]" appear in the output as the categories
// Help and View.
const char* const kInc =
    "[_____Help_____]=0\n"
    "cm_About=990;About Total Commander\n"
    "cm_HelpIndex=610;Help index\n"
    "[_____View_____]=0\n"
    "cm_List=902;List files\n"
    "cm_CopyNamesToClip=2017;Copy file names\n";

class CommandsCommandTest : public testing::Test {
protected:
    CommandsCommandTest() {
        platform.disk.addFolder("/tc");
        platform.disk.addFolder("/tc/Language");
        platform.disk.put("/tc/wincmd.ini", kWincmd);
        platform.disk.put("/tc/totalcmd.inc", kInc);
        platform.disk.put("/tc/Usercmd.ini", "[em_edit]\r\ncmd=notepad.exe\r\nmenu=Edit it\r\n");
        platform.disk.put("/tc/Language/wcmd_eng.mnu", "");
        platform.disk.put("/tc/Language/wcmd_eng.ini", "[em_menu]\r\ncmd=cm_About\r\n");
    }

    // Captures both streams so that each case can check stdout, stderr and the exit code
    // separately.
    Result run(std::vector<std::string> args) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = cli::RunCommandsCommand(args, platform, out, err);
        return {code, out.str(), err.str()};
    }

    test::TestPlatform platform;
};

TEST_F(CommandsCommandTest, ListsWhatTheChooserShowsWithTheirUse) {
    struct Case {
        std::vector<std::string> options;
        const char* expected;
    };
    // Each row is category, name, code, description and use. cm_List counts as used through
    // "cmd2=$386", since 0x386 = 902. em_menu comes from wcmd_eng.ini with its cmd as the
    // description.
    const Case cases[] = {
        {{},
         "Help\tcm_About\t990\tAbout Total Commander\tused\n"
         "Help\tcm_HelpIndex\t610\tHelp index\tunused\n"
         "View\tcm_List\t902\tList files\tused\n"
         "View\tcm_CopyNamesToClip\t2017\tCopy file names\tunused\n"
         "Usercmd.ini\tem_edit\t\tEdit it\tused\n"
         "wcmd_eng.ini\tem_menu\t\tcm_About\tunused\n"},
        {{"--extended-commands", "--unused"},
         "Help\tcm_HelpIndex\t610\tHelp index\tunused\n"
         "View\tcm_CopyNamesToClip\t2017\tCopy file names\tunused\n"},
        {{"--category", "view"},
         "View\tcm_List\t902\tList files\tused\n"
         "View\tcm_CopyNamesToClip\t2017\tCopy file names\tunused\n"},
        {{"--find", "NAMES copy"}, "View\tcm_CopyNamesToClip\t2017\tCopy file names\tunused\n"},
        {{"--find", "90"},
         "Help\tcm_About\t990\tAbout Total Commander\tused\n"
         "View\tcm_List\t902\tList files\tused\n"},
        {{"--json", "--category", "Usercmd.ini"},
         R"([{"category": "Usercmd.ini", "name": "em_edit", "code": "", )"
         R"("description": "Edit it", "status": "used"}])"
         "\n"},
    };
    for (const Case& c : cases) {
        // Every case starts from the same inc and ini files and adds its own options after them.
        std::vector<std::string> args{"--inc", "/tc/totalcmd.inc", "--file", "/tc/wincmd.ini"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Result result = run(args);
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_EQ(result.out, c.expected) << testing::PrintToString(c.options);
        EXPECT_EQ(result.err, "");
    }
}

// Covers missing files, an unknown category, an option without its value and an unknown argument.
// Each must exit with 2, name the problem on stderr and print nothing.
TEST_F(CommandsCommandTest, RefusesWhatItCannotList) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--inc", "/tc/missing.inc", "--file", "/tc/wincmd.ini"}, "missing.inc: no such file"},
        {{"--file", "/tc/wincmd.ini", "--category", "Nope"}, "no category \"Nope\""},
        {{"--file", "/tc/none.ini"}, "none.ini: no such file"},
        {{"--inc"}, "--inc needs a value"},
        {{"--what"}, "unknown argument"},
    };
    for (const auto& [args, message] : cases) {
        const Result result = run(args);
        EXPECT_EQ(result.code, 2) << message;
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

}  // namespace
}  // namespace vexlo
