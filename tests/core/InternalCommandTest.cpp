/*
 * Checks PlanInternalCommand, which turns a menu entry into a built-in command, in the start menu,
 * directory menu and extended command modes. Each case reads the documents afresh from the
 * fixture's ini files, then applies the plan. It checks the node's text, the record's fields and
 * the image, then reverts the plan and checks that the old command and title come back.
 */
#include <gtest/gtest.h>

#include "core/editor/InternalCommand.h"
#include "core/editor/StructureEditing.h"
#include "core/files/DocumentCommands.h"
#include "core/ini/AbsentMarker.h"
#include "support/ReadDocument.h"

namespace vexlo {
namespace {

// ReadDocumentFixture supplies the platform, the document and the base read that this class wraps.
class InternalCommandTest : public testing::Test, public test::ReadDocumentFixture {
protected:
    // Writes the ini files before every read, so each case starts from the same content.
    DocumentContext& read(ProgramMode mode) {
        platform.disk.put("/prog/vexlo tc editors.ini", "");
        platform.disk.put("/tc/wincmd.ini",
                          "[user]\r\nmenu1=Old\r\ncmd1=x\r\nparam1=p\r\n"
                          "[DirMenu]\r\nmenu1=Old\r\ncmd1=cd x\r\n");
        // em_Copy_files already exists, so a new extended command named after "Copy files" must
        // take the next numbered name. em_other carries param, path, button and menu so the test
        // can see them cleared.
        platform.disk.put("/tc/Usercmd.ini",
                          "[em_Copy_files]\r\ncmd=x\r\n"
                          "[em_other]\r\ncmd=y\r\nparam=p\r\npath=C:\\\r\nbutton=b.ico\r\n"
                          "menu=old tip\r\n");
        return ReadDocumentFixture::read(mode);
    }
};

TEST_F(InternalCommandTest, PickedCommandGivesTextTitleAndImageInEachMode) {
    struct Case {
        ProgramMode mode;
        std::size_t child;  // mode 3: the command of the usercmd.ini node
        std::string name;
        std::string description;
        std::string text;  // the node's text and the record's title
        std::string tooltip;
    };
    // The marker stands for a field with no value. The extended-mode case with no description
    // expects the tooltip to be set to it.
    const std::string absent = AbsentMarker();
    // An empty description, or one starting with '-', leaves the command name as the text. In
    // extended mode the text is an em_ name built from the description or the command. It gets the
    // suffix _(2) when another entry already has that name, while child 0 keeps its own
    // em_Copy_files.
    const Case cases[] = {
        {ProgramMode::StartMenu, 0, "cm_Copy", "Copy files", "Copy files", ""},
        {ProgramMode::StartMenu, 0, "cm_Bar", "", "cm_Bar", ""},
        {ProgramMode::StartMenu, 0, "cm_Dash", "-not a submenu", "cm_Dash", ""},
        {ProgramMode::DirectoryMenu, 0, "cm_Copy", "Copy files", "Copy files", ""},
        {ProgramMode::DirectoryMenu, 0, "em_mine", "", "em_mine", ""},
        {ProgramMode::ExtendedCommands, 1, "cm_Copy", "Copy files", "em_Copy_files_(2)",
         "Copy files"},
        {ProgramMode::ExtendedCommands, 0, "cm_Copy", "Copy files", "em_Copy_files", "Copy files"},
        {ProgramMode::ExtendedCommands, 1, "cm_Bar", "", "em_cm_Bar", absent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " / " + c.description);
        DocumentContext& ctx = read(c.mode);
        MenuNode& root = document.root();
        // In extended mode the commands sit one level down, under the usercmd.ini node; the other
        // modes use the root's first entry.
        MenuNode& item = c.mode == ProgramMode::ExtendedCommands
                             ? *root.children[0]->children[c.child]
                             : *root.children[0];
        const MenuItemRecord old = document.recordOf(item);
        ItemChangePlan plan = PlanInternalCommand(ctx, item, c.name, c.description);
        plan.apply(ctx);
        const MenuItemRecord& record = document.recordOf(item);
        EXPECT_EQ(item.text, c.text);
        EXPECT_EQ(record.Title, c.text) << "the title follows the entry's text, not the name";
        EXPECT_EQ(record.Cmd, c.name);
        EXPECT_EQ(item.image, kImageCommand);
        if (c.mode == ProgramMode::ExtendedCommands) {
            EXPECT_EQ(record.Menu, c.tooltip);
            EXPECT_TRUE(IsAbsent(record.Param));
            EXPECT_TRUE(IsAbsent(record.Path));
            EXPECT_TRUE(IsAbsent(record.Button));
        } else {
            EXPECT_EQ(record.Param, old.Param) << "other fields stay";
        }
        // revert restores the command and the title that apply replaced.
        plan.revert(ctx);
        EXPECT_EQ(document.recordOf(item).Cmd, old.Cmd);
        EXPECT_EQ(document.recordOf(item).Title, old.Title);
    }
}

}  // namespace
}  // namespace vexlo
