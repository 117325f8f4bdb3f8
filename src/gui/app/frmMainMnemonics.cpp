// The main window's mnemonic check: the warning after a rename, File > Check Mnemonics, its
// results window and the highlights it leaves in the tree.
#include <QTimer>
#include <QTreeView>

#include "core/Version.h"
#include "core/editor/Mnemonics.h"
#include "core/i18n/StringIds.h"
#include "gui/app/MainActions.h"
#include "gui/app/frmMain.h"
#include "gui/editor/MenuTreeModel.h"
#include "gui/editor/frmDuplicateMnemonics.h"
#include "gui/editor/frmMnemonicsOption.h"

namespace vexlo::gui {

// The tree gets its item delegate here, and File > Check Mnemonics is wired to checkMnemonics.
void frmMain::connectMnemonicCommands() {
    treeView_->setItemDelegate(new MenuTreeDelegate(treeView_));
    connect(actions_->action("mnuFileCheckMnemonics"), &QAction::triggered, this,
            &frmMain::checkMnemonics);
}

// Runs after a rename of the entry with this key. It stops when the key no longer resolves, in
// ExtendedCommands mode, or when CheckRenamedMnemonic reports no conflict. On a conflict it shows
// the warning, makes the node current and opens renaming again so another letter can be chosen.
void frmMain::checkRenamedMnemonic(const std::string& key) {
    MenuNode* node = document_.findNode(key);
    if (node == nullptr || mode_.mode == ProgramMode::ExtendedCommands) {
        return;
    }
    const RenamedMnemonicCheck check = CheckRenamedMnemonic(*node, session_.getString);
    if (!check.conflict) {
        return;
    }
    platform_.prompts().showMessage(kProgramName, check.message, PromptIcon::Warning);
    // Renaming acts on the current node, so the renamed node is shown first when another one is
    // current.
    if (currentNode_ != node) {
        showNode(node);
    }
    startRenaming();
}

// Does nothing in ExtendedCommands mode. The option dialog picks which check runs, and cancelling
// it leaves the tree and any earlier results as they were.
void frmMain::checkMnemonics() {
    if (mode_.mode == ProgramMode::ExtendedCommands) {
        return;
    }
    // The check gives up staying on top and does not take it back.
    if (alwaysOnTop_ && (windowFlags() & Qt::WindowStaysOnTopHint) != 0) {
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
        // Changing a window flag hides a shown window, so show() brings it back.
        show();
    }
    frmMnemonicsOption dialog(QString::fromLatin1(kProgramName), session_.getString, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // duplicates() picks grouped shared mnemonics; otherwise the flat list of entries lacking one
    // is built.
    if (dialog.duplicates()) {
        findDuplicateMnemonics();
    } else {
        findEntriesWithoutMnemonic();
    }
}

// Creates the results window on first use and keeps it in duplicateMnemonics_, so its two
// connections are made once. Picking a row shows that entry, and cancelling clears the window and
// the highlights.
frmDuplicateMnemonics& frmMain::duplicateMnemonicsWindow() {
    if (duplicateMnemonics_ == nullptr) {
        duplicateMnemonics_ = new frmDuplicateMnemonics(session_, this);
        connect(duplicateMnemonics_, &frmDuplicateMnemonics::rowSelected, this,
                &frmMain::showMnemonicRow);
        connect(duplicateMnemonics_, &frmDuplicateMnemonics::cancelled, this,
                &frmMain::removeHighLight);
    }
    return *duplicateMnemonics_;
}

// Empties the previous result first, so rows never pile up across checks. Every group is closed by
// a separator row: groups of 3 and 2 entries give 3 rows, a separator, 2 rows and a separator.
void frmMain::findDuplicateMnemonics() {
    removeHighLight();
    const std::vector<MnemonicGroup> groups = FindDuplicateMnemonics(document_);
    if (groups.empty()) {
        platform_.prompts().showMessage(kProgramName, text(str::kNoDuplicateMnemonics),
                                        PromptIcon::Information);
        return;
    }
    frmDuplicateMnemonics& results = duplicateMnemonicsWindow();
    for (const MnemonicGroup& group : groups) {
        for (const MenuNode* entry : group.entries) {
            results.addRow(entry->key, entry->text);
        }
        results.addSeparatorRow();
    }
    results.showResult(true);
    results.present();
}

// Same flow as the duplicate search, but the rows form one list with no separators, and showResult
// gets false.
void frmMain::findEntriesWithoutMnemonic() {
    removeHighLight();
    const std::vector<MenuNode*> found = FindEntriesWithoutMnemonic(document_);
    if (found.empty()) {
        platform_.prompts().showMessage(kProgramName, text(str::kAllHaveMnemonic),
                                        PromptIcon::Information);
        return;
    }
    frmDuplicateMnemonics& results = duplicateMnemonicsWindow();
    for (const MenuNode* entry : found) {
        results.addRow(entry->key, entry->text);
    }
    results.showResult(false);
    results.present();
}

// Used before each check and when the results window is cancelled. The window is hidden and
// emptied only if it exists, but the tree's highlights are dropped in every case.
void frmMain::removeHighLight() {
    if (duplicateMnemonics_ != nullptr) {
        duplicateMnemonics_->hide();
        duplicateMnemonics_->clear();
    }
    model_->removeMnemonicHighlights();
}

// The key is looked up again because the document may have changed since the rows were filled.
void frmMain::showMnemonicRow(const std::string& key) {
    MenuNode* node = document_.findNode(key);
    if (node == nullptr) {
        return;  // the entry was deleted since the check
    }
    model_->setSelectedMnemonic(*node);
    // As a click on the node: the fields show it and Rename acts on it.
    showNode(node);
}

}  // namespace vexlo::gui
