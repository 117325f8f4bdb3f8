/*
 * Wraps a CutPlan as one undo step: redo applies it and selects the plan's select node, and undo
 * reverts it and selects the cut node back in place.
 */
#include "gui/editor/commands/CutEntry.h"

#include <utility>

namespace vexlo::gui {

CutEntry::CutEntry(const QString& name, DocumentContext& context, CutPlan plan, EditView& view)
    : QUndoCommand(name), context_(context), plan_(std::move(plan)), view_(view) {}

void CutEntry::redo() {
    plan_.apply(context_);
    view_.showNode(plan_.select);
}

void CutEntry::undo() {
    plan_.revert(context_);
    view_.showNode(plan_.node);
}

}  // namespace vexlo::gui
