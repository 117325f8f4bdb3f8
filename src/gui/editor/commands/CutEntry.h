#pragma once

#include <QUndoCommand>
#include <memory>

#include "core/editor/EntryClipboard.h"
#include "gui/editor/commands/EditView.h"

namespace vexlo::gui {

// Cuts an entry: it leaves the tree at once and waits, with its records, for a paste that puts
// it back elsewhere; undo puts it back where it was.
class CutEntry : public QUndoCommand {
public:
    CutEntry(const QString& name, DocumentContext& context, CutPlan plan, EditView& view);

    void redo() override;
    void undo() override;
    // The cut node while it is out of the tree.
    std::shared_ptr<CutNode> cut() const { return plan_.cut; }

private:
    DocumentContext& context_;
    CutPlan plan_;
    EditView& view_;
};

}  // namespace vexlo::gui
