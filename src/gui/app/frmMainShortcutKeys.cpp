// The main window's shortcut-key box: a key chosen for the selected Start-menu entry.
#include <QComboBox>

#include "core/editor/ShortcutKeys.h"
#include "gui/app/MainActions.h"
#include "gui/app/frmMain.h"
#include "gui/editor/PropertyPane.h"
#include "gui/editor/commands/ChangeShortcutKey.h"

namespace vexlo::gui {

void frmMain::connectShortcutKeys() {
    connect(pane_, &PropertyPane::shortcutKeyChosen, this, &frmMain::chooseShortcutKey);
    connect(&undoStack_, &QUndoStack::indexChanged, this, [this] { showUsedShortcutKeys(); });
    // A key shown but not taken yet is something to save: Save takes it first.
    connect(pane_, &PropertyPane::shortcutKeyStepped, this,
            [this] { actions_->setEnabled("mnuFileSave", true); });
}

void frmMain::showUsedShortcutKeys() {
    const auto used = UsedShortcutKeys(document_.table());
    pane_->setUsedShortcutKeys(std::vector<bool>(used.begin(), used.end()));
}

void frmMain::takeShownShortcutKey() {
    if (pane_->isEnabled() && mode_.mode == ProgramMode::StartMenu) {
        chooseShortcutKey(pane_->shownShortcutKey());
    }
}

void frmMain::chooseShortcutKey(int number) {
    if (currentNode_ == nullptr || !currentNode_->isItem() || !document_.hasRecord(*currentNode_) ||
        mode_.mode != ProgramMode::StartMenu) {
        return;
    }
    MenuNode& item = selectedNode();
    const std::size_t slot = document_.slotOf(item);
    if (ShortcutKeyOf(document_.table()[slot]) == number) {
        return;
    }
    KeyChangePlan plan = PlanShortcutKey(context(), item, number);
    if (plan.empty()) {
        // The user kept the key where it was.
        pane_->showShortcutKey(ShortcutKeyOf(document_.table()[slot]));
        return;
    }
    undoStack_.push(new ChangeShortcutKey(stepName(305).remove(':'), context(), std::move(plan),
                                          slot, *fieldFocus_));
    showUsedShortcutKeys();
}

}  // namespace vexlo::gui
