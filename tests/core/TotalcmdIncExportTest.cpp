/*
 * Tests exporting the user menu entries as a block of commands into a command list file, and
 * rewriting hotkeys and aliases in the main settings file to the new command numbers. The fixture
 * puts a settings file with seven user entries, shortcuts and an alias, together with a stock
 * command file, on a scripted disk, reads the Start menu and marks the command list as loaded.
 * rearrange then deletes and moves entries so that numbers shift. Tests cover a normal export and
 * its repeat, failed writes, a read-only target, a dry run, the choice made after a save, and the
 * reminder a workspace save shows.
 */
#include "core/editor/TotalcmdIncExport.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "core/editor/Workspace.h"
#include "core/files/DocumentCommands.h"
#include "support/ReadDocument.h"

namespace vexlo {
namespace {

// The same command file under two names: its path on the test disk and the Windows path the export
// is given.
const char* const kIncHost = "/tc/totalcmd.inc";
const char* const kInc = "Z:\\tc\\totalcmd.inc";
// The command file as shipped: a Misc section that must survive, and a User section whose entries
// the export replaces.
const char* const kStockInc =
    "[_____Misc_____]=0\r\ncm_About=990;About\r\n\r\n"
    "[________________User________________]=0\r\ncm_UserMenu1=701;Start first\r\n"
    "cm_UserMenu2=702;Second item\r\n";

class TotalcmdIncExportTest : public testing::Test, public test::ReadDocumentFixture {
protected:
    TotalcmdIncExportTest() {
        platform.disk.addFolder("/tc");
        platform.disk.put("/tc/wincmd.ini",
                          "[user]\r\nmenu1=One\r\ncmd1=a\r\nmenu2=Two\r\ncmd2=b\r\n"
                          "menu3=Three\r\ncmd3=c\r\nmenu4=Four\r\ncmd4=d\r\nmenu5=Five\r\n"
                          "cmd5=e\r\nmenu6=Six\r\ncmd6=f\r\nmenu7=Seven\r\ncmd7=g\r\n"
                          "[Shortcuts]\r\nCA+7=cm_usermenu7\r\nCA+L=cm_List\r\n"
                          "[ShortcutsWin]\r\nW+1=705\r\n"
                          "[Alias]\r\ngone=cm_usermenu3\r\n");
        platform.disk.put(kIncHost, kStockInc);
        read(ProgramMode::StartMenu);
        commands.loaded = true;
        // exported holds the prefix and category the export compares against; ExportToTotalcmdInc
        // receives it by reference.
        exported = {"cm_usermenu", IncExportOptions{}.category};
    }

    MenuNode& entry(std::size_t index) { return *document.root().children[index]; }

    // Deletes Three and moves Seven in front of Six: Seven becomes entry 5, Five entry 4.
    void rearrange() {
        MenuNode& three = entry(2);
        const std::size_t slot = document.slotOf(three);
        document.takeNode(three);
        document.setNodeKey(slot, "");
        // Counted from 0 the entries are now One, Two, Four, Five, Six, Seven, so index 5 is Seven
        // and inserting it at 4 puts it in front of Six.
        document.moveNode(entry(5), document.root(), 4);
        ASSERT_EQ(entry(4).text, "Seven");
    }

    IncExportReport exportNow() {
        // false asks for a real write; ADryRunWritesNothing passes true instead.
        return ExportToTotalcmdInc(*context, commands, exported, nullptr, false, kInc);
    }
    // Dereferences without a check, so it only suits files the test knows exist.
    std::string disk(const std::string& path) { return *platform.disk.get(path); }

    CommandList commands;
    ExportedBlock exported;
};

TEST_F(TotalcmdIncExportTest, ExportWritesTheBlockAndBringsHotkeysUpToDate) {
    rearrange();
    // Total Commander changed this line since the read: it stays as it is.
    std::string ini = disk("/tc/wincmd.ini");
    // W+1 pointed at 705, Five's number before the rearrangement, and is changed on disk after the
    // read, so the export must not overwrite it.
    ini.replace(ini.find("W+1=705"), 7, "W+1=cm_List");
    platform.disk.changeBehindTheScenes("/tc/wincmd.ini", ini);

    const IncExportReport report = exportNow();
    ASSERT_EQ(report.outcome, IncExportOutcome::Exported);
    // Entries are numbered from 701 in the new order, take their captions from the menu and use
    // the lower-case prefix, while the Misc section stays as it was.
    EXPECT_EQ(disk(kIncHost),
              "[_____Misc_____]=0\r\ncm_About=990;About\r\n\r\n"
              "[________________User________________]=0\r\ncm_usermenu1=701;One\r\n"
              "cm_usermenu2=702;Two\r\ncm_usermenu3=703;Four\r\ncm_usermenu4=704;Five\r\n"
              "cm_usermenu5=705;Seven\r\ncm_usermenu6=706;Six\r\n");
    ini = disk("/tc/wincmd.ini");
    // CA+7 pointed at Seven, which is number 5 after the rearrangement.
    EXPECT_NE(ini.find("CA+7=cm_usermenu5\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("CA+L=cm_List\r\n"), std::string::npos);
    EXPECT_EQ(ini.find("gone="), std::string::npos) << "the deleted entry's alias goes";
    EXPECT_NE(ini.find("W+1=cm_List\r\n"), std::string::npos);
    ASSERT_EQ(report.notes.size(), 1U);
    EXPECT_EQ(report.notes[0], "[3947]") << "the line changed on disk is left alone";
    EXPECT_FALSE(commands.loaded) << "the chooser reads the new file";

    // A second export finds everything in place.
    const std::string incAfter = disk(kIncHost);
    const IncExportReport again = exportNow();
    EXPECT_EQ(disk(kIncHost), incAfter);
    EXPECT_EQ(again.hotkeys, (std::vector<std::string>{"[ShortcutsWin] W+1=cm_usermenu4"}))
        << "only the line left alone is still pending, in the form of the last line read";
}

// Two kinds of failure are tried in turn, each after setting exported.prefix to a marker, to show
// that a failed export writes neither file, keeps the command list marked loaded, leaves exported
// as it was and shows one error prompt.
TEST_F(TotalcmdIncExportTest, AFailedWriteChangesNothing) {
    rearrange();
    const std::string ini = disk("/tc/wincmd.ini");
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"the disk fails", [&] { platform.disk.failReplaces(1, "Input/output error"); }},
        {"the folder cannot be written", [&] { platform.disk.addFolder("/tc", false); }},
    };
    for (const Case& c : cases) {
        c.arrange();
        const std::size_t shownBefore = platform.answers.shown().size();
        exported.prefix = "cm_old";
        const IncExportReport report = exportNow();
        EXPECT_EQ(report.outcome, IncExportOutcome::Failed) << c.name;
        EXPECT_EQ(disk(kIncHost), kStockInc) << c.name;
        EXPECT_EQ(disk("/tc/wincmd.ini"), ini) << c.name << ": no hotkey written";
        EXPECT_TRUE(commands.loaded) << c.name;
        EXPECT_EQ(exported.prefix, "cm_old") << c.name;
        ASSERT_EQ(platform.answers.shown().size(), shownBefore + 1) << c.name;
        EXPECT_EQ(platform.answers.shown().back().icon, PromptIcon::Error);
        EXPECT_TRUE(platform.answers.shown().back().text.starts_with("[3901]")) << c.name;
        // Makes the folder writable again so the next case does not inherit this one's failure.
        platform.disk.addFolder("/tc", true);
    }
}

// Without rearrange Seven keeps number 707; the file is written even though it is read-only and
// keeps that state afterwards.
TEST_F(TotalcmdIncExportTest, AReadOnlyFileIsExportedIntoAndStaysReadOnly) {
    platform.disk.setReadOnly(kIncHost);
    ASSERT_EQ(exportNow().outcome, IncExportOutcome::Exported);
    EXPECT_NE(disk(kIncHost).find("cm_usermenu7=707;Seven"), std::string::npos);
    EXPECT_FALSE(platform.disk.status(kIncHost).writable);
}

TEST_F(TotalcmdIncExportTest, ADryRunWritesNothing) {
    rearrange();
    const std::string ini = disk("/tc/wincmd.ini");
    // The dry run reports all seven lines and three pending changes, including removal of the
    // deleted entry's alias, yet writes neither file and leaves loaded set.
    const IncExportReport report =
        ExportToTotalcmdInc(*context, commands, exported, nullptr, true, kInc);
    EXPECT_EQ(report.outcome, IncExportOutcome::Exported);
    EXPECT_EQ(report.written.size(), 7U);
    EXPECT_EQ(report.hotkeys,
              (std::vector<std::string>{"[ShortcutsWin] W+1=cm_usermenu4",
                                        "[Shortcuts] CA+7=cm_usermenu5", "[Alias] gone"}));
    EXPECT_EQ(disk(kIncHost), kStockInc);
    EXPECT_EQ(disk("/tc/wincmd.ini"), ini);
    EXPECT_TRUE(commands.loaded);
}

TEST_F(TotalcmdIncExportTest, AfterASaveTheSettingsDecide) {
    Settings& settings = session->settings();
    struct Case {
        bool always;
        bool remind;
        std::optional<PromptAnswer> answer;  // to the reminder, when asked
        bool exported;
    };
    // AlwaysExport exports without asking; otherwise AlwaysRemindMe decides whether to ask and the
    // answer decides the export, and with neither flag nothing is exported.
    const Case cases[] = {
        {false, true, PromptAnswer::No, false},
        {false, true, PromptAnswer::Yes, true},
        {false, false, std::nullopt, false},
        {true, true, std::nullopt, true},
    };
    // The target file is set and saved once, before the loop, so every case exports to the same
    // place.
    settings.set(Setting::TotalcmdIncFile, kInc);
    session->save(Setting::TotalcmdIncFile);
    for (const Case& c : cases) {
        // The stock content is put back each time, so a file that differs from it shows that this
        // case exported.
        platform.disk.put(kIncHost, kStockInc);
        const std::size_t shownBefore = platform.answers.shown().size();
        settings.setFlag(Setting::AlwaysExport, c.always);
        settings.setFlag(Setting::AlwaysRemindMe, c.remind);
        if (c.answer) {
            platform.answers.queueAnswer(*c.answer);
        }
        ExportAfterSave(*context, commands, exported);
        EXPECT_EQ(disk(kIncHost) != kStockInc, c.exported) << c.always << c.remind;
        const auto& shown = platform.answers.shown();
        // A reminder counts only if the first prompt shown in this case is a question.
        const bool asked = shown.size() > shownBefore && shown[shownBefore].kind == "ask";
        EXPECT_EQ(asked, c.answer.has_value());
        if (asked) {
            EXPECT_EQ(shown[shownBefore].title, "[3049]");
            EXPECT_EQ(shown[shownBefore].text, "[3050]");
        }
    }
}

}  // namespace
}  // namespace vexlo

namespace vexlo {
namespace {

// A save with default arguments shows the reminder, answered No here, while save(false) saves
// without showing it, so the count stays at 1.
TEST(WorkspaceExportTest, ASaveRemindsOnceAndASaveForTheExportDoesNot) {
    test::TestPlatform platform;
    platform.disk.addFolder("/tc");
    platform.disk.put("/tc/wincmd.ini", "[user]\r\nmenu1=One\r\ncmd1=a\r\n");
    Workspace workspace(platform);
    workspace.setUpMode(ProgramMode::StartMenu, true);
    workspace.session().currentFile = "Z:\\tc\\wincmd.ini";
    workspace.read();
    auto reminders = [&] {
        return std::count_if(
            platform.answers.shown().begin(), platform.answers.shown().end(),
            [](const test::ScriptedPrompts::Shown& shown) { return shown.title == "Remember"; });
    };
    // The document is marked changed before each save so both saves report Saved.
    workspace.document().SetDocumentChanged(true);
    platform.answers.queueAnswer(PromptAnswer::No);
    EXPECT_EQ(workspace.save(), SaveResult::Saved);
    EXPECT_EQ(reminders(), 1);
    workspace.document().SetDocumentChanged(true);
    EXPECT_EQ(workspace.save(false), SaveResult::Saved);
    EXPECT_EQ(reminders(), 1);
}

}  // namespace
}  // namespace vexlo
