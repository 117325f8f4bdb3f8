// The main window's side of the command chooser: opening it on the selected item and putting a
// picked command into that item.
#include <QApplication>
#include <QTreeView>

#include "core/commands/CommandListFiles.h"
#include "core/editor/InternalCommand.h"
#include "core/editor/ItemProperties.h"
#include "gui/app/frmMain.h"
#include "gui/commands/TotalcmdInc.h"
#include "gui/commands/frmChooseCommand.h"
#include "gui/editor/PropertyPane.h"
#include "gui/editor/commands/ChangeItem.h"

namespace vexlo::gui {

// Does nothing unless an item is selected and the tree's "editingEnabled" property is set; the
// chooser is built once, on the first call, so its two connections are made only once and later
// calls reuse the same dialog.
void frmMain::chooseInternalCommand() {
    if (selectedItem() == nullptr || !treeView_->property("editingEnabled").toBool()) {
        return;
    }
    CommandList& commands = workspace_.commands();
    bool listChanged = false;
    if (chooser_ == nullptr) {
        chooser_ = std::make_unique<frmChooseCommand>(
            commands, session_, [this] { beep(); }, this);
        connect(chooser_.get(), &frmChooseCommand::itemAdding, this, &frmMain::addInternalCommand);
        // When the chooser closes, the always-on-top state is applied again and the main window
        // takes the activation back.
        connect(chooser_.get(), &QDialog::finished, this, [this] {
            applyAlwaysOnTop();
            activateWindow();
        });
        listChanged = true;
    }
    // The chooser comes in front of an always-on-top window while it is shown.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    // Changing a window flag hides a shown Qt window, so it has to be shown again at once.
    show();
    // The command list is read only the first time it is needed, under a wait cursor; the last
    // argument passes on whether the mode is other than the extended commands.
    if (!commands.loaded) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const CommandListFiles files = LocateCommandListFiles(session_, true);
        LoadCommandList(session_, files, mode_.mode != ProgramMode::ExtendedCommands, commands);
        QApplication::restoreOverrideCursor();
        listChanged = true;
    }
    // The browser is told of a new list only after the dialog was made or the list was read, not
    // on every opening.
    if (listChanged) {
        chooser_->browser()->listLoaded();
    }
    // The commands the document already holds are marked again on each opening, because the table
    // may have changed since the last one.
    commands.checkExistedCommands(document_.table());
    chooser_->browser()->refreshView();
    chooser_->setWindowModality(Qt::ApplicationModal);
    chooser_->show();
    chooser_->raise();
    chooser_->activateWindow();
    chooser_->browser()->commandView()->setFocus();
}

// Runs on the chooser's itemAdding signal; nothing changes when no item is selected or the user
// declines to add a command the document already has.
void frmMain::addInternalCommand(const std::string& name, const std::string& description) {
    MenuNode* item = selectedItem();
    if (item == nullptr || !ConfirmDuplicateCommand(context(), document_.slotOf(*item), name)) {
        return;
    }
    const QString step = stepName(301).remove(':');
    // The macro joins the item change and the move to the next entry into one undo step;
    // fieldFocus_ leaves the focus in the field on undo and redo.
    undoStack_.beginMacro(step);
    undoStack_.push(new ChangeItem(
        step, context(), PlanInternalCommand(context(), *item, name, description), *fieldFocus_));
    advanceAfterCommand(*item);
    undoStack_.endMacro();
    pane_->command()->setFocus();
}

}  // namespace vexlo::gui
