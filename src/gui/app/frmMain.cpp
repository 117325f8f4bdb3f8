#include "gui/app/frmMain.h"

#include <QTreeView>

namespace vexlo::gui {

frmMain::frmMain(QWidget* parent) : QMainWindow(parent), treeView_(new QTreeView(this)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Vexlo TC Start Menu Editor"));
    treeView_->setObjectName(QStringLiteral("TreeView1"));
    treeView_->setAccessibleName(QStringLiteral("Menu tree"));
    treeView_->setHeaderHidden(true);
    setCentralWidget(treeView_);
    resize(720, 540);
}

}  // namespace vexlo::gui
