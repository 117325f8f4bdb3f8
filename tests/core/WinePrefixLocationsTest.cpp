// The locations found the way Total Commander finds them, in a Wine prefix built for the test.

#include <gtest/gtest.h>

#include <sstream>

#include "cli/WhereCommand.h"
#include "core/config/Locations.h"
#include "core/config/ProgramMode.h"
#include "core/config/SettingsRoutines.h"
#include "core/paths/PathText.h"
#include "support/FakeWinePrefix.h"
#include "support/ScriptedPrompts.h"

namespace vexlo {
namespace {

// Registry key that holds InstallDir and IniFileName; the fixture sets InstallDir in the user
// hive, and one test also sets IniFileName in the machine hive.
const char* const kTcKey = "Software\\Ghisler\\Total Commander";
// Machine environment key whose Path and ProgramFiles values act as the prefix's environment
// variables.
const char* const kSystemEnvironment =
    "System\\CurrentControlSet\\Control\\Session Manager\\Environment";

class WinePrefixLocationsTest : public testing::Test {
protected:
    // Files get the upper-case names of a real install so that lookups can be shown to ignore
    // case; writeRegistry comes after all the value setters, and a test that changes a value calls
    // it again before building a platform.
    WinePrefixLocationsTest() {
        prefix.addFile("C:\\Program Files\\totalcmd\\TOTALCMD.EXE", "MZ");
        prefix.addFile("C:\\Program Files\\totalcmd\\TOTALCMD.INC", "[_Commands_]\r\n");
        prefix.addFile("C:\\Program Files\\totalcmd\\Language\\WCMD_ENG.MNU", "");
        prefix.addFile("C:\\Program Files\\totalcmd\\Language\\WCMD_ENG.ini", "");
        prefix.addFile("C:\\users\\u\\AppData\\Roaming\\GHISLER\\wincmd.ini",
                       "[Configuration]\r\n");
        prefix.addFile("C:\\windows\\wincmd.ini", "[Configuration]\r\n");
        prefix.addFolder("C:\\windows\\system32");
        prefix.setUserValue(kTcKey, "InstallDir", "C:\\Program Files\\totalcmd");
        // Path is stored as an expandable string, so its %ProgramFiles% entry is resolved against
        // the ProgramFiles value set just below.
        prefix.setSystemValue(kSystemEnvironment, "Path",
                              "C:\\windows\\system32;C:\\windows;%ProgramFiles%\\x",
                              RegistryValueType::ExpandString);
        prefix.setSystemValue(kSystemEnvironment, "ProgramFiles", "C:\\Program Files");
        prefix.writeRegistry();
        // Only the program folder is created on the host; the config folder is just a path handed
        // to the options.
        std::filesystem::create_directories(home.path() / "prog");
        options.winePrefix = prefix.path();
        options.configHome = (home.path() / "config").string();
        options.programFolder = (home.path() / "prog").string();
    }

    // Builds a fresh platform from the current options on each call, so it sees whatever the
    // registry held when writeRegistry last ran.
    std::unique_ptr<Platform> makePlatform() { return CreateHostPlatform(&prompts, options); }

    test::FakeWinePrefix prefix;
    test::TempFolder home;
    test::ScriptedPrompts prompts;
    HostPlatformOptions options;
};

TEST_F(WinePrefixLocationsTest, FindsTotalCommanderThroughTheRegistry) {
    const auto platform = makePlatform();
    Session session(*platform);
    SetUpMode(session, ProgramMode::StartMenu, true);
    // The folder comes from the user InstallDir value and is returned with a trailing backslash.
    EXPECT_EQ(session.paths().tcFolder(), "C:\\Program Files\\totalcmd\\");
    // The file is stored as TOTALCMD.INC, yet the path comes back spelled Totalcmd.inc.
    EXPECT_EQ(FindExistingTotalcmdInc(session), "C:\\Program Files\\totalcmd\\Totalcmd.inc")
        << "the name is matched without regard to case";
    EXPECT_TRUE(session.FileExists("c:\\PROGRAM FILES\\TotalCmd\\totalcmd.exe"));

    // Paths under the found program folder fold to the %Commander_Path% form and expand back to
    // the same text.
    const std::string folded = session.paths().FoldPath("C:\\Program Files\\totalcmd\\a.inc");
    EXPECT_EQ(folded, "%Commander_Path%\\a.inc");
    EXPECT_EQ(session.paths().ExpandPath(folded), "C:\\Program Files\\totalcmd\\a.inc");
    // The tool's own program folder folds to a vexloeditors: prefix, and folding then expanding
    // gives back the original path.
    const std::string inProgram = session.paths().programFolder() + "Languages\\de.lng";
    EXPECT_EQ(session.paths().ExpandPath(session.paths().FoldPath(inProgram)), inProgram);
    EXPECT_TRUE(session.paths().FoldPath(inProgram).starts_with("vexloeditors:\\"));
}

TEST_F(WinePrefixLocationsTest, FollowsIniFileName) {
    struct Case {
        std::string value;
        std::optional<std::string> expected;
    };
    // Relative values resolve against the program folder, a bare name resolves to the Windows
    // folder, environment names expand from the registry, and '..' parts are kept as written; the
    // last value names no existing file, so the result is empty rather than the machine value.
    const Case cases[] = {
        {".\\..\\..\\users\\u\\AppData\\Roaming\\GHISLER\\wincmd.ini",
         "C:\\Program Files\\totalcmd\\..\\..\\users\\u\\AppData\\Roaming\\GHISLER\\wincmd.ini"},
        {"wincmd.ini", "C:\\windows\\wincmd.ini"},
        {"%ProgramFiles%\\totalcmd\\..\\..\\windows\\wincmd.ini",
         "C:\\Program Files\\totalcmd\\..\\..\\windows\\wincmd.ini"},
        {"C:\\nowhere\\wincmd.ini", std::nullopt},
    };
    // Each case rewrites the registry and builds its own platform and session, so no result
    // carries over from the case before.
    for (const Case& c : cases) {
        prefix.setUserValue(kTcKey, "IniFileName", c.value);
        prefix.setSystemValue(kTcKey, "IniFileName", "C:\\windows\\wincmd.ini");
        prefix.writeRegistry();
        const auto platform = makePlatform();
        Session session(*platform);
        SetUpMode(session, ProgramMode::StartMenu, true);
        EXPECT_EQ(FindExistingWincmdIni(session), c.expected)
            << c.value << ": a present user value whose file is missing skips the machine's";
    }
}

// Each Path entry becomes a folder with a trailing backslash, kept in the order the value lists
// them.
TEST_F(WinePrefixLocationsTest, SearchFoldersComeFromThePrefixPath) {
    const auto platform = makePlatform();
    Session session(*platform);
    BuildSearchFolders(session);
    EXPECT_EQ(session.searchFolders,
              (std::vector<std::string>{"C:\\windows\\system32\\", "C:\\windows\\",
                                        "C:\\Program Files\\x\\"}))
        << "the registry's expandable Path is expanded when read";
}

TEST_F(WinePrefixLocationsTest, WhereReportsEverything) {
    // A bare name, so the reported wincmd.ini is the one in the Windows folder, as in
    // FollowsIniFileName.
    prefix.setUserValue(kTcKey, "IniFileName", "wincmd.ini");
    prefix.writeRegistry();
    const auto platform = makePlatform();
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(cli::RunWhereCommand({}, *platform, out, err), 0) << err.str();
    const std::string text = out.str();
    // Each expected line must appear whole and end in a newline; only the first search folder is
    // checked.
    for (const std::string& line : {
             "wine-prefix: " + prefix.path(),
             std::string("tc-folder: C:\\Program Files\\totalcmd\\"),
             std::string("wincmd-ini: C:\\windows\\wincmd.ini"),
             std::string("totalcmd-inc: C:\\Program Files\\totalcmd\\Totalcmd.inc"),
             std::string("main-menu: C:\\Program Files\\totalcmd\\Language\\WCMD_ENG.MNU"),
             std::string(
                 "main-menu-companion: C:\\Program Files\\totalcmd\\Language\\WCMD_ENG.ini"),
             std::string("search-folders: C:\\windows\\system32\\"),
         }) {
        EXPECT_NE(text.find(line + "\n"), std::string::npos) << line << "\n" << text;
    }
    // The prompts are scripted, so any prompt the command showed would be recorded here.
    EXPECT_TRUE(prompts.shown().empty()) << "where never asks";
}

}  // namespace
}  // namespace vexlo
