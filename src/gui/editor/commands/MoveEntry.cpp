/*
 * Wraps a MovePlan as one undo step: after the plan is applied or reverted, the moved node is
 * shown collapsed and selected, the same way in both directions.
 */
#include "gui/editor/commands/MoveEntry.h"

#include <utility>

namespace vexlo::gui {

MoveEntry::MoveEntry(const QString& name, DocumentContext& context, MovePlan plan, EditView& view)
    : QUndoCommand(name), context_(context), plan_(std::move(plan)), view_(view) {}

void MoveEntry::redo() {
    plan_.apply(context_);
    view_.collapse(*plan_.node);  // a moved submenu ends collapsed
    view_.showNode(plan_.node);
}

void MoveEntry::undo() {
    plan_.revert(context_);
    view_.collapse(*plan_.node);
    view_.showNode(plan_.node);
}

}  // namespace vexlo::gui
