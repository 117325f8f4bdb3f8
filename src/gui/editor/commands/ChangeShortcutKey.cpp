/*
 * Wraps a KeyChangePlan as one undo step: redo applies the plan and undo reverts it, and both then
 * show the record at slot_ again, so the window reflects its key as it now stands.
 */
#include "gui/editor/commands/ChangeShortcutKey.h"

#include <utility>

namespace vexlo::gui {

ChangeShortcutKey::ChangeShortcutKey(const QString& name, DocumentContext& context,
                                     KeyChangePlan plan, std::size_t slot, EditView& view)
    : QUndoCommand(name), context_(context), plan_(std::move(plan)), slot_(slot), view_(view) {}

void ChangeShortcutKey::redo() {
    plan_.apply(context_);
    view_.showSlot(slot_);
}

void ChangeShortcutKey::undo() {
    plan_.revert(context_);
    view_.showSlot(slot_);
}

}  // namespace vexlo::gui
