#pragma once

#include <QMainWindow>

class QTreeView;

namespace vexlo::gui {

// The main window: the menu tree and, later, the property pane.
class frmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);

    QTreeView* treeView() const { return treeView_; }

private:
    QTreeView* treeView_;
};

}  // namespace vexlo::gui
