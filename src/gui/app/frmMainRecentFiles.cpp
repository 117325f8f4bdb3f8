/*
 * Keeps the recent-files list in two places, the File menu's submenu and the Open button's
 * drop-down, which share one set of actions. setUpRecentFiles must run after the actions exist: it
 * makes the shared separator and Clear List actions and registers showRecentFiles as the list's
 * change listener. showRecentFiles makes the entry actions again only when their count differs
 * from the list's maximum, then refreshes each entry's caption, data and visibility. Each entry
 * opens its 1-based position through openRecentFile.
 */
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "core/i18n/StringIds.h"
#include "gui/app/MainActions.h"
#include "gui/app/frmMain.h"
#include "gui/ui/WindowLanguage.h"

namespace vexlo::gui {

void frmMain::setUpRecentFiles() {
    // The File menu's submenu and the Open button's drop-down hold the same actions, so
    // that they always agree.
    recentDropDown_ = new QMenu(this);
    recentDropDown_->setObjectName(QStringLiteral("Toolbar1_a_menu"));
    for (QMenu* menu : {actions_->action("mnuFileRecentGroup")->menu(), recentDropDown_}) {
        SetStringNumber(menu, str::kRecentFiles);
    }
    recentSeparator_ = new QAction(this);
    recentSeparator_->setSeparator(true);
    recentClear_ = new QAction(this);
    recentClear_->setObjectName(QStringLiteral("mnuFileRecentFilesClear"));
    SetStringNumber(recentClear_, str::kClearList);
    connect(recentClear_, &QAction::triggered, this, &frmMain::clearRecentFiles);
    workspace_.recentFiles().setChangeListener([this] { showRecentFiles(); });
}

void frmMain::showRecentFiles() {
    const cRecentFiles& recent = workspace_.recentFiles();
    QAction* none = actions_->action("mnuFileRecentFiles");
    QMenu* fileMenu = actions_->action("mnuFileRecentGroup")->menu();
    // The list's length changes at a mode set-up only, never while an entry runs.
    if (recentEntries_.size() != recent.Max()) {
        for (QAction* entry : recentEntries_) {
            entry->deleteLater();
        }
        recentEntries_.clear();
        for (std::size_t position = 1; position <= recent.Max(); ++position) {
            auto* entry = new QAction(this);
            entry->setObjectName(QStringLiteral("mnuFileRecentFiles%1").arg(position));
            connect(entry, &QAction::triggered, this,
                    [this, position] { openRecentFile(position); });
            recentEntries_.push_back(entry);
        }
        for (QMenu* menu : {fileMenu, recentDropDown_}) {
            for (QAction* action : menu->actions()) {
                menu->removeAction(action);
            }
            menu->addAction(none);
            for (QAction* entry : recentEntries_) {
                menu->addAction(entry);
            }
            menu->addAction(recentSeparator_);
            menu->addAction(recentClear_);
        }
    }
    const std::string separator = session_.settings().text(Setting::RecentFilesSeparator);
    // Empty slots are hidden and disabled. With Max 4 and two files, entries 3 and 4 vanish, and
    // "none" shows only when no file is listed.
    for (std::size_t position = 1; position <= recentEntries_.size(); ++position) {
        QAction* entry = recentEntries_[position - 1];
        const std::string file = recent.ListItems(position);
        entry->setText(file.empty() ? QString()
                                    : QString::fromStdString(recent.Caption(position, separator)));
        entry->setData(QString::fromStdString(file));
        entry->setStatusTip(QString::fromStdString(file));
        entry->setVisible(!file.empty());
        entry->setEnabled(!file.empty());
    }
    none->setVisible(recent.files().empty());
    recentClear_->setEnabled(!recent.files().empty());
    // Checked each time: the button is made again when the toolbar is.
    if (QToolButton* button = toolbarButton("a");
        button != nullptr && button->menu() != recentDropDown_) {
        button->setMenu(recentDropDown_);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

// position is 1-based, as bound to each entry in showRecentFiles.
void frmMain::openRecentFile(std::size_t position) {
    openDocument([this, position] { return workspace_.openRecentFile(position); });
}

void frmMain::clearRecentFiles() {
    guarded([this] { static_cast<void>(workspace_.clearRecentFiles()); });
}

}  // namespace vexlo::gui
