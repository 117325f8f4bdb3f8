#pragma once

#include <QUndoCommand>
#include <memory>

#include "core/menu/MenuDocument.h"
#include "gui/editor/commands/EditView.h"

namespace vexlo::gui {

// Import as one step: the imported menu and the document's own contents change places, the
// same way in redo and undo, so an import over unsaved edits can be taken back.
class ImportMenu : public QUndoCommand {
public:
    // `imported` holds the menu read from the other file.
    ImportMenu(const QString& name, MenuDocument& document, std::unique_ptr<MenuDocument> imported,
               EditView& view);

    void redo() override { swap(); }
    void undo() override { swap(); }

private:
    void swap();

    MenuDocument& document_;
    std::unique_ptr<MenuDocument> other_;  // what is not in the document now
    EditView& view_;
};

}  // namespace vexlo::gui
