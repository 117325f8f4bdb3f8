/*
 * Wraps an AddPlan as one undo step: redo applies it and selects the added node, and undo reverts
 * it and selects that node's parent.
 */
#include "gui/editor/commands/AddEntry.h"

#include <utility>

namespace vexlo::gui {

AddEntry::AddEntry(const QString& name, DocumentContext& context, AddPlan plan, EditView& view)
    : QUndoCommand(name), context_(context), plan_(std::move(plan)), view_(view) {}

void AddEntry::redo() {
    plan_.apply(context_);
    view_.showNode(plan_.node);
}

void AddEntry::undo() {
    // The parent is read before the plan is reverted, so it can still be selected once the node is
    // out of the tree.
    MenuNode* parent = plan_.node->parent;
    plan_.revert(context_);
    view_.showNode(parent);
}

}  // namespace vexlo::gui
