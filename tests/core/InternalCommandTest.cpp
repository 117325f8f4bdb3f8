#include <gtest/gtest.h>

#include "core/editor/InternalCommand.h"
#include "core/editor/StructureEditing.h"
#include "core/files/DocumentCommands.h"
#include "core/ini/AbsentMarker.h"
#include "support/TestPlatform.h"

namespace vexlo {
namespace {

class InternalCommandTest : public testing::Test {
protected:
    DocumentContext& read(ProgramMode mode) {
        platform.disk.put("/prog/vexlo tc editors.ini", "");
        platform.disk.put("/tc/wincmd.ini",
                          "[user]\r\nmenu1=Old\r\ncmd1=x\r\nparam1=p\r\n"
                          "[DirMenu]\r\nmenu1=Old\r\ncmd1=cd x\r\n");
        platform.disk.put("/tc/Usercmd.ini",
                          "[em_Copy_files]\r\ncmd=x\r\n"
                          "[em_other]\r\ncmd=y\r\nparam=p\r\npath=C:\\\r\nbutton=b.ico\r\n"
                          "menu=old tip\r\n");
        session_ = std::make_unique<Session>(platform);
        session_->getString = [](int number) { return "[" + std::to_string(number) + "]"; };
        mode_ = SetUpMode(*session_, mode, true);
        session_->currentFile = "Z:\\tc\\wincmd.ini";
        classifier_ = std::make_unique<ItemClassifier>(*session_, mode_, icons_, nullptr);
        context_ = std::make_unique<DocumentContext>(
            DocumentContext{*session_, document, mode_, *classifier_, progress, fileMemory});
        ReadDocument(*context_);
        return *context_;
    }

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

TEST_F(InternalCommandTest, PickedCommandGivesTextTitleAndImageInEachMode) {
    struct Case {
        ProgramMode mode;
        std::size_t child;  // mode 3: the command of the usercmd.ini node
        std::string name;
        std::string description;
        std::string text;  // the node's text and the record's title
        std::string tooltip;
    };
    const std::string absent = AbsentMarker();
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
        DocumentContext& context = read(c.mode);
        MenuNode& root = document.root();
        MenuNode& item = c.mode == ProgramMode::ExtendedCommands
                             ? *root.children[0]->children[c.child]
                             : *root.children[0];
        const MenuItemRecord old = document.recordOf(item);
        ItemChangePlan plan = PlanInternalCommand(context, item, c.name, c.description);
        plan.apply(context);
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
        plan.revert(context);
        EXPECT_EQ(document.recordOf(item).Cmd, old.Cmd);
        EXPECT_EQ(document.recordOf(item).Title, old.Title);
    }
}

}  // namespace
}  // namespace vexlo
