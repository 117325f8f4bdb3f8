/*
 * Wraps a MoveToPlan as one undo step: redo selects the plan's select node, and undo selects the
 * node that was selected when the command was built.
 */
#include "gui/editor/commands/MoveIntoMenu.h"

#include <utility>

namespace vexlo::gui {

MoveIntoMenu::MoveIntoMenu(const QString& name, DocumentContext& context, MoveToPlan plan,
                           EditView& view, MenuNode& selected)
    : QUndoCommand(name),
      context_(context),
      plan_(std::move(plan)),
      view_(view),
      selected_(&selected) {}

void MoveIntoMenu::redo() {
    plan_.apply(context_);
    view_.showNode(plan_.select);
}

void MoveIntoMenu::undo() {
    plan_.revert(context_);
    view_.showNode(selected_);
}

}  // namespace vexlo::gui
