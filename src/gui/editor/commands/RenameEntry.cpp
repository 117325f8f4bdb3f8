/*
 * Wraps a RenamePlan as one undo step: redo applies the new text and undo reverts it, and both
 * then select the renamed node.
 */
#include "gui/editor/commands/RenameEntry.h"

#include <utility>

namespace vexlo::gui {

RenameEntry::RenameEntry(const QString& name, DocumentContext& context, RenamePlan plan,
                         EditView& view)
    : QUndoCommand(name), context_(context), plan_(std::move(plan)), view_(view) {}

void RenameEntry::redo() {
    plan_.apply(context_);
    view_.showNode(plan_.node);
}

void RenameEntry::undo() {
    plan_.revert(context_);
    view_.showNode(plan_.node);
}

}  // namespace vexlo::gui
