/*
 * Tests cover where the settings file lives, how its values load with defaults, clamping and
 * fallbacks, and how saving touches only the keys of the current mode. They also cover the window
 * position and the layout unit conversions. The fixture creates the Session lazily, so a test can
 * put a settings file or a registry record in place first. The location record lives in the fake
 * registry under kLocationKey, and the file lives at the host path kSettingsHost. LoadSettings,
 * SetUpMode and the save routines all work through one session and its settings() store.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/config/ProgramMode.h"
#include "core/config/SettingsRoutines.h"
#include "core/ini/AbsentMarker.h"
#include "support/TestPlatform.h"

namespace vexlo {
namespace {

// The host path that the session shows as Z:\prog\vexlo tc editors.ini.
const char* const kSettingsHost = "/prog/vexlo tc editors.ini";

class SettingsTest : public testing::Test {
protected:
    Session& session() {
        if (!session_) {
            session_ = std::make_unique<Session>(platform);
        }
        return *session_;
    }
    // A missing file reads as an empty text.
    std::string settingsText() { return platform.disk.get(kSettingsHost).value_or(""); }
    Settings& settings() { return session().settings(); }

    test::TestPlatform platform;
    std::unique_ptr<Session> session_;
};

TEST_F(SettingsTest, FirstRunRecordsTheLocationAndCreatesAnEmptyFile) {
    // With no record and no file, the location beside the program is recorded as a relative path,
    // and a file holding only an empty Common section is created.
    LoadSettings(session());
    EXPECT_EQ(session().settingsFile(), "Z:\\prog\\vexlo tc editors.ini");
    EXPECT_EQ(platform.reg.readValue(kLocationKey, "IniFileName")->text, ".\\vexlo tc editors.ini");
    EXPECT_EQ(settingsText(), "[Common]\r\n");
    // Keys not in the file take defaults. Icon3 has none and stays absent, and the ToolbarIcons
    // default is stored folded, as its expansion shows.
    EXPECT_EQ(settings().text(Setting::SeparatorCaption), std::string(32, '-'));
    EXPECT_EQ(settings().text(Setting::RecentFilesSeparator), " <> ");
    EXPECT_EQ(settings().integer(Setting::ForegroundColor), -2147483640L);
    EXPECT_TRUE(settings().isAbsent(Setting::Icon3));
    EXPECT_EQ(session().paths().ExpandPath(settings().text(Setting::ToolbarIcons)),
              "Z:\\prog\\vexloeditors.icl");
}

TEST_F(SettingsTest, LocationRecordForms) {
    platform.env.set("APPDATA", "C:\\users\\u\\AppData");
    platform.drives.addDrive('C', "/c");
    struct Case {
        std::string record;
        std::string expected;
    };
    // Blanks are trimmed around the record and after the leading dot folder. A relative record
    // resolves against the program folder, and environment variables and the program prefix are
    // expanded. A fresh Session per record reads each one anew.
    const Case cases[] = {
        {" .\\ my settings.ini ", "Z:\\prog\\my settings.ini"},
        {"%APPDATA%\\x\\vexlo tc editors.ini", "C:\\users\\u\\AppData\\x\\vexlo tc editors.ini"},
        {"vexloeditors:\\conf\\s.ini", "Z:\\prog\\conf\\s.ini"},
    };
    for (const Case& c : cases) {
        platform.reg.set(kLocationKey, "IniFileName", c.record);
        EXPECT_EQ(Session(platform).settingsFile(), c.expected) << c.record;
    }
}

TEST_F(SettingsTest, ReadOnlyProgramFolderOrAnInstalledBuildUseTheUserConfiguration) {
    const std::string beside = "Z:\\prog\\vexlo tc editors.ini";
    const std::string config = "Z:\\home\\u\\.config\\vexlo-tc-editors\\vexlo tc editors.ini";
    struct Case {
        const char* what;
        bool installed;
        bool writable;
        std::optional<std::string> record;
        std::string expected;
    };
    // A portable build uses the file beside the program only if that folder may be written. An
    // installed build always uses the user configuration file, whatever the record says.
    const Case cases[] = {
        {"portable, first run", false, true, std::nullopt, beside},
        {"portable, folder not writable", false, false, std::nullopt, config},
        {"installed, first run", true, true, std::nullopt, config},
        {"installed, record of a portable run", true, true, ".\\vexlo tc editors.ini", config},
        {"installed, record elsewhere", true, false, "Z:\\elsewhere\\s.ini", config},
    };
    for (const Case& c : cases) {
        // Each case needs its own machine, because building the session also rewrites the registry
        // record that is checked below.
        test::TestPlatform machine;
        machine.info.installed = c.installed;
        machine.info.programFolderMayBeWritten = c.writable;
        if (c.record) {
            machine.reg.set(kLocationKey, "IniFileName", *c.record);
        }
        EXPECT_EQ(Session(machine).settingsFile(), c.expected) << c.what;
        // A file beside the program is recorded as a relative path and any other as the full
        // configuration path, so an installed run replaces an older portable or foreign record.
        const std::string record = c.expected == beside ? ".\\vexlo tc editors.ini" : config;
        EXPECT_EQ(machine.reg.readValue(kLocationKey, "IniFileName")->text, record) << c.what;
    }
}

TEST_F(SettingsTest, NumbersAreClampedOrFallBack) {
    platform.disk.put(kSettingsHost,
                      "[Common]\r\nNumberOfRecentFiles=1\r\nUnExpandPaths=7\r\nProgramMode=9\r\n"
                      "RecentFilesSeparator=\r\nShowBkColor=abc\r\n"
                      "[StartMenuEditor]\r\nStartMenuMaxItems=150\r\nIconsSize=100\r\n"
                      "AlwaysOnTop=2\r\nMenuTreeShowLines=5\r\n");
    LoadSettings(session());
    // NumberOfRecentFiles is clamped to 2..16 (1 becomes 2 and 40 becomes 16), UnExpandPaths to
    // 0..3, StartMenuMaxItems to 200..2000 and IconsSize to at most 64.
    EXPECT_EQ(settings().integer(Setting::NumberOfRecentFiles), 2);
    EXPECT_EQ(settings().integer(Setting::UnExpandPaths), 3);
    EXPECT_EQ(settings().integer(Setting::StartMenuMaxItems), 200);
    EXPECT_EQ(settings().integer(Setting::IconsSize), 64);
    EXPECT_EQ(settings().text(Setting::RecentFilesSeparator), "") << "present and empty";
    EXPECT_FALSE(settings().flag(Setting::ShowBkColor)) << "not a number: the default";
    EXPECT_FALSE(settings().flag(Setting::AlwaysOnTop)) << "only exactly 1 is on";
    EXPECT_TRUE(settings().flag(Setting::MenuTreeShowLines));
    // ProgramMode 9 is out of range and falls back to the Start menu, while 3 below selects the
    // extended commands mode.
    EXPECT_EQ(StoredProgramMode(session()), ProgramMode::StartMenu);

    platform.disk.put(kSettingsHost,
                      "[Common]\r\nNumberOfRecentFiles=40\r\nUnExpandPaths=-1\r\nProgramMode=3\r\n"
                      "[StartMenuEditor]\r\nStartMenuMaxItems=5000\r\n");
    // Loading again on the same session rereads the replaced file.
    LoadSettings(session());
    EXPECT_EQ(settings().integer(Setting::NumberOfRecentFiles), 16);
    EXPECT_EQ(settings().integer(Setting::UnExpandPaths), 0);
    EXPECT_EQ(settings().integer(Setting::StartMenuMaxItems), 2000);
    EXPECT_EQ(StoredProgramMode(session()), ProgramMode::ExtendedCommands);
}

TEST_F(SettingsTest, SavingLeavesOtherModesKeysAlone) {
    platform.disk.put(kSettingsHost,
                      "[DirectoryMenuEditor]\r\nAlwaysRestartTC=1\r\n"
                      "[ExtendedCommandsEditor]\r\nSeparatorCaption=keep\r\n");
    // Each mode is set up and saved in turn, and each save must be a single replacement of the
    // file.
    for (const ProgramMode mode : {ProgramMode::DirectoryMenu, ProgramMode::ExtendedCommands}) {
        SetUpMode(session(), mode, true);
        settings().setFlag(Setting::AlwaysRestartTC, mode == ProgramMode::ExtendedCommands);
        settings().set(Setting::SeparatorCaption, "changed");
        const int writesBefore = platform.disk.replaces();
        SaveSettings(session());
        EXPECT_EQ(platform.disk.replaces(), writesBefore + 1) << "one write of the file";
    }
    const std::string text = settingsText();
    // AlwaysRestartTC is written in both mode sections, each with the value its mode set.
    // SeparatorCaption=changed comes from the Directory menu save, while the extended commands
    // section keeps its old value.
    EXPECT_NE(text.find("[DirectoryMenuEditor]\r\nAlwaysRestartTC=0\r\n"), std::string::npos)
        << "stored in every mode that shows its box";
    EXPECT_NE(text.find("[ExtendedCommandsEditor]\r\nSeparatorCaption=keep\r\nAlwaysRestartTC=1"),
              std::string::npos);
    EXPECT_NE(text.find("SeparatorCaption=changed"), std::string::npos) << "mode 2 writes it";
    EXPECT_EQ(text.find("AlwaysExport"), std::string::npos) << "mode 1 only";
}

TEST_F(SettingsTest, IconKeysAndLanguageFileAreFolded) {
    platform.disk.put(kSettingsHost,
                      "[Common]\r\nLanguageFile=vexloeditors:\\Languages\\de.lng\r\n"
                      "[StartMenuEditor]\r\nIcon2=Z:\\prog\\icons\\a.ico\r\n"
                      "Icon3=Z:\\prog\\icons\\c.ico\r\n");
    // Setting up the mode loads LanguageFile expanded from the program prefix.
    SetUpMode(session(), ProgramMode::StartMenu, true);
    EXPECT_EQ(session().languageFile, "Z:\\prog\\Languages\\de.lng");
    settings().set(Setting::Icon2, "Z:\\prog\\icons\\b.ico");
    SaveSettings(session());
    EXPECT_NE(settingsText().find("LanguageFile=vexloeditors:\\Languages\\de.lng"),
              std::string::npos);
    EXPECT_NE(settingsText().find("Icon2=vexloeditors:\\icons\\b.ico\r\nIcon3=Z:\\prog"),
              std::string::npos)
        << "a picture chosen anew is folded in its place; an unchanged one stays as written";
    EXPECT_EQ(settingsText().find("Icon1="), std::string::npos) << "absent icons stay absent";
    // A language file outside the program folder has nothing to fold and is written as given.
    session().languageFile = "Z:\\elsewhere\\fr.lng";
    SaveCommonSettings(session());
    EXPECT_NE(settingsText().find("LanguageFile=Z:\\elsewhere\\fr.lng"), std::string::npos);
}

TEST_F(SettingsTest, WindowPosition) {
    // With no stored position the defaults apply. The file holds each bound times ten, so 500 is
    // stored as 5000.
    LoadSettings(session());
    MainWindowPlacement placement = LoadWindowPosition(session());
    EXPECT_EQ(placement.bounds, (WindowBounds{500, 500, 8000, 11500}));
    EXPECT_FALSE(placement.maximized);
    SaveWindowPosition(session(), placement);
    EXPECT_NE(settingsText().find("MainWindowPosition=5000,5000,80000,115000"), std::string::npos);

    // The bounds passed while maximized are ignored; only the maximized flag changes.
    placement = CaptureMainWindow(placement, {1, 2, 3, 4}, true, false);
    SaveWindowPosition(session(), placement);
    EXPECT_NE(settingsText().find("MainWindowMaxmized=1"), std::string::npos);
    EXPECT_NE(settingsText().find("MainWindowPosition=5000,5000,80000,115000"), std::string::npos)
        << "a maximized window keeps its normal bounds";
    EXPECT_TRUE(LoadWindowPosition(session()).maximized);

    // A normal capture takes new bounds and clears maximized. The next capture, with the last flag
    // set, leaves those bounds as they were, and they are stored times ten.
    placement = CaptureMainWindow(placement, {10, 20, 300, 400}, false, false);
    placement = CaptureMainWindow(placement, {0, 0, 0, 0}, false, true);
    SaveWindowPosition(session(), placement);
    EXPECT_NE(settingsText().find("MainWindowPosition=100,200,3000,4000"), std::string::npos);
    EXPECT_NE(settingsText().find("MainWindowMaxmized=0"), std::string::npos);
    // Parsing divides each field by ten and drops the remainder, so 16956 gives 1695. A field that
    // is not a number, or is missing, takes its value from the given bounds.
    EXPECT_EQ(ParseWindowPosition("16956,x,50404", {1, 2, 3, 4}), (WindowBounds{1695, 2, 5040, 4}));
}

TEST(LayoutUnits, FollowTheScreensDotsPerInch) {
    struct Case {
        double dpi;
        long units;
        long pixels;
    };
    // 1440 units make an inch, so pixels = units × dpi / 1440. For example, 7500 × 144 / 1440 =
    // 750 and 15 × 96 / 1440 = 1. Each pair converts both ways, negative values included.
    for (const Case& c : {Case{96, 15, 1}, Case{96, 7500, 500}, Case{144, 7500, 750},
                          Case{144, 10, 1}, Case{120, 1440, 120}, Case{96, -1500, -100}}) {
        EXPECT_EQ(PixelsFromLayoutUnits(c.units, c.dpi), c.pixels) << c.dpi << " " << c.units;
        EXPECT_EQ(LayoutUnitsFromPixels(c.pixels, c.dpi), c.units) << c.dpi << " " << c.pixels;
    }
}

TEST_F(SettingsTest, ScrollBarWidth) {
    // Without a registry value the width is 240. A negative value counts by its size, and 0 falls
    // back to 240.
    EXPECT_EQ(ScrollBarWidth(session()), 240);
    const char* const key = "HKEY_CURRENT_USER\\Control Panel\\Desktop\\WindowMetrics";
    platform.reg.set(key, "ScrollWidth", "-255");
    EXPECT_EQ(ScrollBarWidth(session()), 255);
    platform.reg.set(key, "ScrollWidth", "0");
    EXPECT_EQ(ScrollBarWidth(session()), 240);
}

TEST_F(SettingsTest, ModeState) {
    platform.disk.put(
        kSettingsHost,
        "[Common]\r\nCmdWithPathParam= cd , OpenTabs,,cm_List \r\n"
        "[DirectoryMenuEditor]\r\nOpenInTCParam=  /O /T  \r\nStartMenuCodeStart=801\r\n");
    const ModeState state = SetUpMode(session(), ProgramMode::DirectoryMenu, false);
    EXPECT_EQ(session().modeSection(), "DirectoryMenuEditor");
    // CmdWithPathParam is split at commas, each entry trimmed and empty entries dropped.
    // OpenInTCParam is trimmed, and the code start comes from the mode's own section.
    EXPECT_EQ(state.pathParameterCommands, (std::vector<std::string>{"cd", "OpenTabs", "cm_List"}));
    EXPECT_EQ(state.settingParameterCommands.size(), 4U);
    EXPECT_EQ(state.openInTcParameters, "/O /T");
    EXPECT_EQ(state.codeStart, 801);
    // Keys not in the file take their defaults, such as an item limit of 200.
    EXPECT_EQ(state.itemLimit, 200);
    EXPECT_FALSE(state.modeSwitchingAvailable);
    // DescribeMode gives fixed facts for each mode: the string number of its root caption and the
    // wincmd.ini section it edits.
    EXPECT_EQ(DescribeMode(ProgramMode::DirectoryMenu).rootCaption, 511);
    EXPECT_STREQ(DescribeMode(ProgramMode::StartMenu).editedSection, "user");
    // StoreProgramMode writes the mode number to the settings file at once; the Directory menu is
    // stored as 2.
    StoreProgramMode(session(), ProgramMode::DirectoryMenu);
    EXPECT_NE(settingsText().find("ProgramMode=2"), std::string::npos);
}

}  // namespace
}  // namespace vexlo
