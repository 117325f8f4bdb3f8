/*
 * Lets the user pick the menu an entry moves into. The dialog shows a tree of the document root
 * and its submenus only, never plain entries, and each item keeps its menu key under Qt::UserRole.
 * The item whose key equals lastKey is preselected. After exec the caller reads destinationKey()
 * and contentsOnly(). contentsOnly() is sampled from the Ctrl key when accept() runs, whether OK,
 * Enter or a double click got there.
 */
#include "gui/editor/frmMoveTo.h"
#include "gui/ui/WindowLanguage.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vexlo::gui {

frmMoveTo::frmMoveTo(const MenuDocument& document, const MenuNode& moving,
                     const std::string& lastKey, std::function<std::string(int)> texts,
                     std::function<QIcon(const std::string&)> images, QWidget* parent)
    : QDialog(parent), tree_(new QTreeWidget(this)) {
    const auto text = [&texts](int number) { return QString::fromStdString(texts(number)); };
    setObjectName(QStringLiteral("frmMoveTo"));
    SetStringNumber(this, 1251);
    // The heading is string 1252, then the moving entry's text, then string 1253. The same text
    // becomes the tree's accessible name.
    auto* heading = new QLabel(text(1252) + QString::fromStdString(moving.text) + text(1253), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    tree_->setObjectName(QStringLiteral("tvwMenus"));
    tree_->setAccessibleName(heading->text());
    tree_->setHeaderHidden(true);
    heading->setBuddy(tree_);

    const MenuNode& root = document.root();
    auto* top = new QTreeWidgetItem(tree_, {QString::fromStdString(root.text)});
    top->setData(0, Qt::UserRole, QString::fromStdString(root.key));
    // Without an images function every item gets an empty icon.
    top->setIcon(0, images ? images(kImageRoot) : QIcon());
    addChildren(root, *top, images);
    tree_->expandAll();
    QTreeWidgetItem* selected = top;
    // This walks the whole expanded tree. If several items carry lastKey, the last one in walk
    // order wins; if none does, the root stays selected.
    for (QTreeWidgetItemIterator it(tree_); *it != nullptr; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString().toStdString() == lastKey) {
            selected = *it;
        }
    }
    tree_->setCurrentItem(selected);
    tree_->scrollToItem(selected);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    SetStringNumber(buttons->button(QDialogButtonBox::Ok), 1008);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    SetStringNumber(buttons->button(QDialogButtonBox::Cancel), 1009);
    ApplyLanguage(*this, texts);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Accepted by OK, Enter (with Ctrl: the contents only) or a double click; a single click
    // only chooses, also where views activate items on one click.
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    // The filter lets Enter pressed inside the tree accept the dialog; see eventFilter.
    tree_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(tree_);
    layout->addWidget(buttons);
    resize(360, 420);
}

// Recurses depth first and skips children that are not submenus, so the tree follows the order of
// node.children.
void frmMoveTo::addChildren(const MenuNode& node, QTreeWidgetItem& item,
                            const std::function<QIcon(const std::string&)>& images) {
    for (const auto& child : node.children) {
        if (!child->isSubmenu()) {
            continue;
        }
        auto* sub = new QTreeWidgetItem(&item, {QString::fromStdString(child->text)});
        sub->setData(0, Qt::UserRole, QString::fromStdString(child->key));
        sub->setIcon(0, images ? images(kImageSubmenu) : QIcon());
        addChildren(*child, *sub, images);
    }
}

std::string frmMoveTo::destinationKey() const {
    const QTreeWidgetItem* item = tree_->currentItem();
    // With no current item the key is empty.
    return item == nullptr ? std::string() : item->data(0, Qt::UserRole).toString().toStdString();
}

bool frmMoveTo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tree_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main Return key and the keypad Enter accept. Returning true keeps the key from
        // reaching the tree.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmMoveTo::accept() {
    // The modifier state is read live rather than from an event, so Ctrl counts the same way for
    // OK, Enter and a double click.
    contentsOnly_ = (QApplication::keyboardModifiers() & Qt::ControlModifier) != 0;
    QDialog::accept();
}

}  // namespace vexlo::gui
