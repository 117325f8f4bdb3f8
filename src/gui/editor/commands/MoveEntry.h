#pragma once

#include <QUndoCommand>

#include "core/editor/StructureEditing.h"
#include "gui/editor/commands/EditView.h"

namespace vexlo::gui {

// Moves a node up or down among its siblings or across menus.
class MoveEntry : public QUndoCommand {
public:
    MoveEntry(const QString& name, DocumentContext& context, MovePlan plan, EditView& view);

    void redo() override;
    void undo() override;

private:
    DocumentContext& context_;
    MovePlan plan_;
    EditView& view_;
};

}  // namespace vexlo::gui
