/*
 * Tests check how Total Commander is started to show a menu entry's folder, and how a save
 * restarts a running Total Commander around writing its settings file. PrepareOpenParameters is
 * checked on its own. OpenInTc runs on a document read by ReadDocumentFixture, with the prepared
 * parameters kept in the fixture so later calls reuse them. The fake process records each start as
 * an argument list and each close, pause and start as text in calls. Its onClose and onStart hooks
 * let a test act at those moments.
 */
#include "core/files/RunningTc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/DocumentCommands.h"
#include "support/ReadDocument.h"

namespace vexlo {
namespace {

using Arguments = std::vector<std::string>;

TEST(RunningTcTest, PreparedOpenParametersEndWithThePanelLetter) {
    // The panel letter /L or /R moves to the end, the last one given wins with its case kept, and
    // /L is added when none is given. A bare slash and extra blanks are dropped.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/O /S", "/O /S /L"},
        {"/O /R /S", "/O /S /R"},
        {"/r/O /l", "/O /l"},  // the last letter counts, as typed
        {"", "/L"},
        {" / /T ", "/T /L"},
    };
    for (const auto& [parameters, prepared] : cases) {
        EXPECT_EQ(PrepareOpenParameters(parameters), prepared) << parameters;
    }
}

// A Start menu or Directory menu read from /tc/wincmd.ini, with Total Commander in /tc.
class OpenInTcTest : public testing::Test, public test::ReadDocumentFixture {
protected:
    // Totalcmd.exe is placed so the folder holds an executable to start. The Total Commander
    // folder is set after reading, so this is the value OpenInTc uses.
    void open(ProgramMode mode) {
        platform.disk.addFolder("/tc");
        platform.disk.put("/tc/wincmd.ini",
                          "[user]\r\nmenu1=One\r\ncmd1=cd C:\\Windows\r\n"
                          "[DirMenu]\r\nmenu1=Two\r\ncmd1=cd C:\\Temp\r\n");
        platform.disk.put("/tc/Totalcmd.exe", "MZ");
        read(mode);
        session->paths().setTcFolder("Z:\\tc\\");
    }
    // prepared starts empty and is filled by the first call; later calls reuse it.
    bool openInTc(const OpenInTcItem& item) {
        return OpenInTc(*session, modeState, *classifier, item, prepared);
    }
    std::optional<std::string> prepared;
};

TEST_F(OpenInTcTest, ArgumentsAreSeparateElementsWithoutQuotes) {
    struct Case {
        const char* name;
        ProgramMode mode;
        std::string parameters;
        OpenInTcItem item;
        Arguments expected;
    };
    // Each argument is its own element, so no quoting is needed. The folder after cd becomes /L=,
    // or /R= when the parameters hold /R, and then the target follows as /L=. Quotes, and a
    // trailing backslash inside quotes, are removed, while an unquoted trailing backslash stays.
    // The start path is ignored outside the Directory menu, and a program line keeps its path up
    // to the first switch.
    const std::vector<Case> cases = {
        {"default parameters",
         ProgramMode::StartMenu,
         "/O /S",
         {"cd C:\\Windows", "", false},
         {"/tc/Totalcmd.exe", "/O", "/S", "/L=C:\\Windows"}},
        {"the start path only counts in the Directory menu",
         ProgramMode::StartMenu,
         "/O /S",
         {"cd C:\\Windows", "D:\\target", false},
         {"/tc/Totalcmd.exe", "/O", "/S", "/L=C:\\Windows"}},
        {"right panel first, target to the left",
         ProgramMode::DirectoryMenu,
         "/O /R /S",
         {"cd C:\\Windows\\", "\"D:\\Other Target\\\"", false},
         {"/tc/Totalcmd.exe", "/O", "/S", "/R=C:\\Windows\\", "/L=D:\\Other Target"}},
        {"a blank and a trailing backslash",
         ProgramMode::DirectoryMenu,
         "/O /S",
         {"cd \"C:\\Program Files\\\"", "", false},
         {"/tc/Totalcmd.exe", "/O", "/S", "/L=C:\\Program Files"}},
        {"a program's folder, switches cut off",
         ProgramMode::StartMenu,
         "/S /T",
         {"C:\\Tools\\tool.exe /x", "", false},
         {"/tc/Totalcmd.exe", "/S", "/T", "/L=C:\\Tools\\tool.exe"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake keeps its records across cases, so the list of starts is cleared to count only
        // this case.
        platform.tcProcess.started.clear();
        open(c.mode);
        modeState.openInTcParameters = c.parameters;
        // Resetting the cache makes each case prepare its own parameters.
        prepared.reset();
        EXPECT_TRUE(openInTc(c.item));
        ASSERT_EQ(platform.tcProcess.started.size(), 1u);
        EXPECT_EQ(platform.tcProcess.started[0], c.expected);
    }
}

TEST_F(OpenInTcTest, TheParametersArePreparedOnceARun) {
    open(ProgramMode::StartMenu);
    EXPECT_TRUE(openInTc({"cd C:\\Windows", "", false}));
    // The change comes after the first call filled prepared, so the second start still uses /O /S
    // and the left panel.
    modeState.openInTcParameters = "/R";
    EXPECT_TRUE(openInTc({"cd C:\\Temp", "", false}));
    EXPECT_EQ(platform.tcProcess.started.at(1),
              (Arguments{"/tc/Totalcmd.exe", "/O", "/S", "/L=C:\\Temp"}));
}

TEST_F(OpenInTcTest, RefusesWhatItCannotPass) {
    open(ProgramMode::DirectoryMenu);
    // The three refusals are a command entry, an entry with no folder and a folder containing a
    // quote. Together they give one beep and one shown message, and no process starts.
    EXPECT_FALSE(openInTc({"cm_About", "", true}));
    EXPECT_EQ(platform.answers.beeps(), 1);
    EXPECT_FALSE(openInTc({"  /O", "", false}));
    EXPECT_FALSE(openInTc({"cd C:\\a\"b", "", false}));
    ASSERT_EQ(platform.answers.shown().size(), 1u);
    EXPECT_NE(platform.answers.shown()[0].text.find("[3993]"), std::string::npos);
    EXPECT_TRUE(platform.tcProcess.started.empty());
}

TEST_F(OpenInTcTest, StartsTheRunningExecutableElseTheOneInTheFolder) {
    open(ProgramMode::StartMenu);
    // A running instance with a known path is started again by that path.
    platform.tcProcess.run("/wine/Program Files/TC/TOTALCMD64.EXE");
    EXPECT_TRUE(openInTc({"cd C:\\Windows", "", false}));
    // An instance whose path is unknown is started by its process name from the Total Commander
    // folder, even though Totalcmd.exe is also there.
    platform.tcProcess.instances = {{7, "TOTALCMD64.EXE", ""}};  // not mapped
    EXPECT_TRUE(openInTc({"cd C:\\Windows", "", false}));
    platform.tcProcess.instances.clear();
    // With nothing running, Totalcmd64.exe in the folder is used when Totalcmd.exe is missing.
    // With neither present, OpenInTc fails and names Totalcmd.exe in a message.
    platform.disk.remove("/tc/Totalcmd.exe");
    platform.disk.put("/tc/Totalcmd64.exe", "MZ");
    EXPECT_TRUE(openInTc({"cd C:\\Windows", "", false}));
    platform.disk.remove("/tc/Totalcmd64.exe");
    EXPECT_FALSE(openInTc({"cd C:\\Windows", "", false}));

    ASSERT_EQ(platform.tcProcess.started.size(), 3u);
    EXPECT_EQ(platform.tcProcess.started[0][0], "/wine/Program Files/TC/TOTALCMD64.EXE");
    EXPECT_EQ(platform.tcProcess.started[1][0], "/tc/TOTALCMD64.EXE");
    EXPECT_EQ(platform.tcProcess.started[2][0], "/tc/Totalcmd64.exe");
    ASSERT_EQ(platform.answers.shown().size(), 1u);
    EXPECT_EQ(platform.answers.shown()[0].text, "[3021] Z:\\tc\\Totalcmd.exe\r\n\r\n[3022]");
}

// A changed Start menu and a running Total Commander that writes [Layout] as it closes.
class SaveWithRestartTest : public OpenInTcTest {
protected:
    // onClose acts as a Total Commander that appends a [Layout] section to wincmd.ini as it
    // closes, and it records the progress caption shown meanwhile. onStart takes a snapshot of the
    // file at restart. The first item is renamed so the save has a visible change.
    void SetUp() override {
        open(ProgramMode::StartMenu);
        platform.tcProcess.run("/wine/TOTALCMD64.EXE");
        platform.tcProcess.onClose = [this] {
            closingCaption = progress.running ? progress.caption : "";
            platform.disk.changeBehindTheScenes(
                "/tc/wincmd.ini",
                *platform.disk.get("/tc/wincmd.ini") + "[Layout]\r\nButtonBar=0\r\n");
        };
        platform.tcProcess.onStart = [this] { atStart = *platform.disk.get("/tc/wincmd.ini"); };
        document.root().children[0]->text = "Uno";
        document.SetDocumentChanged(true);
    }
    std::string file() { return *platform.disk.get("/tc/wincmd.ini"); }

    std::string atStart;
    std::string closingCaption;
    test::SaveClearsFlag clears{document};
};

TEST_F(SaveWithRestartTest, ClosesWritesAndStartsAgainInThatOrder) {
    // The saved file must hold both the renamed item and the section written while closing, so the
    // write comes after the close and keeps that change. atStart equal to the final text shows the
    // write finished before the start.
    EXPECT_EQ(FileSave(*context, true), SaveResult::Saved);
    EXPECT_EQ(platform.tcProcess.calls,
              (std::vector<std::string>{"close", "pause 1000", "start /wine/TOTALCMD64.EXE"}));
    EXPECT_NE(file().find("menu1=Uno"), std::string::npos);
    EXPECT_NE(file().find("[Layout]\r\nButtonBar=0"), std::string::npos) << file();
    EXPECT_EQ(atStart, file());
    EXPECT_EQ(closingCaption, "[3990]");
}

TEST_F(SaveWithRestartTest, TheSettingsFileIsNamedOnlyWhenTotalCommanderUsesItItself) {
    // The delay is loaded, changed and saved through the session, so the restart pauses 250
    // instead of the 1000 seen when nothing is set.
    session->load(Setting::TCRestartDelay);
    session->settings().setInteger(Setting::TCRestartDelay, 250);
    session->save(Setting::TCRestartDelay);
    // Commander_INI names the edited file in another case, so /i= is passed with the path as the
    // editor spells it.
    platform.env.set("Commander_INI", "z:\\TC\\WINCMD.INI");
    EXPECT_EQ(FileSave(*context, true), SaveResult::Saved);
    EXPECT_EQ(platform.tcProcess.calls,
              (std::vector<std::string>{"close", "pause 250",
                                        "start /wine/TOTALCMD64.EXE|/i=Z:\\tc\\wincmd.ini"}));

    // Another file opened for editing: Total Commander starts with its own.
    platform.env.set("Commander_INI", "Z:\\tc\\other.ini");
    // An instance is run again and the record cleared, so only this save's calls are checked.
    platform.tcProcess.run("/wine/TOTALCMD64.EXE");
    platform.tcProcess.calls.clear();
    document.SetDocumentChanged(true);
    EXPECT_EQ(FileSave(*context, true), SaveResult::Saved);
    EXPECT_EQ(platform.tcProcess.calls.back(), "start /wine/TOTALCMD64.EXE");
}

TEST_F(SaveWithRestartTest, TheFlagDecidesAndOnlyAClosedInstanceStartsAgain) {
    // With false, no restart happens even though an instance is running.
    EXPECT_EQ(FileSave(*context, false), SaveResult::Saved);
    EXPECT_TRUE(platform.tcProcess.calls.empty());

    document.SetDocumentChanged(true);
    // With the flag set and the default argument a restart is wanted, but with no instance running
    // nothing is closed or started.
    session->settings().setFlag(Setting::AlwaysRestartTC, true);
    platform.tcProcess.instances.clear();
    EXPECT_EQ(FileSave(*context), SaveResult::Saved);
    EXPECT_TRUE(platform.tcProcess.calls.empty());  // nothing ran: nothing to start

    // The document was saved just before, so this save finds nothing to write and touches no
    // process.
    platform.tcProcess.run("/wine/TOTALCMD64.EXE");
    EXPECT_EQ(FileSave(*context), SaveResult::Unchanged);
    EXPECT_TRUE(platform.tcProcess.calls.empty());
}

TEST_F(SaveWithRestartTest, AFailedWriteStillStartsItAgainAndIsReported) {
    // The first file replacement fails. The instance was already closed, so it is still started
    // again and the error is shown.
    platform.disk.failReplaces(1, "Input/output error");
    EXPECT_EQ(FileSave(*context, true), SaveResult::Failed);
    EXPECT_EQ(platform.tcProcess.calls.back(), "start /wine/TOTALCMD64.EXE");
    EXPECT_FALSE(platform.answers.shown().empty());
}

TEST_F(SaveWithRestartTest, OneThatStaysAsksWhetherToSaveAnyway) {
    // The fake instance ignores close, so the save asks with a prompt whose default answer is
    // Cancel, and Cancel leaves the file as it was.
    platform.tcProcess.closes = false;
    const std::string before = file();
    platform.answers.queueAnswer(PromptAnswer::Cancel);
    EXPECT_EQ(FileSave(*context, true), SaveResult::Cancelled);
    EXPECT_EQ(file(), before);
    ASSERT_EQ(platform.answers.shown().size(), 1u);
    EXPECT_EQ(platform.answers.shown()[0].text, "[3991]");
    EXPECT_EQ(platform.answers.shown()[0].defaultAnswer, PromptAnswer::Cancel);

    // Answering Ok writes the file anyway. The calls show a close for each save and no start,
    // because the instance never closed.
    platform.answers.queueAnswer(PromptAnswer::Ok);
    EXPECT_EQ(FileSave(*context, true), SaveResult::Saved);
    EXPECT_NE(file().find("menu1=Uno"), std::string::npos);
    EXPECT_EQ(platform.tcProcess.calls, (std::vector<std::string>{"close", "close"}));
}

}  // namespace
}  // namespace vexlo
