#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include "core/menu/MenuNode.h"
#include "gui/app/MainActions.h"
#include "gui/app/frmMain.h"
#include "gui/editor/PropertyPane.h"
#include "gui/ui/Pictures.h"

namespace vexlo::gui {

void frmMain::connectRunningTc() {
    connect(actions_->action("mnuEditOpenInTC"), &QAction::triggered, this, &frmMain::openInTc);
    // A double click, never `activated`: some desktops activate on one click.
    connect(treeView_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) {
            openInTc();
        }
    });

    QAction* saveRestart = actions_->action("mnuFileSavenRestartTC");
    connect(saveRestart, &QAction::triggered, this, &frmMain::saveAndRestart);
    // The drop-down of the Save button holds "sr", which follows the menu entry.
    auto* saveMenu = new QMenu(this);
    saveMenu->setObjectName(QStringLiteral("Toolbar1_b_menu"));
    saveMenu->setAccessibleName(QStringLiteral("Save"));
    QAction* sr = saveMenu->addAction(ToolbarPicture("sr"), saveRestart->text());
    sr->setObjectName(QStringLiteral("sr"));
    const auto follow = [saveRestart, sr] {
        sr->setText(saveRestart->text());
        sr->setEnabled(saveRestart->isEnabled());
    };
    follow();
    connect(saveRestart, &QAction::changed, sr, follow);
    connect(sr, &QAction::triggered, this, &frmMain::saveAndRestart);
    if (QToolButton* button = toolbarButton("b")) {
        button->setMenu(saveMenu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    // Looked at when shown; afterwards Ctrl+Q stays live and checks again itself.
    for (QMenu* menu : {actions_->menu("mnuFile"), saveMenu}) {
        connect(menu, &QMenu::aboutToShow, this, [this] { offerSaveAndRestart(); });
        connect(menu, &QMenu::aboutToHide, this,
                [this] { actions_->setEnabled("mnuFileSavenRestartTC", document_.changed()); });
    }
}

bool frmMain::offerSaveAndRestart() {
    const bool offered = document_.changed() && !platform_.tc().running().empty();
    actions_->setEnabled("mnuFileSavenRestartTC", offered);
    return offered;
}

void frmMain::saveAndRestart() {
    // Checked again, but the entry stays live: Total Commander may run at the next press.
    if (!document_.changed() || platform_.tc().running().empty()) {
        beep();
        return;
    }
    takeShownShortcutKey();
    // The stored AlwaysRestartTC stays as it is: the restart holds for this save only.
    guarded([&] { static_cast<void>(workspace_.save(true, true)); });
    updateTitle();
}

void frmMain::openInTc() {
    MenuNode* item = selectedItem();
    if (item == nullptr || !pane_->command()->isEnabled()) {
        return;
    }
    const OpenInTcItem fields{pane_->field(ItemField::Cmd)->text().toStdString(),
                              pane_->field(ItemField::Path)->text().toStdString(),
                              item->image == kImageCommand};
    guarded([&] { static_cast<void>(workspace_.openInTc(fields)); });
}

}  // namespace vexlo::gui
