#pragma once

#include <QDialog>
#include <QTreeWidget>
#include <functional>
#include <string>

#include "core/menu/MenuDocument.h"

namespace vexlo::gui {

// Chooses the menu an entry moves into: a tree of the root and every submenu. Holding Ctrl
// while accepting asks to move only a submenu's contents.
class frmMoveTo : public QDialog {
    Q_OBJECT

public:
    frmMoveTo(const MenuDocument& document, const MenuNode& moving, const std::string& lastKey,
              std::function<std::string(int)> texts,
              std::function<QIcon(const std::string&)> images, QWidget* parent = nullptr);

    // The chosen menu's key; empty when none.
    std::string destinationKey() const;
    bool contentsOnly() const { return contentsOnly_; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addChildren(const MenuNode& node, QTreeWidgetItem& item,
                     const std::function<QIcon(const std::string&)>& images);

    QTreeWidget* tree_;
    bool contentsOnly_ = false;
};

}  // namespace vexlo::gui
