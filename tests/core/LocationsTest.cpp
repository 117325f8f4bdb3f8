/*
 * Tests how the program locates Total Commander's install folder, wincmd.ini, Totalcmd.inc, main
 * menu file, search folders and help file. The sources are the environment, the user and machine
 * registry keys, values remembered in the program's settings file, and file choices answered
 * through the test platform. The fixture maps C: to /c and creates the Session only when first
 * used, so a test can reset it to act as a new start. Resource strings come back as "text" plus
 * their number.
 */
#include <gtest/gtest.h>

#include "core/config/Locations.h"
#include "core/config/SettingsRoutines.h"
#include "core/ini/AbsentMarker.h"
#include "support/TestPlatform.h"

namespace vexlo {
namespace {

// The tests set these before the lookups, and the user key is consulted before the machine key.
const char* const kUserKey = "HKEY_CURRENT_USER\\Software\\Ghisler\\Total Commander";
const char* const kMachineKey = "HKEY_LOCAL_MACHINE\\Software\\Ghisler\\Total Commander";

class LocationsTest : public testing::Test {
protected:
    LocationsTest() {
        platform.drives.addDrive('C', "/c");
        platform.env.set("windir", "C:\\windows");
    }
    // Built on first use; resetting session_ and calling this again reloads everything as a new
    // start would.
    Session& session() {
        if (!session_) {
            session_ = std::make_unique<Session>(platform);
            session_->getString = [](int number) { return "text " + std::to_string(number); };
        }
        return *session_;
    }
    // Empty when no settings file has been written yet.
    std::string settingsText() {
        return platform.disk.get("/prog/vexlo tc editors.ini").value_or("");
    }

    test::TestPlatform platform;
    std::unique_ptr<Session> session_;
};

// Commander_Path wins over both registry values, gets a trailing backslash and is saved as
// TCInstallDir. Next come the user key, then the machine key with %SystemDrive% expanded, then the
// remembered value. Once the settings file is gone, only AbsentMarker is left.
TEST_F(LocationsTest, FindTcFolderPrefersEnvironmentThenRegistryThenMemory) {
    platform.reg.set(kUserKey, "InstallDir", "C:\\from user");
    platform.reg.set(kMachineKey, "InstallDir", "C:\\from machine");
    platform.env.set("Commander_Path", "D:\\TC");
    EXPECT_EQ(FindTcFolder(session()), "D:\\TC\\");
    EXPECT_NE(settingsText().find("TCInstallDir=D:\\TC"), std::string::npos);

    platform.env = {};
    EXPECT_EQ(FindTcFolder(session()), "C:\\from user\\");
    platform.reg = {};
    platform.reg.set(kMachineKey, "InstallDir", "%SystemDrive%\\tc");
    platform.env.set("SystemDrive", "C:");
    EXPECT_EQ(FindTcFolder(session()), "C:\\tc\\");
    platform.reg = {};
    EXPECT_EQ(FindTcFolder(session()), "C:\\tc\\") << "remembered after it disappeared";
    platform.disk.remove("/prog/vexlo tc editors.ini");
    EXPECT_EQ(FindTcFolder(session()), AbsentMarker());
}

// ".\" is taken from the TC folder, a bare name finds the copy in the windows folder, and
// %COMMANDER_PATH% expands to the TC folder. A missing file returns false; each found path lands
// in currentFile.
TEST_F(LocationsTest, ResolveIniFileName) {
    platform.disk.put("/c/totalcmd/wincmd.ini", "");
    platform.disk.put("/c/windows/wincmd.ini", "");
    session().paths().setTcFolder("C:\\totalcmd\\");
    EXPECT_TRUE(ResolveIniFileName(session(), ".\\wincmd.ini"));
    EXPECT_EQ(session().currentFile, "C:\\totalcmd\\wincmd.ini");
    EXPECT_TRUE(ResolveIniFileName(session(), "wincmd.ini"));
    EXPECT_EQ(session().currentFile, "C:\\windows\\wincmd.ini");
    EXPECT_TRUE(ResolveIniFileName(session(), "%COMMANDER_PATH%\\wincmd.ini"));
    EXPECT_EQ(session().currentFile, "C:\\totalcmd\\wincmd.ini");
    EXPECT_FALSE(ResolveIniFileName(session(), "C:\\nowhere\\wincmd.ini"));
}

// Commander_INI is used first. An empty Commander_INI is skipped, and a user registry value whose
// file is missing brings a warning and then a file dialog.
TEST_F(LocationsTest, FindWincmdIniOrder) {
    platform.disk.put("/c/users/u/wincmd.ini", "");
    platform.disk.put("/c/machine.ini", "");
    platform.env.set("Commander_INI", "C:\\users\\u\\wincmd.ini");
    EXPECT_EQ(FindWincmdIni(session()), "C:\\users\\u\\wincmd.ini");

    platform.env.set("Commander_INI", "");
    platform.reg.set(kUserKey, "IniFileName", "C:\\missing.ini");
    platform.reg.set(kMachineKey, "IniFileName", "C:\\machine.ini");
    // nullopt cancels the file dialog, so a new wincmd.ini with default settings is made in the
    // temp folder and remembered as UserDefinedWincmd.
    platform.answers.queueChoice(std::nullopt);
    const std::string fresh = FindWincmdIni(session());
    EXPECT_EQ(fresh, "Z:\\tmp\\wincmd.ini") << "a present user value whose file is missing "
                                               "skips the machine value";
    ASSERT_EQ(platform.answers.shown().size(), 2U);
    EXPECT_EQ(platform.answers.shown()[0].text, "text 3046\ntext 3910\nC:\\missing.ini")
        << "the message says where it looked";
    EXPECT_EQ(platform.answers.shown()[0].icon, PromptIcon::Warning);
    EXPECT_EQ(platform.answers.shown()[1].title, "text 1605");
    EXPECT_EQ(platform.disk.get("/tmp/wincmd.ini"),
              "[Configuration]\r\nfirstmnu=512\r\nPanelsVertical=0\r\n");
    EXPECT_NE(settingsText().find("UserDefinedWincmd=Z:\\tmp\\wincmd.ini"), std::string::npos);

    // The next start opens the remembered file without asking.
    session_.reset();
    LoadCommonSettings(session());
    EXPECT_EQ(FindWincmdIni(session()), "Z:\\tmp\\wincmd.ini");
    EXPECT_TRUE(platform.answers.allAnswersUsed());

    // With only the machine key present, its value is used ahead of the remembered file.
    platform.reg = {};
    platform.reg.set(kMachineKey, "IniFileName", "C:\\machine.ini");
    EXPECT_EQ(FindWincmdIni(session()), "C:\\machine.ini");
}

// A chosen file under Z:\prog is remembered with "vexloeditors:" in place of that part of the
// path.
TEST_F(LocationsTest, FindWincmdIniRemembersTheChosenFile) {
    platform.disk.put("/prog/tc/wincmd.ini", "");
    platform.answers.queueChoice("Z:\\prog\\tc\\wincmd.ini");
    EXPECT_EQ(FindWincmdIni(session()), "Z:\\prog\\tc\\wincmd.ini");
    EXPECT_NE(settingsText().find("UserDefinedWincmd=vexloeditors:\\tc\\wincmd.ini"),
              std::string::npos)
        << settingsText();
}

// Without Totalcmd.inc the user is asked (text 3047); a cancel gives an empty result, and a chosen
// file is remembered. Once Totalcmd.inc exists in the TC folder it is used instead of the
// remembered file.
TEST_F(LocationsTest, FindTotalcmdInc) {
    session().paths().setTcFolder("C:\\totalcmd\\");
    platform.answers.queueChoice(std::nullopt);
    EXPECT_EQ(FindTotalcmdInc(session()), "");
    EXPECT_EQ(platform.answers.shown()[0].text, "text 3047");
    platform.disk.put("/c/inc/my.inc", "");
    platform.answers.queueChoice("C:\\inc\\my.inc");
    EXPECT_EQ(FindTotalcmdInc(session()), "C:\\inc\\my.inc");
    EXPECT_EQ(FindTotalcmdInc(session()), "C:\\inc\\my.inc") << "remembered";
    platform.disk.put("/c/totalcmd/Totalcmd.inc", "");
    EXPECT_EQ(FindTotalcmdInc(session()), "C:\\totalcmd\\Totalcmd.inc");
}

// MainMenu in the current file's [Configuration] section names the menu file, and true asks for
// the .ini with the same name. Without MainMenu, Language\WCMD_ENG in the TC folder is used.
TEST_F(LocationsTest, FindMainMenuFile) {
    session().paths().setTcFolder("C:\\totalcmd\\");
    platform.disk.put("/c/wincmd.ini", "[Configuration]\r\nMainMenu=C:\\menus\\my.mnu\r\n");
    platform.disk.put("/c/menus/my.mnu", "");
    session().currentFile = "C:\\wincmd.ini";
    EXPECT_EQ(FindMainMenuFile(session(), false), "C:\\menus\\my.mnu");
    EXPECT_EQ(FindMainMenuFile(session(), true), "C:\\menus\\my.ini");
    platform.disk.put("/c/wincmd.ini", "[Configuration]\r\n");
    EXPECT_EQ(FindMainMenuFile(session(), false), "C:\\totalcmd\\Language\\WCMD_ENG.MNU");
    EXPECT_EQ(FindMainMenuFile(session(), true), "C:\\totalcmd\\Language\\WCMD_ENG.ini");
}

// %windir% in PATH is expanded and each folder ends with a backslash. FileExists ignores case,
// takes * and ? wildcards, and is false on the unmapped drive Q: and for a path starting with
// AbsentMarker.
TEST_F(LocationsTest, SearchFoldersAndFileExists) {
    platform.env.set("PATH", "C:\\windows;%windir%\\system32;Z:\\usr\\bin");
    BuildSearchFolders(session());
    EXPECT_EQ(session().searchFolders,
              (std::vector<std::string>{"C:\\windows;C:\\windows\\system32\\", "Z:\\usr\\bin\\"}));
    platform.disk.put("/c/dir/Wincmd.INI", "");
    EXPECT_TRUE(session().FileExists("C:\\dir\\Wincmd.INI"));
    EXPECT_TRUE(session().FileExists("C:\\dir\\*.ini"));
    EXPECT_TRUE(session().FileExists("C:\\dir\\w?ncmd.*"));
    EXPECT_FALSE(session().FileExists("C:\\dir\\*.inc"));
    EXPECT_FALSE(session().FileExists("Q:\\x"));
    EXPECT_FALSE(session().FileExists(AbsentMarker() + "Totalcmd.inc"));
    EXPECT_EQ(session().TempFolder(), "Z:\\tmp\\");
}

// With UseDefaultLanguage on, the plain Readme.html is chosen. With it off, the language file's
// base name is added, as in "Readme Deutsch.html". A copy beside the program is tried before the
// shared help folder, and nullopt comes back when neither holds a help file.
TEST_F(LocationsTest, HelpFileFollowsTheLanguageSettings) {
    platform.info.programFolderPath = "/usr/bin";
    platform.disk.put("/usr/share/vexlo-tc-editors/help/Readme.html", "<html>");
    platform.disk.put("/usr/share/vexlo-tc-editors/help/Readme Deutsch.html", "<html>");
    LoadSettings(session());
    session().languageFile = "Z:\\usr\\share\\lang\\Deutsch.lng";
    EXPECT_EQ(FindHelpFile(session()), "Z:\\usr\\share\\vexlo-tc-editors\\help\\Readme.html")
        << "the built-in language";
    session().settings().setFlag(Setting::UseDefaultLanguage, false);
    EXPECT_EQ(FindHelpFile(session()),
              "Z:\\usr\\share\\vexlo-tc-editors\\help\\Readme Deutsch.html");
    platform.disk.put("/usr/bin/Readme Deutsch.html", "<html>");
    EXPECT_EQ(FindHelpFile(session()), "Z:\\usr\\bin\\Readme Deutsch.html")
        << "beside the program first";
    platform.disk.remove("/usr/bin/Readme Deutsch.html");
    platform.disk.remove("/usr/share/vexlo-tc-editors/help/Readme Deutsch.html");
    platform.disk.remove("/usr/share/vexlo-tc-editors/help/Readme.html");
    EXPECT_EQ(FindHelpFile(session()), std::nullopt);
}

}  // namespace
}  // namespace vexlo
