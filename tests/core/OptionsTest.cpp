/*
 * The tests drive the options layer over a test platform whose in-memory disk holds the settings
 * file. A Session is built lazily over that platform, SetUpMode picks the program mode,
 * ReadOptions turns the stored keys into an OptionValues, and ApplyOptions compares a before and
 * an after copy and writes only what differs, reporting what changed in an ApplyOutcome. Each test
 * that reads the file calls SetUpMode before ReadOptions. The remaining tests check helpers that
 * work on OptionValues alone: layouts per mode, control states, per-page defaults, the icon-change
 * decision and the offered icon sizes.
 */
#include <gtest/gtest.h>

#include "core/config/LanguageCheck.h"
#include "core/config/Options.h"
#include "core/config/SettingsRoutines.h"
#include "core/ini/AbsentMarker.h"
#include "support/TestPlatform.h"

namespace vexlo {
namespace {

// A Session built from the platform alone reads its settings from this path, so the tests put text
// here before the first session() call and read the written result back through settingsText.
const char* const kSettingsHost = "/prog/vexlo tc editors.ini";

// A settings file as people leave it: comments, odd spellings of on, an icon key between
// others, keys of other modes and of no option.
const std::string kLived =
    "; my settings\r\n"
    "[Common]\r\n"
    "NumberOfRecentFiles=5\r\n"
    "\r\n"
    "[StartMenuEditor]\r\n"
    "MenuTreeShowLines=5\r\n"
    "Icon2=vexloeditors:\\pics\\menu.ico\r\n"
    "FontName=Tahoma\r\n"
    "UnknownKey=kept\r\n"
    "AlwaysExport=0\r\n"
    "[DirectoryMenuEditor]\r\n"
    "FontName=Arial\r\n";

class OptionsTest : public testing::Test {
protected:
    // Built on first use so a test can put the settings text on the disk first; resetting session_
    // makes the next call build a fresh Session that reads the file again, as at a new start.
    Session& session() {
        if (!session_) {
            session_ = std::make_unique<Session>(platform);
        }
        return *session_;
    }
    // A file that was never written reads as empty text, so a comparison fails on content instead
    // of throwing.
    std::string settingsText() { return platform.disk.get(kSettingsHost).value_or(""); }
    ApplyOutcome apply(const OptionValues& before, const OptionValues& after,
                       bool fileIcons = false) {
        return ApplyOptions(session(), before, after, fileIcons);
    }

    test::TestPlatform platform;
    std::unique_ptr<Session> session_;
};

// "5" is read as on, which shows that any nonzero value counts as on.
TEST_F(OptionsTest, ApplyWritesOnlyTheChangedKeysInTheirPlaces) {
    platform.disk.put(kSettingsHost, kLived);
    SetUpMode(session(), ProgramMode::StartMenu, true);
    const OptionValues loaded = ReadOptions(session());
    EXPECT_TRUE(loaded.showTreeLines) << "5 is on";
    EXPECT_EQ(loaded.font.name, "Tahoma");

    // Nothing changed: nothing written, not even a key at its default.
    const int writes = platform.disk.replaces();
    // With equal before and after, the apply still reports saved but makes no replace on the disk,
    // so keys left at their defaults are never added to the file.
    EXPECT_TRUE(apply(loaded, loaded).saved);
    EXPECT_EQ(platform.disk.replaces(), writes);
    EXPECT_EQ(settingsText(), kLived);

    OptionValues changed = loaded;
    changed.showGridLines = true;
    changed.icons[1] = "Z:\\prog\\pics\\other.ico";
    changed.font.size = 12;
    const ApplyOutcome outcome = apply(loaded, changed);
    EXPECT_TRUE(outcome.saved);
    EXPECT_TRUE(outcome.fontChanged);
    // All three changes go into a single replace of the whole file.
    EXPECT_EQ(platform.disk.replaces(), writes + 1) << "one write";
    // Changed keys keep their place: Icon2 is rewritten where it stood, and the path under the
    // program folder is stored with the vexloeditors: prefix. New keys are added at the end of
    // their own section, before the next section header. The comment line, the unknown key and the
    // other sections come through byte for byte.
    EXPECT_EQ(settingsText(),
              "; my settings\r\n"
              "[Common]\r\n"
              "NumberOfRecentFiles=5\r\n"
              "\r\n"
              "[StartMenuEditor]\r\n"
              "MenuTreeShowLines=5\r\n"
              "Icon2=vexloeditors:\\pics\\other.ico\r\n"
              "FontName=Tahoma\r\n"
              "UnknownKey=kept\r\n"
              "AlwaysExport=0\r\n"
              "FontSize=12\r\n"
              "CommandListShowLines=1\r\n"
              "[DirectoryMenuEditor]\r\n"
              "FontName=Arial\r\n");

    // The same values again write nothing.
    EXPECT_TRUE(apply(changed, changed).saved);
    EXPECT_EQ(platform.disk.replaces(), writes + 1);
}

TEST_F(OptionsTest, AlwaysRestartTcIsStoredInEveryMode) {
    for (const ProgramMode mode :
         {ProgramMode::StartMenu, ProgramMode::DirectoryMenu, ProgramMode::ExtendedCommands}) {
        SetUpMode(session(), mode, true);
        OptionValues values = ReadOptions(session());
        const OptionValues before = values;
        values.alwaysRestartTC = true;
        EXPECT_TRUE(apply(before, values).saved);
        // The mode is set up again before the read, so the tick has to come back from what was
        // stored and not from the values in memory.
        SetUpMode(session(), mode, true);
        EXPECT_TRUE(ReadOptions(session()).alwaysRestartTC)
            << "mode " << static_cast<int>(mode) << ": the tick survives a new load";
    }
}

TEST_F(OptionsTest, AFailedWriteIsReportedAndTheNextApplyWritesAgain) {
    platform.disk.put(kSettingsHost, "[StartMenuEditor]\r\n");
    SetUpMode(session(), ProgramMode::StartMenu, true);
    const OptionValues loaded = ReadOptions(session());
    OptionValues changed = loaded;
    changed.flatUserInterface = !loaded.flatUserInterface;
    // Only the next replace fails, with this message; later replaces succeed.
    platform.disk.failReplaces(1, "No space left on device");
    const ApplyOutcome failed = apply(loaded, changed);
    EXPECT_FALSE(failed.saved);
    EXPECT_NE(failed.error.find("No space left on device"), std::string::npos) << failed.error;
    // After the failed write, the file still holds its old text.
    EXPECT_EQ(settingsText(), "[StartMenuEditor]\r\n");

    // The same before and after now write, so the failed attempt did not record the new values as
    // stored.
    EXPECT_TRUE(apply(loaded, changed).saved);
    // The flag loads as on when the key is absent, so toggling it writes 0.
    EXPECT_NE(settingsText().find("FlatUserInterface=0"), std::string::npos);
}

TEST_F(OptionsTest, ModeLayouts) {
    EXPECT_TRUE(OptionsLayoutFor(ProgramMode::StartMenu).exportFrame);
    EXPECT_TRUE(OptionsLayoutFor(ProgramMode::StartMenu).separatorControls);
    EXPECT_FALSE(OptionsLayoutFor(ProgramMode::DirectoryMenu).exportFrame);
    EXPECT_TRUE(OptionsLayoutFor(ProgramMode::DirectoryMenu).separatorControls);
    EXPECT_FALSE(OptionsLayoutFor(ProgramMode::ExtendedCommands).exportFrame);
    EXPECT_FALSE(OptionsLayoutFor(ProgramMode::ExtendedCommands).separatorControls);
}

// Turning tree icons off clears showFileIcon and disables its control; turning them on again only
// enables it. AlwaysExport on clears alwaysRemindMe and disables it, and off sets it back to true.
// StatesOf derives every enabled state from the values.
TEST_F(OptionsTest, ControlRules) {
    OptionValues values;
    values.showFileIcon = true;
    SetShowTreeIcons(values, false);
    EXPECT_FALSE(values.showFileIcon);
    EXPECT_FALSE(StatesOf(values).showFileIcon);
    SetShowTreeIcons(values, true);
    EXPECT_FALSE(values.showFileIcon) << "enabled again, but not checked";
    EXPECT_TRUE(StatesOf(values).showFileIcon);

    SetAlwaysExport(values, true);
    EXPECT_FALSE(values.alwaysRemindMe);
    EXPECT_FALSE(StatesOf(values).alwaysRemindMe);
    SetAlwaysExport(values, false);
    EXPECT_TRUE(values.alwaysRemindMe);
    EXPECT_TRUE(StatesOf(values).alwaysRemindMe);

    // The language path and change-icon controls are enabled only while their use-default flags
    // are off.
    SetAutoChangeTitle(values, false);
    EXPECT_FALSE(StatesOf(values).removeExtension);
    values.useDefaultLanguage = false;
    values.useDefaultIcons = false;
    EXPECT_TRUE(StatesOf(values).languagePath);
    EXPECT_TRUE(StatesOf(values).changeIcon);
}

TEST_F(OptionsTest, PageDefaultsResetOnlyTheirPage) {
    OptionValues values;
    values.flatUserInterface = true;  // the load default is on
    values.separatorCaption = "~~";
    values.iconsSize = 32;
    values.useDefaultIcons = false;
    values.colours = {1, 2, 3, 4, 5, 6, 7};
    values.font = {"Arial", 204, 14, kFontBold | kFontUnderline};
    values.applyFontToCmdProperty = false;
    values.autoChangeTitle = false;
    values.alwaysExport = true;
    values.alwaysRemindMe = false;
    values.alwaysRestartTC = true;
    values.useDefaultLanguage = false;
    const OptionValues changed = values;

    // Each page resets only its own fields. Layout sets flat UI off, borders fixed and the
    // separator caption to 32 dashes, while iconsSize, which belongs to the Icons page, keeps 32.
    RestorePageDefault(values, OptionsPage::Layout);
    EXPECT_FALSE(values.flatUserInterface);
    EXPECT_TRUE(values.fixedBorders);
    EXPECT_EQ(values.separatorCaption, std::string(32, '-'));
    EXPECT_EQ(values.iconsSize, 32) << "another page's value stays";

    RestorePageDefault(values, OptionsPage::Icons);
    EXPECT_TRUE(values.useDefaultIcons);
    EXPECT_EQ(values.iconsSize, 16);

    // The seven colours, the font and applyFontToCmdProperty are reset together by this page.
    RestorePageDefault(values, OptionsPage::ColorAndFont);
    const std::array<long, 7> colours = {-2147483640L, -2147483643L, 16776960L, 10485760L,
                                         255L,         8421504L,     32768L};
    EXPECT_EQ(values.colours, colours) << "the first two stay system colours";
    EXPECT_EQ(values.font, (FontChoice{"MS Sans Serif", 1, 10, 0}));
    EXPECT_TRUE(values.applyFontToCmdProperty);
    EXPECT_FALSE(values.autoChangeTitle) << "another page's value stays";

    // useDefaultLanguage stays false here because it belongs to the Language page.
    RestorePageDefault(values, OptionsPage::Operation);
    EXPECT_TRUE(values.autoChangeTitle);
    EXPECT_FALSE(values.alwaysExport);
    EXPECT_TRUE(values.alwaysRemindMe);
    EXPECT_FALSE(values.alwaysRestartTC);
    EXPECT_FALSE(values.useDefaultLanguage);

    // Only the flag returns to default; the path the user typed is kept.
    RestorePageDefault(values, OptionsPage::Language);
    EXPECT_TRUE(values.useDefaultLanguage);
    EXPECT_EQ(values.languageFile, changed.languageFile) << "the path stays in the box";
}

// DecideIconChange compares the fields one by one. A size change or own pictures applies Now, but
// with file icons in use a size change waits for NextStart, and turning file icons on always
// waits. A change to a single node picture in icons also counts.
TEST_F(OptionsTest, IconChangeTable) {
    const OptionValues base;
    struct Case {
        const char* name;
        std::function<void(OptionValues&)> change;
        bool fileIconsInUse;
        IconChange expected;
    };
    const Case cases[] = {
        {"nothing", [](OptionValues&) {}, false, IconChange::None},
        {"nothing, file icons in use", [](OptionValues&) {}, true, IconChange::None},
        {"size", [](OptionValues& v) { v.iconsSize = 32; }, false, IconChange::Now},
        {"size, file icons in use", [](OptionValues& v) { v.iconsSize = 32; }, true,
         IconChange::NextStart},
        {"own pictures", [](OptionValues& v) { v.useDefaultIcons = false; }, false,
         IconChange::Now},
        {"file icons on", [](OptionValues& v) { v.showFileIcon = true; }, false,
         IconChange::NextStart},
        // A sum of the three values misses these two.
        {"own pictures and size 32 to 16 at once",
         [](OptionValues& v) {
             v.useDefaultIcons = false;
             v.iconsSize = 15;
         },
         false, IconChange::Now},
        {"file icons on and own pictures off at once",
         [](OptionValues& v) {
             v.showFileIcon = true;
             v.useDefaultIcons = false;
         },
         false, IconChange::NextStart},
        {"a node picture chosen", [](OptionValues& v) { v.icons[7] = "Z:\\pics\\x.ico"; }, false,
         IconChange::Now},
        {"unrelated option", [](OptionValues& v) { v.showGridLines = true; }, false,
         IconChange::None},
    };
    // Every case starts from a default OptionValues, so only the case's own change differs from
    // base.
    for (const Case& c : cases) {
        OptionValues after = base;
        c.change(after);
        EXPECT_EQ(DecideIconChange(base, after, c.fileIconsInUse), c.expected) << c.name;
    }
}

TEST_F(OptionsTest, AnIconSizeTheBoxLacksIsOfferedAndKept) {
    // A stored size that is neither 16 nor 32 is inserted in order, so 20 gives {16, 20, 32} and
    // the box can show the stored value.
    EXPECT_EQ(IconSizeChoices(16), (std::vector<long>{16, 32}));
    EXPECT_EQ(IconSizeChoices(20), (std::vector<long>{16, 20, 32}));
    platform.disk.put(kSettingsHost, "[StartMenuEditor]\r\nIconsSize=20\r\n");
    SetUpMode(session(), ProgramMode::StartMenu, true);
    const OptionValues loaded = ReadOptions(session());
    EXPECT_EQ(loaded.iconsSize, 20);
    OptionValues changed = loaded;
    changed.showTreeLines = false;
    EXPECT_EQ(apply(loaded, changed).icons, IconChange::None);
    // The unrelated change adds its key after IconsSize and leaves that key as 20.
    EXPECT_EQ(settingsText(), "[StartMenuEditor]\r\nIconsSize=20\r\nMenuTreeShowLines=0\r\n");
}

TEST_F(OptionsTest, LanguageChoice) {
    platform.disk.put("/prog/Languages/Deutsch.lng", "[UserLanguage]\r\n101=&Datei\r\n");
    SetUpMode(session(), ProgramMode::StartMenu, true);
    const OptionValues loaded = ReadOptions(session());
    EXPECT_EQ(loaded.languageFile, "") << "none stored";
    OptionValues changed = loaded;
    changed.useDefaultLanguage = false;
    changed.languageFile = "/prog/Languages/Deutsch.lng";  // a Linux path
    const ApplyOutcome outcome = apply(loaded, changed);
    EXPECT_TRUE(outcome.languageChanged);
    // The Linux path is kept in the session in drive form under Z:, and the file stores it with
    // the program-folder prefix. getString reads from the new file at once.
    EXPECT_EQ(session().languageFile, "Z:\\prog\\Languages\\Deutsch.lng");
    EXPECT_NE(settingsText().find("LanguageFile=vexloeditors:\\Languages\\Deutsch.lng"),
              std::string::npos)
        << settingsText();
    EXPECT_EQ(session().getString(101), "&Datei");

    // Only the letter case differs: no change; an empty box keeps the path.
    OptionValues again = ReadOptions(session());
    // The path comparison ignores letter case, so this spelling counts as no language change.
    again.languageFile = "z:\\PROG\\languages\\deutsch.lng";
    EXPECT_FALSE(apply(again, again).languageChanged);
    again.languageFile.clear();
    again.useDefaultLanguage = true;
    // Switching back to default counts as a change, and built-in texts return. The session keeps
    // the path from the previous apply, spelled as it was typed there.
    EXPECT_TRUE(apply(again, again).languageChanged);
    EXPECT_EQ(session().languageFile, "z:\\PROG\\languages\\deutsch.lng");
    EXPECT_EQ(session().getString(101), "&File");
}

TEST_F(OptionsTest, AMissingLanguageFileIsReportedOnceAndTheDefaultStored) {
    platform.disk.put(kSettingsHost,
                      "[Common]\r\nLanguageFile=Z:\\gone.lng\r\n"
                      "[DirectoryMenuEditor]\r\nUseDefaultLanguage=0\r\n");
    SetUpMode(session(), ProgramMode::DirectoryMenu, true);
    // A missing file makes the check return false, show one message and store UseDefaultLanguage=1
    // in this mode's section; because the flag is now set, the second check shows nothing.
    EXPECT_FALSE(CheckLanguage(session()));
    ASSERT_EQ(platform.answers.shown().size(), 1U);
    EXPECT_EQ(platform.answers.shown()[0].text, "Cannot find language file!");
    EXPECT_NE(settingsText().find("[DirectoryMenuEditor]\r\nUseDefaultLanguage=1"),
              std::string::npos);
    EXPECT_FALSE(CheckLanguage(session()));
    EXPECT_EQ(platform.answers.shown().size(), 1U) << "once";

    platform.disk.put("/rtl.lng", "[UserLanguage]\r\nRightToLeftLanguage=1\r\n");
    session().settings().setFlag(Setting::UseDefaultLanguage, false);
    session().languageFile = "Z:\\rtl.lng";
    // The flag and path are set on the session directly, then applyLanguageSettings runs before
    // the check, which passes once the file exists.
    session().applyLanguageSettings();
    EXPECT_TRUE(CheckLanguage(session()));
}

TEST_F(OptionsTest, CodePageChoice) {
    platform.disk.put(kSettingsHost, "[Common]\r\n");
    SetUpMode(session(), ProgramMode::StartMenu, true);
    const OptionValues loaded = ReadOptions(session());
    // An empty code page means automatic; 14 named pages are offered besides it.
    EXPECT_EQ(loaded.codePage, "") << "automatic";
    EXPECT_EQ(OfferedCodePages().size(), 14U);
    OptionValues changed = loaded;
    changed.codePage = "windows-1251";
    EXPECT_TRUE(apply(loaded, changed).codePageChanged);
    // The choice goes to [Common], and the store switches its ANSI code page at once, before any
    // restart.
    EXPECT_EQ(settingsText(), "[Common]\r\nCodePage=windows-1251\r\n");
    EXPECT_NE(session().store().ansiCodePage().name().find("1251"), std::string::npos);
    // Read in it at the next start.
    session_.reset();
    EXPECT_NE(session().store().ansiCodePage().name().find("1251"), std::string::npos);

    SetUpMode(session(), ProgramMode::StartMenu, true);
    const OptionValues reloaded = ReadOptions(session());
    OptionValues automatic = reloaded;
    automatic.codePage.clear();
    EXPECT_TRUE(apply(reloaded, automatic).codePageChanged);
    // Clearing the choice removes the key instead of writing an empty value, and the store falls
    // back to the 1252 page.
    EXPECT_EQ(settingsText(), "[Common]\r\n") << "automatic is the key's absence";
    EXPECT_NE(session().store().ansiCodePage().name().find("1252"), std::string::npos);
}

}  // namespace
}  // namespace vexlo
