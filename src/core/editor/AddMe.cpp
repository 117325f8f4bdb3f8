/*
 * Plans the Add Me entry, a command that starts this program in the current mode. FindAddMePlace
 * picks the menu that receives it, OwnCommand builds its command text, and PlanAddMeEntry fills
 * the state of a new command node with title, image and record fields. The plan holds the node's
 * state before and after, so the change can be applied and reverted.
 */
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
    // Outside the extended-commands mode the root always takes it; a separator goes first only
    // when the root has a last child that is not one, so an empty root gets none.
    if (context.mode.mode != ProgramMode::ExtendedCommands) {
        const MenuNode* last = document.root().lastChild();
        return {&document.root(), last != nullptr && !last->isSeparator()};
    }
    if (selected.isSubmenu()) {
        return {&selected, false};
    }
    // Selecting the root picks its first child; if firstChild gives null, the place is nowhere.
    if (selected.isRoot()) {
        return {selected.firstChild(), false};
    }
    return {selected.parent, false};
}

std::string OwnCommand(const std::string& programFile, ProgramMode mode) {
    const char* const switches[] = {" /s", " /d", " /e"};
    const std::string program =
        programFile.find(' ') == std::string::npos ? programFile : '"' + programFile + '"';
    // The mode's number less one picks the switch; a file such as C:\My Tools\x.exe comes out as
    // "C:\My Tools\x.exe" followed by it.
    return program + switches[static_cast<int>(mode) - 1];
}

ItemChangePlan PlanAddMeEntry(DocumentContext& context, MenuNode& item,
                              const std::string& programFile) {
    ItemChangePlan plan;
    plan.item = &item;
    plan.before = StateOf(context.document, item);
    plan.after = plan.before;
    ItemState& state = plan.after;
    const ProgramMode mode = context.mode.mode;
    std::string title;
    switch (mode) {
        case ProgramMode::StartMenu:
            title = context.session.getString(str::kChangeWithStartMenuEditor);
            state.image = kImageProgram;
            break;
        case ProgramMode::DirectoryMenu:
            title = context.session.getString(str::kChangeWithDirectoryMenuEditor);
            state.image = kImageFolder;
            break;
        case ProgramMode::ExtendedCommands:
            // Extended commands need a name no other command has, so the localized base text is
            // turned into a command name and then made unique in the document.
            title = MakeUniqueTitle(context,
                                    MakeExtendedCommandName(context.session.getString(
                                        str::kExtendedCommandsEditorCommand)),
                                    item.key);
            state.image = kImageProgram;
            // Only this mode fills start path, menu text and button; the other two keep those
            // fields as they were before.
            state.record.Path = FolderOf(programFile);
            state.record.Menu = TrimBlanks(DescribeMode(ProgramMode::ExtendedCommands).titlePrefix);
            state.record.Button = programFile + ",3";
            break;
    }
    // The shown text and the record's title are set to the same text in every mode.
    state.text = title;
    state.record.Title = title;
    state.record.Cmd = OwnCommand(programFile, mode);
    return plan;
}

}  // namespace vexlo
