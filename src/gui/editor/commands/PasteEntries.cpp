/*
 * Wraps a PastePlan as one undo step: redo applies it and selects the first pasted node, and undo
 * reverts it and selects the node that was selected before.
 */
#include "gui/editor/commands/PasteEntries.h"

#include <utility>

namespace vexlo::gui {

PasteEntries::PasteEntries(const QString& name, DocumentContext& context, PastePlan plan,
                           MenuNode& selected, EditView& view)
    : QUndoCommand(name),
      context_(context),
      plan_(std::move(plan)),
      selected_(&selected),
      view_(view) {}

void PasteEntries::redo() {
    plan_.apply(context_);
    view_.showNode(plan_.first());
}

void PasteEntries::undo() {
    plan_.revert(context_);
    view_.showNode(selected_);
}

}  // namespace vexlo::gui
