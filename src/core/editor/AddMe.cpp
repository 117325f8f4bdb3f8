#include "core/editor/AddMe.h"

#include "core/config/ProgramMode.h"
#include "core/editor/StructureEditing.h"
#include "core/files/ExtendedCommands.h"
#include "core/i18n/StringIds.h"
#include "core/paths/PathText.h"
#include "core/text/Blanks.h"

namespace vexlo {

AddMePlace FindAddMePlace(DocumentContext& context, MenuNode& selected) {
    MenuDocument& document = context.document;
    if (context.mode.mode != ProgramMode::ExtendedCommands) {
        const MenuNode* last = document.root().lastChild();
        return {&document.root(), last != nullptr && !last->isSeparator()};
    }
    if (selected.isSubmenu()) {
        return {&selected, false};
    }
    if (selected.isRoot()) {
        return {selected.firstChild(), false};
    }
    return {selected.parent, false};
}

std::string OwnCommand(const std::string& programFile, ProgramMode mode) {
    const char* const switches[] = {" /s", " /d", " /e"};
    const std::string program =
        programFile.find(' ') == std::string::npos ? programFile : '"' + programFile + '"';
    return program + switches[static_cast<int>(mode) - 1];
}

void MakeAddMeEntry(DocumentContext& context, MenuNode& item, const std::string& programFile) {
    MenuDocument& document = context.document;
    MenuItemRecord& record = document.recordOf(item);
    const ProgramMode mode = context.mode.mode;
    std::string title;
    switch (mode) {
        case ProgramMode::StartMenu:
            title = context.session.getString(str::kChangeWithStartMenuEditor);
            item.image = kImageProgram;
            break;
        case ProgramMode::DirectoryMenu:
            title = context.session.getString(str::kChangeWithDirectoryMenuEditor);
            item.image = kImageFolder;
            break;
        case ProgramMode::ExtendedCommands:
            title = MakeUniqueTitle(context,
                                    MakeExtendedCommandName(context.session.getString(
                                        str::kExtendedCommandsEditorCommand)),
                                    item.key);
            item.image = kImageProgram;
            record.Path = FolderOf(programFile);
            record.Menu = TrimBlanks(DescribeMode(ProgramMode::ExtendedCommands).titlePrefix);
            record.Button = programFile + ",3";
            break;
    }
    item.text = title;
    record.Title = title;
    record.Cmd = OwnCommand(programFile, mode);
    document.nodeChanged(item);
    document.SetDocumentChanged(true);
}

}  // namespace vexlo
