#pragma once

#include <QUndoCommand>

#include "core/editor/TreeDrop.h"
#include "gui/editor/commands/EditView.h"

namespace vexlo::gui {

// Files dropped on the tree: their new commands, added and taken back together.
class DropFiles : public QUndoCommand {
public:
    DropFiles(const QString& name, DocumentContext& context, FileDropPlan plan, EditView& view);

    void redo() override;
    void undo() override;

private:
    DocumentContext& context_;
    FileDropPlan plan_;
    MenuNode* before_;  // the node selected before the drop
    EditView& view_;
};

}  // namespace vexlo::gui
