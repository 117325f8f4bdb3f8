/*
 * Wraps a DeletePlan as one undo step: redo removes the nodes and selects the plan's select node,
 * and undo restores them.
 */
#include "gui/editor/commands/DeleteEntry.h"

#include <utility>

namespace vexlo::gui {

DeleteEntry::DeleteEntry(const QString& name, DocumentContext& context, DeletePlan plan,
                         EditView& view)
    : QUndoCommand(name), context_(context), plan_(std::move(plan)), view_(view) {}

void DeleteEntry::redo() {
    plan_.apply(context_);
    view_.showNode(plan_.select);
}

void DeleteEntry::undo() {
    plan_.revert(context_);
    // The plan must hold at least one node, because front() on an empty container is undefined.
    view_.showNode(plan_.nodes.front());
}

}  // namespace vexlo::gui
