/*
 * Wraps a SortPlan as one undo step: both directions apply or revert the sort and then select the
 * node passed in at construction; a null one leaves the selection alone.
 */
#include "gui/editor/commands/SortEntries.h"

#include <utility>

namespace vexlo::gui {

SortEntries::SortEntries(const QString& name, DocumentContext& context, SortPlan plan,
                         EditView& view, MenuNode* selected)
    : QUndoCommand(name),
      context_(context),
      plan_(std::move(plan)),
      view_(view),
      selected_(selected) {}

void SortEntries::redo() {
    plan_.apply(context_);
    view_.showNode(selected_);
}

void SortEntries::undo() {
    plan_.revert(context_);
    view_.showNode(selected_);
}

}  // namespace vexlo::gui
