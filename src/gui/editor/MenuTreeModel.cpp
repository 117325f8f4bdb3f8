/*
 * Presents a MenuDocument as a one-column Qt tree. Each index stores a raw pointer to its node,
 * and the document's root is the only top-level row. The observer callbacks turn document changes
 * into begin/end model signals. Colours, pictures and bold come from NodeLookFor, with the
 * mnemonic-check highlights laid over them by node key. Renames go through callbacks and drops are
 * refused, so the document changes only through the owning window.
 */
#include "gui/editor/MenuTreeModel.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

#include <utility>

#include "core/menu/NodeLook.h"
#include "gui/editor/TreeDragData.h"

namespace vexlo::gui {

// Non-negative values are packed bytes: 0x0080FF gives red 255, green 128, blue 0. Negative values
// pick a palette colour by index.
QColor ColorFromSetting(long value) {
    if (value < 0) {
        // Adding 2147483648 turns the negative value into a small index: -2147483643 becomes 5,
        // the window background.
        const long index = value + 2147483648L;
        const QPalette palette = QApplication::palette();
        switch (index) {
            case 5:
                return palette.color(QPalette::Base);  // window background
            case 8:
                return palette.color(QPalette::Text);  // window text
            case 15:
                return palette.color(QPalette::Button);  // button face
            case 16:
                return palette.color(QPalette::Mid);  // button shadow
            case 13:
                return palette.color(QPalette::Highlight);
            case 14:
                return palette.color(QPalette::HighlightedText);
            case 18:
                return palette.color(QPalette::ButtonText);
            // Any index not listed falls back to the text colour.
            default:
                return palette.color(QPalette::Text);
        }
    }
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

MenuTreeModel::MenuTreeModel(MenuDocument& document, const Settings& settings,
                             std::function<QIcon(const std::string&)> imageFor, QObject* parent)
    : QAbstractItemModel(parent),
      document_(document),
      settings_(settings),
      imageFor_(std::move(imageFor)) {
    // Registers for the document's notifications, and the destructor unregisters, so the model
    // must be destroyed before the document.
    document_.addObserver(this);
}

MenuTreeModel::~MenuTreeModel() {
    document_.removeObserver(this);
}

MenuNode* MenuTreeModel::nodeAt(const QModelIndex& index) const {
    // Indexes made by this model carry their node in internalPointer; the invisible top level
    // gives null.
    return index.isValid() ? static_cast<MenuNode*>(index.internalPointer()) : nullptr;
}

void MenuTreeModel::showSettingsChanged(bool pictures) {
    pictures_ = pictures;
    // A layout change makes views fetch data again without invalidating any index, since no node
    // moved.
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

QModelIndex MenuTreeModel::indexOf(const MenuNode& node) const {
    if (node.parent == nullptr) {
        // The root is the only top-level row, so its row is always 0.
        return createIndex(0, 0, const_cast<MenuNode*>(&node));
    }
    // Any other node's row is its position among its parent's children.
    return createIndex(static_cast<int>(node.index()), 0, const_cast<MenuNode*>(&node));
}

QModelIndex MenuTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column != 0) {
        return {};
    }
    if (!parent.isValid()) {
        // While the document is being replaced there is no root row, which matches rowCount.
        return row == 0 && !replacing_ ? indexOf(document_.root()) : QModelIndex();
    }
    const MenuNode* node = nodeAt(parent);
    if (node == nullptr || static_cast<std::size_t>(row) >= node->children.size()) {
        return {};
    }
    // The child's own pointer goes into the index, so parent() can climb through node->parent.
    return createIndex(row, 0, node->children[static_cast<std::size_t>(row)].get());
}

QModelIndex MenuTreeModel::parent(const QModelIndex& child) const {
    const MenuNode* node = nodeAt(child);
    if (node == nullptr || node->parent == nullptr) {
        return {};
    }
    return indexOf(*node->parent);
}

int MenuTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) {
        return replacing_ ? 0 : 1;  // the root
    }
    if (parent.column() != 0) {
        return 0;
    }
    const MenuNode* node = nodeAt(parent);
    return node == nullptr ? 0 : static_cast<int>(node->children.size());
}

int MenuTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant MenuTreeModel::data(const QModelIndex& index, int role) const {
    const MenuNode* node = nodeAt(index);
    if (node == nullptr) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:  // renaming in place starts from the current text
        case Qt::AccessibleTextRole:
            return QString::fromStdString(node->text);
        case Qt::DecorationRole:
        case Qt::ForegroundRole:
        case Qt::BackgroundRole:
        case Qt::FontRole: {
            // The look is computed once for the four look roles; the mnemonic overlay below
            // changes only its foreground and background.
            NodeLook look = NodeLookFor(*node, selected_, settings_);
            if (role == Qt::DecorationRole) {
                // There is no picture when pictures are off or no image callback was given.
                return pictures_ && imageFor_ ? imageFor_(look.image) : QVariant();
            }
            // Inverted look: the background colour setting becomes the text colour, and the
            // background becomes the foreground colour setting, or SelectedMnemonic for the
            // current result.
            if (isMnemonicHighlighted(*node)) {
                look.foreground = settings_.integer(Setting::BackgroundColor);
                look.background = node->key == selectedMnemonic_
                                      ? settings_.integer(Setting::SelectedMnemonic)
                                      : settings_.integer(Setting::ForegroundColor);
            }
            if (role == Qt::ForegroundRole) {
                return ColorFromSetting(look.foreground);
            }
            if (role == Qt::BackgroundRole) {
                return ColorFromSetting(look.background);
            }
            // Only the bold of a current menu: everything else is the view's font.
            if (!look.bold) {
                return {};
            }
            QFont font;
            font.setBold(true);
            return font;
        }
        case kSelectedMnemonicRole:
            // True only for the current result, and only while its key is still in the highlight
            // set.
            return !selectedMnemonic_.empty() && node->key == selectedMnemonic_ &&
                   isMnemonicHighlighted(*node);
        default:
            return {};
    }
}

Qt::ItemFlags MenuTreeModel::flags(const QModelIndex& index) const {
    const MenuNode* node = nodeAt(index);
    if (node == nullptr) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    // Editing in place needs both a canRename callback and that callback's consent for this node.
    if (canRename && canRename(*node)) {
        flags |= Qt::ItemIsEditable;
    }
    // Every node takes drops, but the root cannot be dragged.
    if (!node->isRoot()) {
        flags |= Qt::ItemIsDragEnabled;
    }
    return flags;
}

Qt::DropActions MenuTreeModel::supportedDropActions() const {
    return Qt::MoveAction | Qt::CopyAction | Qt::LinkAction;
}

QStringList MenuTreeModel::mimeTypes() const {
    return {QLatin1String(kNodeDragFormat), QStringLiteral("text/uri-list")};
}

QMimeData* MenuTreeModel::mimeData(const QModelIndexList& indexes) const {
    const MenuNode* node = indexes.isEmpty() ? nullptr : nodeAt(indexes.first());
    // Only the first selected index is dragged; with no node there is no data.
    return node == nullptr ? nullptr : NodeDragData(document_, *node);
}

bool MenuTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                                    const QModelIndex&) const {
    // An unset dropsAllowed allows drops. The data must be a node of this document or at least one
    // local file.
    return (!dropsAllowed || dropsAllowed()) &&
           (DraggedNode(data, document_) != nullptr || !DroppedLocalFiles(data).isEmpty());
}

bool MenuTreeModel::dropMimeData(const QMimeData*, Qt::DropAction, int, int, const QModelIndex&) {
    // The window carries out drops as undoable steps; the view must remove nothing.
    return false;
}

bool MenuTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    MenuNode* node = nodeAt(index);
    if (node == nullptr || role != Qt::EditRole || !rename) {
        return false;
    }
    // The callback carries out the rename; true only means the new text was handed over.
    rename(*node, value.toString().toStdString());
    return true;
}

void MenuTreeModel::setSelectedNode(const MenuNode* node) {
    const MenuNode* before = selected_;
    selected_ = node;
    // The old and new selected nodes and their current menus are repainted, because their look
    // depends on selected_. Null pointers are skipped by refresh.
    refresh(before);
    refresh(CurrentMenuOf(before));
    refresh(node);
    refresh(CurrentMenuOf(node));
}

void MenuTreeModel::setSelectedMnemonic(const MenuNode& node) {
    // The previous result is looked up again by key; when no node has that key, refresh does
    // nothing. It stays in mnemonicKeys_ and loses only the selected colour.
    const std::string before = std::exchange(selectedMnemonic_, node.key);
    if (!before.empty() && before != node.key) {
        refresh(document_.findNode(before));
    }
    // Inserting a key that is already listed changes nothing, because the set holds each key once.
    mnemonicKeys_.insert(node.key);
    refresh(&node);
}

void MenuTreeModel::removeMnemonicHighlights() {
    if (mnemonicKeys_.empty()) {
        return;
    }
    std::vector<const MenuNode*> shown;
    // The nodes are collected before the keys are cleared and repainted after, so data() already
    // sees them without highlight.
    document_.forEachNode([&](MenuNode& node) {
        if (mnemonicKeys_.contains(node.key)) {
            shown.push_back(&node);
        }
    });
    mnemonicKeys_.clear();
    selectedMnemonic_.clear();
    for (const MenuNode* node : shown) {
        refresh(node);
    }
}

bool MenuTreeModel::isMnemonicHighlighted(const MenuNode& node) const {
    // Items and submenus only: the root and separators are never listed.
    return !mnemonicKeys_.empty() && (node.isItem() || node.isSubmenu()) &&
           mnemonicKeys_.contains(node.key);
}

void MenuTreeDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(MenuTreeModel::kSelectedMnemonicRole).toBool()) {
        // Without the selected state, the style does not paint the selection colour over the
        // result's own background.
        option->state &= ~QStyle::State_Selected;
    }
}

void MenuTreeModel::refresh(const MenuNode* node) {
    if (node != nullptr) {
        const QModelIndex at = indexOf(*node);
        // Only the node's own row is repainted.
        emit dataChanged(at, at);
    }
}

void MenuTreeModel::aboutToReset() {
    // The view lets go of every index at once, before any node is destroyed.
    beginResetModel();
    // The selected node belongs to the old contents and would dangle.
    selected_ = nullptr;
    // From here until reset() the model has no rows, so the view asks for no node while the old
    // nodes are destroyed and new ones are built.
    replacing_ = true;
    endResetModel();
}

void MenuTreeModel::reset() {
    beginResetModel();
    replacing_ = false;
    endResetModel();
}

void MenuTreeModel::aboutToInsert(const MenuNode& parent, std::size_t first, std::size_t last) {
    // first and last are inclusive, as beginInsertRows expects.
    beginInsertRows(indexOf(parent), static_cast<int>(first), static_cast<int>(last));
}

void MenuTreeModel::inserted(const MenuNode&, std::size_t, std::size_t) {
    endInsertRows();
}

void MenuTreeModel::aboutToRemove(const MenuNode& parent, std::size_t first, std::size_t last) {
    // A removed selection is forgotten; the caller selects another node.
    for (std::size_t row = first; row <= last; ++row) {
        // Walks from the selection up through its ancestors, so removing row 2 also clears
        // selected_ when a grandchild of that row is selected.
        for (const MenuNode* node = selected_; node != nullptr; node = node->parent) {
            if (node == parent.children[row].get()) {
                selected_ = nullptr;
                break;
            }
        }
    }
    beginRemoveRows(indexOf(parent), static_cast<int>(first), static_cast<int>(last));
}

void MenuTreeModel::removed(const MenuNode&, std::size_t, std::size_t) {
    endRemoveRows();
}

void MenuTreeModel::aboutToMove(const MenuNode& oldParent, std::size_t from,
                                const MenuNode& newParent, std::size_t to) {
    // The row before which the node goes, counted while it is still in its old place.
    const std::size_t before = &oldParent == &newParent && to > from ? to + 1 : to;
    // Qt returns false for a move that changes nothing, such as from 2 to 2 (before is 2). In that
    // case moved() must not call endMoveRows.
    moving_ = beginMoveRows(indexOf(oldParent), static_cast<int>(from), static_cast<int>(from),
                            indexOf(newParent), static_cast<int>(before));
}

void MenuTreeModel::moved(const MenuNode&) {
    // endMoveRows only pairs with a beginMoveRows that succeeded.
    if (moving_) {
        endMoveRows();
        moving_ = false;
    }
}

void MenuTreeModel::nodeChanged(const MenuNode& node) {
    // A change of text or look repaints only that row.
    refresh(&node);
}

}  // namespace vexlo::gui
