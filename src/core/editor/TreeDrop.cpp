/*
 * Turns drag-and-drop on the menu tree into plans: a tree node dropped on another becomes a
 * MovePlan, and files dropped from outside become a FileDropPlan of paired add and command-change
 * steps. The file plan is built by applying each step while the next is planned and reverting them
 * all at the end, so the caller gets the document back unchanged and applies the plan itself.
 */
#include "core/editor/TreeDrop.h"

#include <algorithm>

#include "core/editor/ItemProperties.h"
#include "core/files/ExtendedCommands.h"

namespace vexlo {

MovePlan PlanNodeDrop(DocumentContext& context, MenuNode& target, MenuNode& source) {
    // The root, the node itself and any node below the dragged one yield a plan with a null node,
    // so nothing moves.
    if (target.isRoot() || &target == &source || IsInSubtree(source, target)) {
        return {};
    }
    // Only an empty submenu takes the node as its child; a submenu with children, like an item,
    // gets it placed before itself.
    const NodeRelation relation = target.isSubmenu() && target.children.empty()
                                      ? NodeRelation::LastChild
                                      : NodeRelation::Before;
    return PlanMoveNextTo(context, target, source, relation);
}

void FileDropPlan::apply(DocumentContext& context) {
    for (Step& step : steps) {
        step.add.apply(context);
        step.command.apply(context);
    }
}

void FileDropPlan::revert(DocumentContext& context) {
    // Undone in reverse order, command before add, so each revert meets the document as its apply
    // left it.
    std::for_each(steps.rbegin(), steps.rend(), [&](Step& step) {
        step.command.revert(context);
        step.add.revert(context);
    });
}

FileDropPlan PlanFileDrop(DocumentContext& context, MenuNode& target,
                          const std::vector<DroppedFile>& files, bool control) {
    FileDropPlan plan;
    MenuNode* anchor = &target;
    NodeRelation relation =
        target.isItem() || target.isSeparator() ? NodeRelation::After : NodeRelation::LastChild;
    // In mode 3 the root holds file nodes, so dropped commands go under the usercmd node; without
    // that node nothing is planned.
    if (target.isRoot() && context.mode.mode == ProgramMode::ExtendedCommands) {
        anchor = context.document.findNode(kUsercmdNodeKey);
        if (anchor == nullptr) {
            return plan;
        }
    }
    // Each step is applied while the next is planned, so that the limit check and the
    // duplicate question see the entries added before; the caller applies the plan again.
    for (const DroppedFile& file : files) {
        // A folder, or any file while control is held, becomes a "cd " command; a plain file's
        // path is the command itself.
        const std::string command = file.folder || control ? "cd " + file.path : file.path;
        // A declined duplicate skips only this file; the later files are still considered.
        if (!ConfirmDuplicateCommand(context, context.document.table().size(), command)) {
            continue;
        }
        FileDropPlan::Step step;
        step.add = PlanAddCommand(context, *anchor, relation);
        if (step.add.refused()) {
            // A refused add, such as at the item limit, stops the loop and leaves the remaining
            // files out.
            break;
        }
        step.add.apply(context);
        MenuNode& item = *step.add.node;
        step.command = file.folder ? PlanCommandFromFolder(context, item, file.path)
                                   : PlanCommandFromFile(context, item, command);
        step.command.apply(context);
        plan.steps.push_back(std::move(step));
        // The next file goes right after this one, which keeps the dropped order.
        anchor = &item;
        relation = NodeRelation::After;
    }
    // Takes back the trial applies; each AddPlan keeps the node and key it reserved, so the
    // caller's apply recreates the same entries.
    plan.revert(context);
    return plan;
}

}  // namespace vexlo
