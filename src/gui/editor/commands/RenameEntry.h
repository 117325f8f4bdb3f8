#pragma once

#include <QUndoCommand>

#include "core/editor/StructureEditing.h"
#include "gui/editor/commands/EditView.h"

namespace vexlo::gui {

// Gives a node a new text (renaming in place).
class RenameEntry : public QUndoCommand {
public:
    RenameEntry(const QString& name, DocumentContext& context, RenamePlan plan, EditView& view);

    void redo() override;
    void undo() override;

private:
    DocumentContext& context_;
    RenamePlan plan_;
    EditView& view_;
};

}  // namespace vexlo::gui
