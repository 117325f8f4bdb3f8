#pragma once

#include <QUndoCommand>

#include "core/editor/StructureEditing.h"
#include "gui/editor/commands/EditView.h"

namespace vexlo::gui {

// Moves an entry, or a submenu's contents, into another menu.
class MoveIntoMenu : public QUndoCommand {
public:
    MoveIntoMenu(const QString& name, DocumentContext& context, MoveToPlan plan, EditView& view,
                 MenuNode& selected);

    void redo() override;
    void undo() override;

private:
    DocumentContext& context_;
    MoveToPlan plan_;
    EditView& view_;
    MenuNode* selected_;
};

}  // namespace vexlo::gui
