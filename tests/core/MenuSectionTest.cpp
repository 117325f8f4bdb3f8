/*
 * Tests reading a menu section of an ini file into the document and saving it back. It covers
 * submenu nesting, empty and restricted menus, lines kept on save, changes made by other programs,
 * failed saves, redirected sections, import and export, message text, file dialog folders and
 * which keys count as menu entries. The fixture's context() builds a new session, mode, classifier
 * and context on each call, with getString echoing each string number in brackets so messages show
 * which strings were used. The memory disk holds the file under kWincmd, and the session names it
 * by the path kWincmdTc.
 */
#include <gtest/gtest.h>

#include "core/files/DocumentCommands.h"
#include "core/files/MenuSection.h"
#include "core/ini/AbsentMarker.h"
#include "support/MenuTestSupport.h"
#include "support/TestPlatform.h"

namespace vexlo {
namespace {

using test::CountingProgress;
using test::Outline;

const char* const kWincmd = "/tc/wincmd.ini";
const char* const kWincmdTc = "Z:\\tc\\wincmd.ini";

class MenuSectionTest : public testing::Test {
protected:
    MenuSectionTest() { platform.disk.addFolder("/tc"); }
    // Each call replaces the session and everything that refers to it. The document, file memory
    // and progress are shared across calls, so a later read fills the same document.
    DocumentContext& context(ProgramMode mode = ProgramMode::StartMenu) {
        session_ = std::make_unique<Session>(platform);
        session_->getString = [](int number) { return "[" + std::to_string(number) + "]"; };
        mode_ = SetUpMode(*session_, mode, true);
        session_->currentFile = kWincmdTc;
        classifier_ = std::make_unique<ItemClassifier>(*session_, mode_, icons_, nullptr);
        context_ = std::make_unique<DocumentContext>(
            DocumentContext{*session_, document, mode_, *classifier_, progress, fileMemory});
        return *context_;
    }
    // Outline prints each node on its own line, marks submenus with "/" and indents children by
    // two spaces.
    std::string outline() {
        std::string out;
        Outline(document.root(), 0, out);
        return out;
    }
    std::string file(const std::string& path = kWincmd) {
        return platform.disk.get(path).value_or("");
    }
    std::vector<std::string> messages() {
        std::vector<std::string> texts;
        for (const auto& shown : platform.answers.shown()) {
            texts.push_back(shown.text);
        }
        return texts;
    }

    test::TestPlatform platform;
    MenuDocument document;
    FileMemory fileMemory;
    test::SaveClearsFlag saveClearsFlag{document};
    CountingProgress progress;
    FileIconState icons_;
    std::unique_ptr<Session> session_;
    ModeState mode_;
    std::unique_ptr<ItemClassifier> classifier_;
    std::unique_ptr<DocumentContext> context_;
};

TEST_F(MenuSectionTest, ReadsSubmenusSeparatorsAndItems) {
    platform.disk.put(kWincmd,
                      "[user]\r\nmenu1=-Tools\r\nmenu2=Notes\r\ncmd2=cm_List\r\nparam2=x.txt\r\n"
                      "menu3=--\r\nmenu4=-\r\nmenu5=--\r\nmenu6=-Empty\r\nmenu7=--\r\n"
                      "menu8=Last\r\ncmd8=cm_Exit\r\niconic8=1\r\nmenu10=after a gap\r\n");
    const ReadResult result = ReadDocument(context());
    // "-Name" opens a submenu, "--" closes it and a lone "-" is a separator. "-Empty" stays a
    // submenu even with no items.
    EXPECT_EQ(outline(), "Tools/\n  Notes\n-\nEmpty/\nLast\n");
    EXPECT_EQ(result.selected, document.root().firstChild());
    EXPECT_FALSE(result.empty);
    EXPECT_FALSE(document.changed());
    // The counter stops at 9, one past menu8, the last number read in a row.
    EXPECT_EQ(document.nodeKeyCounter, 9) << "counting stops at the first missing menuN";
    // Records use keys "k" plus the entry number, and a field with no line (param8) holds the
    // absent marker.
    const MenuItemRecord& last = document.table()[8];
    EXPECT_EQ(last.NodeKey, "k8");
    EXPECT_EQ(last.Cmd, "cm_Exit");
    EXPECT_EQ(last.Iconic, "1");
    EXPECT_TRUE(IsAbsent(last.Param));
    EXPECT_EQ(document.table()[3].Title, "--") << "end lines have records too";
    EXPECT_EQ(progress.caption, "[3027]");
    // 14 matches the number of lines in this file, the section header included.
    EXPECT_EQ(progress.maximum, 14);
    EXPECT_TRUE(messages().empty());
}

TEST_F(MenuSectionTest, UnbalancedSubmenus) {
    struct Case {
        std::string section;
        std::string outline;
    };
    const Case cases[] = {
        {"menu1=--\r\nmenu2=A\r\nmenu3=--\r\nmenu4=B\r\n", "A\nB\n"},
        {"menu1=-Open\r\nmenu2=-Inner\r\nmenu3=A\r\n", "Open/\n  Inner/\n    A\n"},
        {"menu1=-Sub\r\nmenu2=A\r\nmenu3=--more text\r\nmenu4=B\r\n", "Sub/\n  A\nB\n"},
    };
    for (const Case& c : cases) {
        platform.disk.put(kWincmd, "[user]\r\n" + c.section);
        ReadDocument(context());
        EXPECT_EQ(outline(), c.outline) << c.section;
    }
}

TEST_F(MenuSectionTest, EmptyMenusAndRestrictions) {
    const std::pair<std::string, ProgramMode> empties[] = {
        {"[user]\r\nmenu2=x\r\n", ProgramMode::StartMenu},
        {"[user]\r\nmenu1=--\r\nmenu2=--\r\n", ProgramMode::StartMenu},
        {"[other]\r\n", ProgramMode::DirectoryMenu},
    };
    for (const auto& [text, mode] : empties) {
        // Answers are reset so that each case's messages can be compared on their own.
        platform.answers = {};
        platform.disk.put(kWincmd, text);
        const ReadResult result = ReadDocument(context(mode));
        EXPECT_TRUE(result.empty);
        EXPECT_EQ(result.selected, &document.root());
        EXPECT_EQ(messages(),
                  std::vector<std::string>{mode == ProgramMode::StartMenu ? "[3062]" : "[3061]"});
    }
    // RestrictInterface is read from [Configuration]: "33" forbids both menus, "1" only the start
    // menu and "32" only the directory menu.
    for (const auto& [restrict, startForbidden, directoryForbidden] :
         {std::tuple{"33", true, true}, std::tuple{"1", true, false},
          std::tuple{"32", false, true}}) {
        platform.disk.put(kWincmd, std::string("[Configuration]\r\nRestrictInterface=") + restrict +
                                       "\r\n[user]\r\nmenu1=A\r\n[DirMenu]\r\nmenu1=B\r\n");
        EXPECT_EQ(ReadDocument(context(ProgramMode::StartMenu)).restricted, startForbidden);
        EXPECT_EQ(ReadDocument(context(ProgramMode::DirectoryMenu)).restricted, directoryForbidden);
    }
    // The restriction message joins three strings with blanks and shows an error icon.
    EXPECT_EQ(platform.answers.shown().back().text, "[3120] [3072] [3121]");
    EXPECT_EQ(platform.answers.shown().back().icon, PromptIcon::Error);
}

// On save, lines that are not entries (the comment, Other=kept) stay and come before the entries.
// Entries are written in tree order from menu1 on, the submenu's cmd1 and the stray menu99 are
// dropped, and the blank lines before the next section are kept.
TEST_F(MenuSectionTest, WritesTheWalkAndKeepsTheRestOfTheSection) {
    platform.disk.put(
        kWincmd,
        "[Configuration]\r\nx=1\r\n\r\n[user]\r\n; my menu\r\nmenu1=-Sub\r\n"
        "cmd1=dropped\r\nmenu2=-Inner\r\nmenu3=Item\r\ncmd3=cm_List\r\nparam3=\" lead\"\r\n"
        "key3=5\r\nmenu4=--\r\nmenu5=--\r\nOther=kept\r\nmenu6=-Lonely\r\nmenu7=--\r\n"
        "menu99=stray\r\n\r\n\r\n[next]\r\ny=2\r\n");
    DocumentContext& c = context();
    ReadDocument(c);
    document.SetDocumentChanged(true);
    ASSERT_EQ(FileSave(c), SaveResult::Saved);
    EXPECT_EQ(file(),
              "[Configuration]\r\nx=1\r\n\r\n[user]\r\n; my menu\r\nOther=kept\r\n"
              "menu1=-Sub\r\nmenu2=-Inner\r\nmenu3=Item\r\ncmd3=cm_List\r\nparam3=\" lead\"\r\n"
              "key3=5\r\nmenu4=--\r\nmenu5=--\r\nmenu6=-Lonely\r\nmenu7=--\r\n\r\n\r\n"
              "[next]\r\ny=2\r\n");
    EXPECT_FALSE(document.changed());
    EXPECT_EQ(progress.caption, "[3026]");

    // Saving the file it just wrote must give the same bytes. Without a new change flag, FileSave
    // reports Unchanged.
    const std::string once = file();
    document.SetDocumentChanged(true);
    ASSERT_EQ(FileSave(c), SaveResult::Saved);
    EXPECT_EQ(file(), once) << "a second save changes no byte";
    EXPECT_EQ(FileSave(c), SaveResult::Unchanged);
}

// An empty start menu removes its entries, and the [user] section goes with them because nothing
// else is left in it.
TEST_F(MenuSectionTest, EmptyDocumentRemovesEntriesAndAnEmptySection) {
    platform.disk.put(kWincmd,
                      "[user]\r\nmenu1=A\r\n[DirMenu]\r\nRedirectSection=0\r\nmenu1=B\r\n");
    DocumentContext& start = context();
    ReadDocument(start);
    document.takeNode(*document.root().firstChild());
    document.SetDocumentChanged(true);
    ASSERT_EQ(FileSave(start), SaveResult::Saved);
    EXPECT_EQ(file(), "[DirMenu]\r\nRedirectSection=0\r\nmenu1=B\r\n");
    // The directory section keeps its header because RedirectSection is not an entry line.
    DocumentContext& directory = context(ProgramMode::DirectoryMenu);
    ReadDocument(directory);
    document.takeNode(*document.root().firstChild());
    document.SetDocumentChanged(true);
    ASSERT_EQ(FileSave(directory), SaveResult::Saved);
    EXPECT_EQ(file(), "[DirMenu]\r\nRedirectSection=0\r\n")
        << "a section that holds more than entries stays";
}

TEST_F(MenuSectionTest, AnEmptyMenuRemovesEveryEmptySectionOfItsName) {
    platform.disk.put(kWincmd, "[user]\r\nmenu1=A\r\n[x]\r\n[user]\r\n\r\n[y]\r\n");
    DocumentContext& c = context();
    ReadDocument(c);
    document.takeNode(*document.root().firstChild());
    document.SetDocumentChanged(true);
    ASSERT_EQ(FileSave(c), SaveResult::Saved);
    // Every empty [user] section is removed, including the second one that held no entries even
    // before the save.
    EXPECT_EQ(file(), "[x]\r\n[y]\r\n");
}

TEST_F(MenuSectionTest, ChangesOfOtherProgramsSurviveOrAreAskedAbout) {
    platform.disk.put(kWincmd, "[user]\r\nmenu1=A\r\n[Configuration]\r\nx=1\r\n");
    DocumentContext& c = context();
    ReadDocument(c);
    document.root().firstChild()->text = "A2";
    document.SetDocumentChanged(true);
    // A change by another program outside the menu section is taken in without a question: the
    // saved file keeps x=2.
    platform.disk.changeBehindTheScenes(kWincmd, "[user]\r\nmenu1=A\r\n[Configuration]\r\nx=2\r\n");
    ASSERT_EQ(FileSave(c), SaveResult::Saved) << "another section changed: no question";
    EXPECT_EQ(file(), "[user]\r\nmenu1=A2\r\n[Configuration]\r\nx=2\r\n");

    document.SetDocumentChanged(true);
    // When the menu section itself changed on disk, the save asks first. No cancels, leaves their
    // file and keeps the document changed.
    platform.disk.changeBehindTheScenes(kWincmd,
                                        "[user]\r\nmenu1=Theirs\r\n[Configuration]\r\nx=2\r\n");
    platform.answers.queueAnswer(PromptAnswer::No);
    EXPECT_EQ(FileSave(c), SaveResult::Cancelled);
    EXPECT_EQ(file(), "[user]\r\nmenu1=Theirs\r\n[Configuration]\r\nx=2\r\n");
    EXPECT_TRUE(document.changed());
    EXPECT_EQ(platform.answers.shown().back().text, "[3900]");
    // Yes writes the document's menu over their change and keeps x=2 in the other section.
    platform.answers.queueAnswer(PromptAnswer::Yes);
    EXPECT_EQ(FileSave(c), SaveResult::Saved);
    EXPECT_EQ(file(), "[user]\r\nmenu1=A2\r\n[Configuration]\r\nx=2\r\n");
}

// changeDuringNextReplace makes the other program write while the save is under way, either before
// or after the rename. A change in another section is merged in either window. A change to the
// menu stops the save and leaves their file in place.
TEST_F(MenuSectionTest, AWriteOfAnotherProgramDuringTheSaveIsTakenInOrStopsIt) {
    struct Case {
        const char* what;
        test::MemoryFileSystem::Window window;
        std::string theirs;
        SaveResult result;
        std::string after;
    };
    const std::string before = "[user]\r\nmenu1=A\r\n[Configuration]\r\nx=1\r\n";
    const Case cases[] = {
        {"another section, before the rename", test::MemoryFileSystem::Window::BeforeRename,
         "[user]\r\nmenu1=A\r\n[Configuration]\r\nx=2\r\n", SaveResult::Saved,
         "[user]\r\nmenu1=A\r\nmenu2=Added\r\n[Configuration]\r\nx=2\r\n"},
        {"another section, after the rename", test::MemoryFileSystem::Window::AfterRename,
         "[user]\r\nmenu1=A\r\n[Configuration]\r\nx=2\r\n", SaveResult::Saved,
         "[user]\r\nmenu1=A\r\nmenu2=Added\r\n[Configuration]\r\nx=2\r\n"},
        {"the menu, before the rename", test::MemoryFileSystem::Window::BeforeRename,
         "[user]\r\nmenu1=Theirs\r\n[Configuration]\r\nx=1\r\n", SaveResult::Failed,
         "[user]\r\nmenu1=Theirs\r\n[Configuration]\r\nx=1\r\n"},
        {"the menu, after the rename", test::MemoryFileSystem::Window::AfterRename,
         "[user]\r\nmenu1=Theirs\r\n[Configuration]\r\nx=1\r\n", SaveResult::Failed,
         "[user]\r\nmenu1=Theirs\r\n[Configuration]\r\nx=1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform.disk.put(kWincmd, before);
        DocumentContext& ctx = context();
        ReadDocument(ctx);
        // A node and a table record with the same key are both added, so the save has an entry to
        // write.
        document.appendNode(document.root(), {"k9", "Added", kTagItem, kImageBroken, ""});
        document.table().AddItemRecord("k9", "Added");
        document.SetDocumentChanged(true);
        platform.disk.changeDuringNextReplace(kWincmd, c.theirs, c.window);
        EXPECT_EQ(FileSave(ctx), c.result);
        EXPECT_EQ(file(), c.after);
        // The changed flag is cleared only by a save that succeeded.
        EXPECT_EQ(document.changed(), c.result != SaveResult::Saved);
    }
}

TEST_F(MenuSectionTest, FailedSaveKeepsTheFileAndTheChanges) {
    platform.disk.put(kWincmd, "[user]\r\nmenu1=A\r\n");
    DocumentContext& c = context();
    ReadDocument(c);
    document.appendNode(document.root(), {"k9", "Added", kTagItem, kImageBroken, ""});
    document.table().AddItemRecord("k9", "Added");
    document.SetDocumentChanged(true);
    // A read-only file fails the save with error string 3901, and both the file and the changed
    // flag stay as they were.
    platform.disk.setReadOnly(kWincmd);
    EXPECT_EQ(FileSave(c), SaveResult::Failed);
    EXPECT_EQ(file(), "[user]\r\nmenu1=A\r\n");
    EXPECT_TRUE(document.changed());
    EXPECT_EQ(platform.answers.shown().back().text, "[3901]");
    EXPECT_EQ(platform.answers.shown().back().icon, PromptIcon::Error);

    // A current file in a folder that does not exist fails as well.
    session_->currentFile = "Z:\\missing\\wincmd.ini";
    EXPECT_EQ(FileSave(c), SaveResult::Failed);
}

TEST_F(MenuSectionTest, AValueTheFileCannotHoldLeavesTheWholeFileAlone) {
    const std::string original = "[user]\r\nmenu1=A\r\nmenu2=B\r\nmenu3=D\r\n";
    platform.disk.put(kWincmd, original);
    DocumentContext& c = context();
    ReadDocument(c);
    // A line break in a value cannot be written to an ini line, so the save fails before any entry
    // is written.
    document.table().record(2).Cmd = "B\nC";
    document.SetDocumentChanged(true);
    EXPECT_EQ(FileSave(c), SaveResult::Failed);
    EXPECT_EQ(file(), original) << "no entry may be lost half-way";
    EXPECT_TRUE(document.changed());
}

TEST_F(MenuSectionTest, AValueWithANulIsReadUpToItSaidSoAndSaved) {
    // The literal holds NUL bytes inside values. Taking sizeof - 1 bytes keeps them and drops only
    // the literal's final NUL.
    const char bytes[] = "[user]\r\nmenu1=A\r\nmenu2=B\0C\r\ncmd2=x\0\r\nmenu3=D\r\n";
    platform.disk.put(kWincmd, std::string(bytes, sizeof bytes - 1));
    DocumentContext& c = context();
    const ReadResult result = ReadDocument(c);
    EXPECT_FALSE(result.failed);
    // Each value is cut at its first NUL ("B\0C" is read as "B"), and a single warning is shown
    // for the file.
    EXPECT_EQ(outline(), "A\nB\nD\n");
    EXPECT_EQ(document.table()[2].Cmd, "x");
    ASSERT_EQ(messages(), std::vector<std::string>{"[3931]"});
    EXPECT_EQ(platform.answers.shown().back().icon, PromptIcon::Warning);

    document.SetDocumentChanged(true);
    EXPECT_EQ(FileSave(c), SaveResult::Saved);
    // Saving writes the values as they were read, without the cut-off bytes.
    EXPECT_EQ(file(), "[user]\r\nmenu1=A\r\nmenu2=B\r\ncmd2=x\r\nmenu3=D\r\n");
}

// An unreadable file fails the read without counting as an empty menu. The save that follows
// refuses without any replace, so the file is left as it was.
TEST_F(MenuSectionTest, AFileThatCannotBeReadIsAnErrorAndNeverAnEmptyMenu) {
    platform.disk.put(kWincmd, "[user]\r\nmenu1=A\r\n");
    platform.disk.setUnreadable(kWincmd);
    DocumentContext& c = context();
    const ReadResult result = ReadDocument(c);
    EXPECT_TRUE(result.failed);
    EXPECT_FALSE(result.empty);
    ASSERT_EQ(messages(), std::vector<std::string>{"[3932]"});
    EXPECT_EQ(platform.answers.shown().back().icon, PromptIcon::Error);

    const int replaces = platform.disk.replaces();
    document.SetDocumentChanged(true);
    EXPECT_EQ(FileSave(c), SaveResult::Failed);
    EXPECT_EQ(platform.disk.replaces(), replaces);
    EXPECT_EQ(file(), "[user]\r\nmenu1=A\r\n");
}

TEST_F(MenuSectionTest, RedirectedSectionIsReadAndWrittenInItsFile) {
    // RedirectSection names another file, found in the folder of wincmd.ini, which holds the menu
    // section.
    platform.disk.put(kWincmd, "[user]\r\nRedirectSection=user.ini\r\n");
    platform.disk.put("/tc/user.ini", "[user]\r\nmenu1=From redirect\r\n");
    DocumentContext& c = context();
    ReadDocument(c);
    EXPECT_EQ(outline(), "From redirect\n");
    document.appendNode(document.root(), {"k9", "Added", kTagItem, kImageBroken, ""});
    document.table().AddItemRecord("k9", "Added");
    document.SetDocumentChanged(true);
    ASSERT_EQ(FileSave(c), SaveResult::Saved);
    // The save writes the menu to the redirect file and leaves the redirect line in wincmd.ini.
    EXPECT_EQ(file(), "[user]\r\nRedirectSection=user.ini\r\n");
    EXPECT_EQ(file("/tc/user.ini"), "[user]\r\nmenu1=From redirect\r\nmenu2=Added\r\n");
}

TEST_F(MenuSectionTest, SavePromptImportAndExport) {
    platform.disk.put(kWincmd, "[user]\r\nmenu1=Mine\r\n");
    platform.disk.put("/tc/other.ini", "[user]\r\nmenu1=Theirs\r\n");
    DocumentContext& c = context();
    ReadDocument(c);
    // An unchanged document needs no save prompt.
    EXPECT_EQ(SavePrompt(c), SavePromptAnswer::NotNeeded);

    platform.answers.queueChoice("Z:\\tc\\other.ini");
    MenuDocument imported;
    // Import reads the chosen file into a separate document. The caller swaps it in and marks the
    // change itself, and the current file stays the same.
    ASSERT_TRUE(Import(c, imported));
    EXPECT_EQ(outline(), "Mine\n") << "the document stays until the caller swaps it";
    document.swapContents(imported);
    document.SetDocumentChanged(true);
    EXPECT_EQ(outline(), "Theirs\n");
    EXPECT_TRUE(document.changed()) << "the imported menu is not in the current file yet";
    EXPECT_EQ(session_->currentFile, kWincmdTc);

    platform.answers.queueAnswer(PromptAnswer::Cancel);
    EXPECT_EQ(SavePrompt(c), SavePromptAnswer::Cancel);
    // The prompt names the current file after string 3020, followed by a line break.
    EXPECT_EQ(platform.answers.shown().back().text, "[3020] Z:\\tc\\wincmd.ini\n");
    platform.answers.queueAnswer(PromptAnswer::Yes);
    EXPECT_EQ(SavePrompt(c), SavePromptAnswer::Yes);
    EXPECT_EQ(file(), "[user]\r\nmenu1=Theirs\r\n");
    EXPECT_FALSE(document.changed());

    platform.disk.put("/tc/export.ini", "[Configuration]\r\n");
    platform.answers.queueChoice("Z:\\tc\\export.ini");
    EXPECT_EQ(Export(c), SaveResult::Saved);
    // Export into an existing file without the menu section adds the section at its end.
    EXPECT_EQ(file("/tc/export.ini"), "[Configuration]\r\n[user]\r\nmenu1=Theirs\r\n");
}

TEST_F(MenuSectionTest, ExportCreatesANewFileAndAsksBeforeReplacingAMenu) {
    platform.disk.put(kWincmd, "[user]\r\nmenu1=Mine\r\n");
    platform.disk.put("/tc/other.ini", "[Configuration]\r\nx=1\r\n[user]\r\nmenu1=Theirs\r\n");
    DocumentContext& c = context();
    ReadDocument(c);

    // A new file: just this menu, 8-bit text with CR LF.
    platform.answers.queueChoice("Z:\\tc\\new.ini");
    EXPECT_EQ(Export(c), SaveResult::Saved);
    // A new file gets only this menu section.
    EXPECT_EQ(file("/tc/new.ini"), "[user]\r\nmenu1=Mine\r\n");
    EXPECT_EQ(platform.answers.shown().back().kind, "file");

    struct Case {
        PromptAnswer answer;
        SaveResult result;
        const char* after;
    };
    // When the chosen file already holds the menu, Export asks first (string 3912). No leaves it,
    // and Yes replaces that section in place and keeps the others.
    for (const Case& test : {Case{PromptAnswer::No, SaveResult::Cancelled,
                                  "[Configuration]\r\nx=1\r\n[user]\r\nmenu1=Theirs\r\n"},
                             Case{PromptAnswer::Yes, SaveResult::Saved,
                                  "[Configuration]\r\nx=1\r\n[user]\r\nmenu1=Mine\r\n"}}) {
        platform.answers.queueChoice("Z:\\tc\\other.ini");
        platform.answers.queueAnswer(test.answer);
        EXPECT_EQ(Export(c), test.result);
        EXPECT_EQ(platform.answers.shown().back().text, "[3912]") << "the file holds the menu";
        EXPECT_EQ(file("/tc/other.ini"), test.after);
    }
    // Export changes neither the current file nor the changed flag.
    EXPECT_TRUE(platform.answers.allAnswersUsed());
    EXPECT_EQ(session_->currentFile, kWincmdTc);
    EXPECT_FALSE(document.changed());
}

// The 3901 template has two %s fields, filled with the path and then the reason.
TEST_F(MenuSectionTest, MessagesNameTheFileOnceWithOneBlank) {
    platform.disk.put(kWincmd, "[user]\r\nmenu1=Mine\r\n");
    platform.disk.setReadOnly(kWincmd);
    DocumentContext& c = context();
    ReadDocument(c);
    session_->getString = [](int number) {
        return number == 3901 ? std::string("Cannot save %s:\n%s")
                              : "[" + std::to_string(number) + "]";
    };
    document.SetDocumentChanged(true);
    EXPECT_EQ(FileSave(c), SaveResult::Failed);
    EXPECT_EQ(platform.answers.shown().back().text,
              "Cannot save Z:\\tc\\wincmd.ini:\nthe file is read-only");

    // A path holding "%s" is not filled again.
    platform.disk.put("/tc/100%s.ini", "[user]\r\nmenu1=Mine\r\n");
    platform.disk.setReadOnly("/tc/100%s.ini");
    session_->currentFile = "Z:\\tc\\100%s.ini";
    document.SetDocumentChanged(true);
    EXPECT_EQ(FileSave(c), SaveResult::Failed);
    EXPECT_EQ(platform.answers.shown().back().text,
              "Cannot save Z:\\tc\\100%s.ini:\nthe file is read-only");
}

TEST_F(MenuSectionTest, AnUnknownTotalCommanderFolderNeverShowsTheAbsentMarker) {
    // The redirect path depends on %COMMANDER_PATH%. With the folder set to the absent marker, it
    // cannot be resolved.
    platform.disk.put(kWincmd, "[user]\r\nRedirectSection=%COMMANDER_PATH%\\ini\\u.ini\r\n");
    DocumentContext& c = context();
    session_->paths().setTcFolder(AbsentMarker());
    session_->getString = [](int number) {
        return number == 3901 ? std::string("Cannot save %s:\n%s")
                              : "[" + std::to_string(number) + "]";
    };
    ReadDocument(c);
    document.SetDocumentChanged(true);
    EXPECT_EQ(FileSave(c), SaveResult::Failed);
    ASSERT_FALSE(platform.answers.shown().empty());
    // The message shows the path as written, with string 3914 as the reason.
    EXPECT_EQ(platform.answers.shown().back().text,
              "Cannot save %COMMANDER_PATH%\\ini\\u.ini:\n[3914]");
    // The marker must not appear in any shown message, not only in the last one.
    for (const auto& shown : platform.answers.shown()) {
        EXPECT_EQ(shown.text.find(AbsentMarker()), std::string::npos) << shown.text;
    }
}

TEST_F(MenuSectionTest, FileDialogsStartInTheEditedFilesFolderWithoutTotalCommander) {
    platform.disk.put(kWincmd, "[user]\r\nmenu1=Mine\r\n");
    MenuDocument scratch;
    DocumentContext& c = context();
    ReadDocument(c);
    // The fixture sets no Total Commander folder, so the dialogs fall back to the folder of the
    // edited file.
    ASSERT_TRUE(IsAbsent(session_->paths().tcFolder()) || session_->paths().tcFolder().empty());
    // Each nullopt choice cancels its dialog, and the fallback still shows in each recorded
    // request.
    platform.answers.queueChoice(std::nullopt);
    EXPECT_FALSE(Import(c, scratch));
    platform.answers.queueChoice(std::nullopt);
    EXPECT_FALSE(FileOpen(c).has_value());
    platform.answers.queueChoice(std::nullopt);
    EXPECT_EQ(Export(c), SaveResult::Cancelled);
    ASSERT_EQ(platform.answers.requests().size(), 3U);
    for (const FileDialogRequest& request : platform.answers.requests()) {
        EXPECT_EQ(request.initialFolder, "Z:\\tc\\") << request.title;
    }
    EXPECT_TRUE(platform.answers.requests()[2].forSaving) << "export may name a new file";

    // Once the Total Commander folder is known, dialogs start there.
    session_->paths().setTcFolder("C:\\totalcmd\\");
    platform.answers.queueChoice(std::nullopt);
    EXPECT_FALSE(Import(c, scratch));
    EXPECT_EQ(platform.answers.requests().back().initialFolder, "C:\\totalcmd\\");
}

// An entry key is one of the prefixes menu, cmd, param, path, key or iconic in any case, followed
// by one or more ASCII digits and nothing else. Bytes outside ASCII, in the prefix or in the digit
// part, make no entry key.
TEST(MenuEntryKey, IsAMenuPrefixInAnyCaseFollowedByDigitsOnly) {
    const struct {
        const char* key;
        bool entry;
    } cases[] = {
        {"menu1", true},         {"MENU12", true},  {"Cmd3", true},      {"param40", true},
        {"pAtH5", true},         {"key6", true},    {"ICONIC007", true}, {"menu", false},
        {"menu1a", false},       {"menux1", false}, {"menu 1", false},   {"men1", false},
        {"mainmenu1", false},    {"keys1", false},  {"", false},         {"m\xC3\xA9nu1", false},
        {"menu\xD9\xA1", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsMenuEntryKey(c.key), c.entry) << c.key;
    }
}

}  // namespace
}  // namespace vexlo
