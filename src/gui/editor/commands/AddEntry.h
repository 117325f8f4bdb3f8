#pragma once

#include <QUndoCommand>

#include "core/editor/StructureEditing.h"
#include "gui/editor/commands/EditView.h"

namespace vexlo::gui {

// Adds a menu, submenu, separator or command. Undo takes the node out and empties its
// record's key (slots are never reused); redo puts the same node back.
class AddEntry : public QUndoCommand {
public:
    AddEntry(const QString& name, DocumentContext& context, AddPlan plan, EditView& view);

    void redo() override;
    void undo() override;
    // The added node (after the first redo).
    MenuNode* node() const { return plan_.node; }

private:
    DocumentContext& context_;
    AddPlan plan_;
    EditView& view_;
};

}  // namespace vexlo::gui
