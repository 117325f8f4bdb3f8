/*
 * Tests the menu editor's item-property operations: setting a command from a file or folder,
 * confirming duplicate commands, adding the program's own entry, and choosing the start folders
 * for browse and properties dialogs. Each test first puts wincmd.ini or Usercmd.ini on the test
 * disk, then calls read() to build a fresh session, mode, classifier and context and load the
 * document. Changes are planned first and applied separately, so a test can check the document
 * before apply and after revert. Resource strings come back as their number in brackets, so
 * expected texts show which resource was used.
 */
#include <gtest/gtest.h>

#include "core/editor/AddMe.h"
#include "core/editor/BrowseFolders.h"
#include "core/editor/ItemProperties.h"
#include "core/editor/StructureEditing.h"
#include "core/files/DocumentCommands.h"
#include "core/ini/AbsentMarker.h"
#include "support/TestPlatform.h"

namespace vexlo {
namespace {

// Plans and applies in one step, for tests that never revert the change.
void SetCommandFromFile(DocumentContext& context, MenuNode& item, const std::string& text) {
    PlanCommandFromFile(context, item, text).apply(context);
}

void SetCommandFromFolder(DocumentContext& context, MenuNode& item, const std::string& folder) {
    PlanCommandFromFolder(context, item, folder).apply(context);
}

class ItemPropertiesTest : public testing::Test {
protected:
    // Writes the settings text before anything is built, so each read starts from the given
    // options. Each call replaces the session, classifier and context, so a DocumentContext
    // reference from an earlier call must not be used after a later one.
    DocumentContext& read(ProgramMode mode, const std::string& settings = "") {
        platform.disk.put("/prog/vexlo tc editors.ini", settings);
        session_ = std::make_unique<Session>(platform);
        // Any resource string comes back as its number in brackets, so resource 3057 shows up as
        // "[3057]" in the texts checked below.
        session_->getString = [](int number) { return "[" + std::to_string(number) + "]"; };
        mode_ = SetUpMode(*session_, mode, true);
        // The document is read from this file, which the test disk holds as /tc/wincmd.ini.
        session_->currentFile = "Z:\\tc\\wincmd.ini";
        classifier_ = std::make_unique<ItemClassifier>(*session_, mode_, icons_, nullptr);
        context_ = std::make_unique<DocumentContext>(
            DocumentContext{*session_, document, mode_, *classifier_, progress, fileMemory});
        ReadDocument(*context_);
        return *context_;
    }
    MenuNode& item(std::size_t index) { return *document.root().children[index]; }

    test::TestPlatform platform;
    MenuDocument document;
    FileMemory fileMemory;
    NoProgress progress;
    FileIconState icons_;
    std::unique_ptr<Session> session_;
    ModeState mode_;
    std::unique_ptr<ItemClassifier> classifier_;
    std::unique_ptr<DocumentContext> context_;
};

// The plan changes nothing until apply, and revert restores title, command and image together.
TEST_F(ItemPropertiesTest, CommandFromFileSetsTitleAndImage) {
    platform.disk.put("/tc/wincmd.ini", "[user]\r\nmenu1=Old\r\ncmd1=x\r\n");
    read(ProgramMode::StartMenu);
    // Kept so the revert check below compares against whatever image the classifier chose for
    // command "x".
    const std::string image = item(0).image;
    ItemChangePlan plan = PlanCommandFromFile(*context_, item(0), "C:\\Tools\\Notepad++.exe");
    EXPECT_EQ(item(0).text, "Old") << "planning leaves the document alone";
    plan.apply(*context_);
    EXPECT_EQ(item(0).text, "Notepad++.exe");
    EXPECT_EQ(document.recordOf(item(0)).Cmd, "C:\\Tools\\Notepad++.exe");
    EXPECT_EQ(item(0).image, kImageProgram);
    // Applying a plan does not set the document's changed flag.
    EXPECT_FALSE(document.changed()) << "the window marks it from its history";
    plan.revert(*context_);
    EXPECT_EQ(item(0).text, "Old");
    EXPECT_EQ(document.recordOf(item(0)).Cmd, "x");
    EXPECT_EQ(item(0).image, image);

    // With RemoveExtension=1, "cd C:\Tools\my.folder" gives the title "my": the last path part
    // with its extension cut.
    read(ProgramMode::StartMenu, "[StartMenuEditor]\r\nRemoveExtension=1\r\n");
    SetCommandFromFile(*context_, item(0), "cd C:\\Tools\\my.folder");
    EXPECT_EQ(item(0).text, "my");
    // With AutoChangeTitle=0 the title stays "Old", while the command becomes "cd " plus the
    // folder and the image becomes the folder image.
    read(ProgramMode::StartMenu, "[StartMenuEditor]\r\nAutoChangeTitle=0\r\n");
    SetCommandFromFolder(*context_, item(0), "C:\\Tools\\");
    EXPECT_EQ(item(0).text, "Old");
    EXPECT_EQ(document.recordOf(item(0)).Cmd, "cd C:\\Tools\\");
    EXPECT_EQ(item(0).image, kImageFolder);
}

// In this mode the root's first child holds the Usercmd.ini entries. A command from a file gives
// the title "em_" plus the file name with its space replaced by "_"; Button takes the full file
// path, Path its folder and Menu the file name.
TEST_F(ItemPropertiesTest, ExtendedCommandsTakeIconPathTooltipAndAUniqueName) {
    platform.disk.put("/tc/Usercmd.ini", "[em_notepad]\r\ncmd=x\r\n[em_other]\r\ncmd=y\r\n");
    DocumentContext& context = read(ProgramMode::ExtendedCommands);
    MenuNode& usercmd = item(0);
    MenuNode& other = *usercmd.children[1];
    SetCommandFromFile(context, other, "C:\\Win\\note pad.exe");
    const MenuItemRecord& record = document.recordOf(other);
    EXPECT_EQ(other.text, "em_note_pad.exe");
    EXPECT_EQ(record.Button, "C:\\Win\\note pad.exe");
    EXPECT_EQ(record.Path, "C:\\Win\\");
    EXPECT_EQ(record.Menu, "note pad.exe");
    // The folder name would give "em_notepad", which already exists, so "_(2)" is appended. Button
    // switches to the "%Commander_Path%\totalcmd.exe,1" value.
    SetCommandFromFolder(context, other, "C:\\Win\\notepad\\");
    EXPECT_EQ(other.text, "em_notepad_(2)") << "names stay unique";
    EXPECT_EQ(record.Button, "%Commander_Path%\\totalcmd.exe,1");
}

// "-Tools" opens a submenu holding Edit, and "--" closes it, so Other is the second top-level
// item. The command match ignores case: "notepad.exe" matches "NOTEPAD.EXE".
TEST_F(ItemPropertiesTest, DuplicateCommandsAreConfirmed) {
    platform.disk.put("/tc/wincmd.ini",
                      "[user]\r\nmenu1=-Tools\r\nmenu2=Edit\r\ncmd2=NOTEPAD.EXE\r\nmenu3=--\r\n"
                      "menu4=Other\r\ncmd4=x\r\n");
    DocumentContext& context = read(ProgramMode::StartMenu);
    // Slots name records in the document's table; Edit is the first child of the Tools submenu.
    const std::size_t otherSlot = document.slotOf(item(1));
    const std::size_t editSlot = document.slotOf(*item(0).children[0]);
    EXPECT_TRUE(ConfirmDuplicateCommand(context, otherSlot, "calc.exe"));
    // A slot checked against its own command passes without a prompt.
    EXPECT_TRUE(ConfirmDuplicateCommand(context, editSlot, "notepad.exe")) << "its own command";
    // The queued No answers the prompt that the next call shows.
    platform.answers.queueAnswer(PromptAnswer::No);
    EXPECT_FALSE(ConfirmDuplicateCommand(context, otherSlot, "notepad.exe"));
    // The prompt holds the command, resource 3057 with the submenu title in brackets, and resource
    // 3058.
    EXPECT_EQ(platform.answers.shown().back().text,
              "notepad.exe\r\n\r\n[3057]    [Tools]\r\n\r\n[3058]");
    EXPECT_EQ(platform.answers.shown().back().defaultAnswer, PromptAnswer::No)
        << "Enter keeps the command from being added twice";
    platform.answers.queueAnswer(PromptAnswer::Yes);
    EXPECT_TRUE(ConfirmDuplicateCommand(context, otherSlot, "notepad.exe"));
}

// In each mode the entry is added as the last child of the place FindAddMePlace picks, then filled
// from the program path. The title is resource 3176, 3177 or 3178, with "em_" in front for
// extended commands. The command is the path plus /s, /d or /e, and it is quoted when the path has
// a space.
TEST_F(ItemPropertiesTest, AddMeEntryStartsThisProgramInTheMode) {
    platform.disk.put("/tc/wincmd.ini",
                      "[user]\r\nmenu1=A\r\ncmd1=a\r\n[DirMenu]\r\nmenu1=D\r\ncmd1=cd d\r\n");
    platform.disk.put("/tc/Usercmd.ini", "[em_a]\r\ncmd=a\r\n");
    struct Case {
        ProgramMode mode;
        std::string program;
        std::string text;
        std::string cmd;
        std::string image;
    };
    const Case cases[] = {
        {ProgramMode::StartMenu, "Z:\\opt\\vexlo\\vexlo-tc-editors", "[3176]",
         "Z:\\opt\\vexlo\\vexlo-tc-editors /s", kImageProgram},
        {ProgramMode::DirectoryMenu, "C:\\Program Files\\Vexlo\\vexlo.exe", "[3177]",
         "\"C:\\Program Files\\Vexlo\\vexlo.exe\" /d", kImageFolder},
        {ProgramMode::ExtendedCommands, "C:\\Vexlo\\vexlo.exe", "em_[3178]",
         "C:\\Vexlo\\vexlo.exe /e", kImageProgram},
    };
    for (const Case& c : cases) {
        DocumentContext& context = read(c.mode);
        // For extended commands the selection is the entry inside the first top-level node, and
        // the place found is that node, not the root.
        MenuNode& selected =
            c.mode == ProgramMode::ExtendedCommands ? *item(0).children[0] : item(0);
        const AddMePlace place = FindAddMePlace(context, selected);
        ASSERT_NE(place.menu, nullptr);
        // Only the start and directory menus put a separator before the new entry.
        EXPECT_EQ(place.separatorFirst, c.mode != ProgramMode::ExtendedCommands);
        EXPECT_EQ(place.menu,
                  c.mode == ProgramMode::ExtendedCommands ? &item(0) : &document.root());
        AddPlan added = PlanAddCommand(context, *place.menu, NodeRelation::LastChild);
        added.apply(context);
        PlanAddMeEntry(context, *added.node, c.program).apply(context);
        const MenuItemRecord& record = document.table()[added.slot];
        EXPECT_EQ(added.node->text, c.text);
        EXPECT_EQ(record.Title, c.text);
        EXPECT_EQ(record.Cmd, c.cmd);
        EXPECT_EQ(added.node->image, c.image);
        // Extended entries also get the program's folder as Path, the program with ",3" as Button
        // and a fixed name as Menu.
        if (c.mode == ProgramMode::ExtendedCommands) {
            EXPECT_EQ(record.Path, "C:\\Vexlo\\");
            EXPECT_EQ(record.Button, "C:\\Vexlo\\vexlo.exe,3");
            EXPECT_EQ(record.Menu, "Vexlo TC Extended Commands Editor");
        }
    }
}

// No separator goes first when the menu already ends with one or when the menu is empty.
TEST_F(ItemPropertiesTest, AddMeAfterASeparatorOnlyWhenNeeded) {
    platform.disk.put("/tc/wincmd.ini", "[user]\r\nmenu1=A\r\ncmd1=a\r\nmenu2=-\r\n");
    DocumentContext& context = read(ProgramMode::StartMenu);
    EXPECT_FALSE(FindAddMePlace(context, item(0)).separatorFirst);
    // An empty [user] section leaves the root without children.
    platform.disk.put("/tc/wincmd.ini", "[user]\r\n");
    read(ProgramMode::StartMenu);
    EXPECT_FALSE(FindAddMePlace(*context_, document.root()).separatorFirst);
}

// Commands are expanded with %COMMANDER_PATH% set to Z:\tc. A file command starts in the file's
// folder whether or not the file exists. "cd Z:\data" starts in the folder itself, with no
// trailing backslash. For the internal command cm_Exit the start is "C:\".
TEST_F(ItemPropertiesTest, BrowseDialogsStartWhereTheCommandPoints) {
    platform.disk.put("/tc/wincmd.ini",
                      "[user]\r\nmenu1=Editor\r\ncmd1=%COMMANDER_PATH%\\ed.exe /x\r\n"
                      "menu2=Gone\r\ncmd2=Z:\\nowhere\\x.exe\r\n"
                      "menu3=Link\r\ncmd3=cd Z:\\data\r\npath3=Z:\\work\\\r\n"
                      "menu4=Exit\r\ncmd4=cm_Exit\r\n");
    platform.disk.put("/tc/ed.exe", "MZ");
    platform.disk.addFolder("/data");
    platform.env.set("COMMANDER_PATH", "Z:\\tc");
    platform.env.set("windir", "C:\\windows");
    DocumentContext& context = read(ProgramMode::StartMenu);
    EXPECT_EQ(CommandFileStartFolder(context, item(0)), "Z:\\tc\\");
    EXPECT_EQ(CommandFileStartFolder(context, item(1)), "Z:\\nowhere\\");
    EXPECT_EQ(CommandFileStartFolder(context, item(2)), "Z:\\data");
    EXPECT_EQ(CommandFileStartFolder(context, item(3)), "C:\\");
    EXPECT_EQ(CommandFolderStartFolder(context, item(2)), "Z:\\data");
    EXPECT_EQ(CommandFolderStartFolder(context, item(1)), "") << "the folder does not exist";
    // A set path3 is used for the start path; without it the folder of the command is used.
    EXPECT_EQ(StartPathStartFolder(context, item(2)), "Z:\\work\\");
    EXPECT_EQ(StartPathStartFolder(context, item(1)), "Z:\\nowhere\\");

    // The properties target is the file alone, with " /x" dropped. A missing file gives an empty
    // path, and a cd command gives the folder with the folder flag set.
    EXPECT_EQ(FindPropertiesTarget(context, item(0)).path, "Z:\\tc\\ed.exe");
    EXPECT_FALSE(FindPropertiesTarget(context, item(0)).folder);
    EXPECT_EQ(FindPropertiesTarget(context, item(1)).path, "");
    const PropertiesTarget link = FindPropertiesTarget(context, item(2));
    EXPECT_TRUE(link.folder);
    EXPECT_EQ(link.path, "Z:\\data");
}

}  // namespace
}  // namespace vexlo
