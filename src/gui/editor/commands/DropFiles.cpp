/*
 * Wraps a FileDropPlan as one undo step: redo adds the new commands and selects the last of them.
 */
#include "gui/editor/commands/DropFiles.h"

#include <utility>

namespace vexlo::gui {

DropFiles::DropFiles(const QString& name, DocumentContext& context, FileDropPlan plan,
                     EditView& view)
    : QUndoCommand(name),
      context_(context),
      plan_(std::move(plan)),
      before_(plan_.steps.front().add.place.parent),
      view_(view) {}

void DropFiles::redo() {
    plan_.apply(context_);
    view_.showNode(plan_.last());
}

void DropFiles::undo() {
    plan_.revert(context_);
    view_.showNode(before_);
}

}  // namespace vexlo::gui
