#pragma once

#include <QUndoCommand>
#include <functional>
#include <memory>

#include "core/menu/MenuDocument.h"

namespace vexlo::gui {

// Import as one step: the imported menu and the document's own contents change places, the
// same way in redo and undo, so an import over unsaved edits can be taken back.
class ImportMenu : public QUndoCommand {
public:
    // `imported` holds the menu read from the other file; `shown` selects and shows the
    // document after each swap.
    ImportMenu(const QString& name, MenuDocument& document, std::unique_ptr<MenuDocument> imported,
               std::function<void()> shown);

    void redo() override { swap(); }
    void undo() override { swap(); }

private:
    void swap();

    MenuDocument& document_;
    std::unique_ptr<MenuDocument> other_;  // what is not in the document now
    std::function<void()> shown_;
};

}  // namespace vexlo::gui
