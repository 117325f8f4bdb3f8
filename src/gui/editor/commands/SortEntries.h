#pragma once

#include <QUndoCommand>

#include "core/editor/StructureEditing.h"
#include "gui/editor/commands/EditView.h"

namespace vexlo::gui {

// Sorts one menu or all of them; the selection stays where it was.
class SortEntries : public QUndoCommand {
public:
    SortEntries(const QString& name, DocumentContext& context, SortPlan plan, EditView& view,
                MenuNode* selected);

    void redo() override;
    void undo() override;

private:
    DocumentContext& context_;
    SortPlan plan_;
    EditView& view_;
    MenuNode* selected_;
};

}  // namespace vexlo::gui
