#pragma once

#include <QUndoCommand>

#include "core/editor/ShortcutKeys.h"
#include "gui/editor/commands/EditView.h"

namespace vexlo::gui {

// Gives an entry a shortcut key, taking it from the entries that held it.
class ChangeShortcutKey : public QUndoCommand {
public:
    ChangeShortcutKey(const QString& name, DocumentContext& context, KeyChangePlan plan,
                      std::size_t slot, EditView& view);

    void redo() override;
    void undo() override;

private:
    DocumentContext& context_;
    KeyChangePlan plan_;
    std::size_t slot_;
    EditView& view_;
};

}  // namespace vexlo::gui
