#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <QStyledItemDelegate>
#include <functional>
#include <set>
#include <string>

#include "core/config/Settings.h"
#include "core/menu/MenuDocument.h"

namespace vexlo::gui {

// Shows a MenuDocument in a tree view without keeping a copy of it: every index points at a
// node of the document, and the document's "about to" / "done" notifications become the
// model's begin/end calls.
class MenuTreeModel : public QAbstractItemModel, private MenuDocumentObserver {
    Q_OBJECT

public:
    // The document and the settings must outlive the model. `imageFor` gives the picture of an
    // image key ("i1".."i8" or a file icon key).
    MenuTreeModel(MenuDocument& document, const Settings& settings,
                  std::function<QIcon(const std::string&)> imageFor, QObject* parent = nullptr);
    ~MenuTreeModel() override;

    // Shows the settings' colours, captions and pictures again (after the options changed);
    // without pictures the tree shows none.
    void showSettingsChanged(bool pictures);

    // The node whose look follows the selection (the selected node and its current menu).
    void setSelectedNode(const MenuNode* node);
    const MenuNode* selectedNode() const { return selected_; }

    // The results of the mnemonic check, kept apart from the document's own look: listed
    // entries show inverted colours, the one whose row is current the SelectedMnemonic
    // background. Taking them away leaves every other colour (broken links) as it was.
    // Makes `node` the current result; the one before keeps its inverted colours.
    void setSelectedMnemonic(const MenuNode& node);
    void removeMnemonicHighlights();
    bool isMnemonicHighlighted(const MenuNode& node) const;
    // True for the node of the current result (the view shows its colours even when selected).
    static constexpr int kSelectedMnemonicRole = Qt::UserRole + 1;

    QModelIndex indexOf(const MenuNode& node) const;
    MenuNode* nodeAt(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Renaming in place goes to the window, which makes it an undoable step.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Nodes are dragged with their key; nodes and local files may be dropped while
    // `dropsAllowed` says so. A drop itself is the window's business: dropMimeData does
    // nothing, so that the view removes no rows and a file manager deletes no files.
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    std::function<bool()> dropsAllowed;

    // Decides whether a node may be renamed and renames it.
    std::function<bool(const MenuNode&)> canRename;
    std::function<void(MenuNode&, const std::string&)> rename;

private:
    void aboutToReset() override;
    void reset() override;
    void aboutToInsert(const MenuNode& parent, std::size_t first, std::size_t last) override;
    void inserted(const MenuNode& parent, std::size_t first, std::size_t last) override;
    void aboutToRemove(const MenuNode& parent, std::size_t first, std::size_t last) override;
    void removed(const MenuNode& parent, std::size_t first, std::size_t last) override;
    void aboutToMove(const MenuNode& oldParent, std::size_t from, const MenuNode& newParent,
                     std::size_t to) override;
    void moved(const MenuNode& node) override;
    void nodeChanged(const MenuNode& node) override;

    // Repaints a node and, when it is a current menu, its look.
    void refresh(const MenuNode* node);

    MenuDocument& document_;
    const Settings& settings_;
    // While the document is replaced, the view sees an empty model: a read lets events run
    // (progress, questions), and the old nodes are gone before the new ones are complete.
    bool replacing_ = false;
    bool moving_ = false;  // a move the view was told about
    std::function<QIcon(const std::string&)> imageFor_;
    bool pictures_ = true;
    const MenuNode* selected_ = nullptr;
    // Highlights by node key: keys are never reused within a document, and a node that is
    // deleted and restored keeps its highlight.
    std::set<std::string> mnemonicKeys_;
    std::string selectedMnemonic_;
};

// Draws the tree's rows; the current result of the mnemonic check keeps its own background
// while it is the selected row.
class MenuTreeDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// A platform colour value (red + 256 green + 65536 blue, or a negative system colour) as a
// Qt colour; system colours come from the application's palette.
QColor ColorFromSetting(long value);

}  // namespace vexlo::gui
