// The main window's side of the search: Find opens the find window, Find Next (F3 and the
// window's button) selects the next hit as a click would.
#include <QTreeView>

#include "gui/app/MainActions.h"
#include "gui/app/frmMain.h"
#include "gui/editor/frmSearchFor.h"

namespace vexlo::gui {

void frmMain::connectSearchCommands() {
    connect(actions_->action("mnuSearchFind"), &QAction::triggered, this, &frmMain::showFind);
    connect(actions_->action("mnuSearchFindNext"), &QAction::triggered, this,
            &frmMain::findNextString);
    // Until there is a search text.
    actions_->setEnabled("mnuSearchFindNext", false);
}

void frmMain::showFind() {
    MenuSearch& search = workspace_.search();
    if (searchFor_ == nullptr) {
        searchFor_ = std::make_unique<frmSearchFor>(search, session_, this);
        connect(searchFor_.get(), &frmSearchFor::findNextRequested, this, &frmMain::findNextString);
        connect(searchFor_.get(), &frmSearchFor::searchTextPresent, this,
                [this](bool present) { actions_->setEnabled("mnuSearchFindNext", present); });
        // Cancel, Esc and the close button hide it.
        connect(searchFor_.get(), &QDialog::finished, this, [this] {
            activateWindow();
            treeView_->setFocus();
        });
        searchFor_->load();
    }
    // On top with the main window; changing the flag hides a shown window until show().
    if (searchFor_->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != alwaysOnTop_) {
        searchFor_->setWindowFlag(Qt::WindowStaysOnTopHint, alwaysOnTop_);
    }
    search.startPosition = 0;
    searchFor_->PreSelectText();
    searchFor_->show();
    searchFor_->raise();
    searchFor_->activateWindow();
}

void frmMain::findNextString() {
    if (MenuNode* hit = workspace_.search().FindNextString(context())) {
        showNode(hit);
    }
}

void frmMain::searchModeSetUp() {
    // The find window shows the history and options of the mode now set up.
    if (searchFor_ != nullptr) {
        searchFor_->load();
    } else {
        actions_->setEnabled("mnuSearchFindNext", false);
    }
}

}  // namespace vexlo::gui
