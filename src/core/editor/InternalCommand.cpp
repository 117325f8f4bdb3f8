/*
 * Builds the change plan for giving an item a command from the command list: it starts from the
 * item's current state and sets the command, the title, the node's text and the internal-command
 * image, choosing the title by mode.
 */
#include "core/editor/InternalCommand.h"

#include "core/config/ProgramMode.h"
#include "core/files/ExtendedCommands.h"
#include "core/ini/AbsentMarker.h"
#include "core/text/Blanks.h"

namespace vexlo {

ItemChangePlan PlanInternalCommand(DocumentContext& context, MenuNode& item,
                                   const std::string& name, const std::string& description) {
    ItemChangePlan plan;
    plan.item = &item;
    plan.before = StateOf(context.document, item);
    plan.after = plan.before;
    ItemState& state = plan.after;
    // A blank description would give a bare "em_" or an empty entry; a leading "-" would turn
    // the entry into a submenu or separator.
    const bool describes = !TrimBlanks(description).empty();
    std::string title;
    if (context.mode.mode == ProgramMode::ExtendedCommands) {
        // Mode 3 makes an em_ name from the description, or from the command name when the
        // description is blank, made unique through MakeUniqueTitle with the item's key.
        title = MakeUniqueTitle(context, MakeExtendedCommandName(describes ? description : name),
                                item.key);
        state.record.Param = AbsentMarker();
        state.record.Path = AbsentMarker();
        state.record.Button = AbsentMarker();
        state.record.Menu = describes ? description : AbsentMarker();
    } else {
        // For example, a description of "-Copy" or of only blanks gives the command name as the
        // title.
        title = describes && !description.starts_with('-') ? description : name;
    }
    state.record.Cmd = name;
    state.record.Title = title;
    state.text = title;
    state.image = kImageCommand;
    return plan;
}

}  // namespace vexlo
