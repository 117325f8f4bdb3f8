/*
 * Redo and undo both call swap, which exchanges the document's contents with other_ and then has
 * the view redraw the whole replaced document.
 */
#include "gui/editor/commands/ImportMenu.h"

namespace vexlo::gui {

ImportMenu::ImportMenu(const QString& name, MenuDocument& document,
                       std::unique_ptr<MenuDocument> imported, EditView& view)
    : QUndoCommand(name), document_(document), other_(std::move(imported)), view_(view) {}

void ImportMenu::swap() {
    document_.swapContents(*other_);
    view_.showReplacedDocument();
}

}  // namespace vexlo::gui
