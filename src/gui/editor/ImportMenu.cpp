/*
 * Makes an import undoable by swapping the document's contents with a held menu, then calling the
 * shown callback if one was given.
 */
#include "gui/editor/ImportMenu.h"

namespace vexlo::gui {

ImportMenu::ImportMenu(const QString& name, MenuDocument& document,
                       std::unique_ptr<MenuDocument> imported, std::function<void()> shown)
    : QUndoCommand(name),
      document_(document),
      other_(std::move(imported)),
      shown_(std::move(shown)) {}

void ImportMenu::swap() {
    // The first redo puts the imported menu in the document and the old contents in other_.
    document_.swapContents(*other_);
    if (shown_) {
        shown_();
    }
}

}  // namespace vexlo::gui
