#pragma once

#include <QUndoCommand>

#include "core/editor/StructureEditing.h"
#include "gui/editor/commands/EditView.h"

namespace vexlo::gui {

// A change of an item that touches its record and its node together (a command chosen from a
// file or folder, with its automatic title and image).
class ChangeItem : public QUndoCommand {
public:
    ChangeItem(const QString& name, DocumentContext& context, ItemChangePlan plan, EditView& view);

    void redo() override;
    void undo() override;

private:
    DocumentContext& context_;
    ItemChangePlan plan_;
    EditView& view_;
};

}  // namespace vexlo::gui
