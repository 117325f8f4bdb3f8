#pragma once

#include <QUndoCommand>

#include "core/editor/EntryClipboard.h"
#include "gui/editor/commands/EditView.h"

namespace vexlo::gui {

// Pastes entries, or puts a cut entry back at a new place; undo takes them out again.
class PasteEntries : public QUndoCommand {
public:
    PasteEntries(const QString& name, DocumentContext& context, PastePlan plan, MenuNode& selected,
                 EditView& view);

    void redo() override;
    void undo() override;

private:
    DocumentContext& context_;
    PastePlan plan_;
    MenuNode* selected_;  // the node selected before the paste
    EditView& view_;
};

}  // namespace vexlo::gui
