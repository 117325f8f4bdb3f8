/*
 * Wraps an ItemChangePlan as one undo step: redo applies the plan and undo reverts it, and both
 * then select the same changed item.
 */
#include "gui/editor/commands/ChangeItem.h"

#include <utility>

namespace vexlo::gui {

ChangeItem::ChangeItem(const QString& name, DocumentContext& context, ItemChangePlan plan,
                       EditView& view)
    : QUndoCommand(name), context_(context), plan_(std::move(plan)), view_(view) {}

void ChangeItem::redo() {
    plan_.apply(context_);
    view_.showNode(plan_.item);
}

void ChangeItem::undo() {
    plan_.revert(context_);
    view_.showNode(plan_.item);
}

}  // namespace vexlo::gui
