#pragma once

#include <QUndoCommand>

#include "core/editor/StructureEditing.h"
#include "gui/editor/commands/EditView.h"

namespace vexlo::gui {

// Deletes nodes with everything below them; undo puts them back with their keys.
class DeleteEntry : public QUndoCommand {
public:
    DeleteEntry(const QString& name, DocumentContext& context, DeletePlan plan, EditView& view);

    void redo() override;
    void undo() override;

private:
    DocumentContext& context_;
    DeletePlan plan_;
    EditView& view_;
};

}  // namespace vexlo::gui
