#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/menu/MenuItemTable.h"
#include "core/menu/MenuNode.h"

namespace vexlo {

// Follows the changes of a document, in "about to" / "done" pairs, so a view can keep up.
class MenuDocumentObserver {
public:
    virtual ~MenuDocumentObserver() = default;
    // The whole tree is replaced (a read, a clear, or a batch of changes).
    virtual void aboutToReset() {}
    virtual void reset() {}
    // Children first..last of `parent` are inserted or removed.
    virtual void aboutToInsert(const MenuNode& /*parent*/, std::size_t /*first*/,
                               std::size_t /*last*/) {}
    virtual void inserted(const MenuNode& /*parent*/, std::size_t /*first*/, std::size_t /*last*/) {
    }
    virtual void aboutToRemove(const MenuNode& /*parent*/, std::size_t /*first*/,
                               std::size_t /*last*/) {}
    virtual void removed(const MenuNode& /*parent*/, std::size_t /*first*/, std::size_t /*last*/) {}
    // Child `from` of `oldParent` becomes child `to` of `newParent` (`to` counted after the
    // node left its place).
    virtual void aboutToMove(const MenuNode& /*oldParent*/, std::size_t /*from*/,
                             const MenuNode& /*newParent*/, std::size_t /*to*/) {}
    virtual void moved(const MenuNode& /*node*/) {}
    // A node's text, image or other look changed.
    virtual void nodeChanged(const MenuNode& /*node*/) {}
    virtual void changedFlagChanged(bool /*changed*/) {}
    // The files now hold the document as it is (a save succeeded).
    virtual void saved() {}
};

// What a new node is.
struct NodeShape {
    std::string key;
    std::string text;
    std::string tag;
    std::string image;
    std::string selectedImage;
};

// The lines of a menu section that the entries below `node` take: a submenu two (its start
// and its end), every other entry one.
long LinesBelow(const MenuNode& node);

// The document being edited: the menu tree and the item table, which always change together,
// with the per-document counters and the changed flag.
class MenuDocument {
public:
    MenuDocument();
    MenuDocument(const MenuDocument&) = delete;
    MenuDocument& operator=(const MenuDocument&) = delete;

    MenuNode& root() { return *root_; }
    const MenuNode& root() const { return *root_; }
    MenuItemTable& table() { return table_; }
    const MenuItemTable& table() const { return table_; }

    // Removes every node and record and adds the root (key "i1", the caption as text, image
    // "i1", tag "t4", expanded) in slot 0. The node-key counter is not touched.
    void clear(const std::string& rootCaption);

    // Adds a node as child `index` of `parent` (at the end when index is beyond the last).
    MenuNode& insertNode(MenuNode& parent, std::size_t index, NodeShape shape);
    MenuNode& appendNode(MenuNode& parent, NodeShape shape) {
        return insertNode(parent, parent.children.size(), std::move(shape));
    }
    // Takes a node (with everything below it) out of the tree and gives it to the caller.
    std::unique_ptr<MenuNode> takeNode(MenuNode& node);
    // Puts a node taken before back as child `index` of `parent`.
    MenuNode& putNode(MenuNode& parent, std::size_t index, std::unique_ptr<MenuNode> node);
    // Moves a node with everything below it to child `index` of `newParent` (counted after
    // the node left its place; at the end when beyond the last).
    void moveNode(MenuNode& node, MenuNode& newParent, std::size_t index);
    // Puts the children of `parent` into `order` (the same nodes, another order), as a reset.
    void reorderChildren(MenuNode& parent, const std::vector<MenuNode*>& order);
    // A node's text, pictures and expanded state.
    void setNodeLook(MenuNode& node, std::string text, std::string image, bool expanded);
    // Tells observers that a node's look or text changed.
    void nodeChanged(MenuNode& node);

    // A new record for a node that is not in the tree yet; its key is empty until
    // setNodeKey gives it one.
    std::size_t addRecord(const std::string& title) { return table_.AddItemRecord("", title); }
    void setNodeKey(std::size_t slot, const std::string& key) { table_.setNodeKey(slot, key); }
    // A record's fields other than its key.
    void setRecord(std::size_t slot, const MenuItemRecord& record);
    void setField(std::size_t slot, std::string MenuItemRecord::*which, std::string value) {
        table_.record(slot).*which = std::move(value);
    }

    // Many changes at once (a read): observers see one reset instead of each change.
    void beginReset();
    void endReset();
    // Ends a reset that an operation left open when it failed by an exception, so that
    // observers see the document as it is now.
    void closeOpenReset();

    // Exchanges the tree, the item table and the per-document counters with another document
    // (Import and its undo), as one reset. The changed flag stays.
    void swapContents(MenuDocument& other);

    // The node with a key (ignoring case), or null.
    MenuNode* findNode(const std::string& key);
    // The record of a node (slot lastUsed + 1 means none: check with hasRecord).
    std::size_t slotOf(const MenuNode& node) const { return table_.FindItemSlot(node.key); }
    bool hasRecord(const MenuNode& node) const {
        return static_cast<long>(slotOf(node)) <= table_.lastUsed();
    }
    MenuItemRecord& recordOf(const MenuNode& node) { return table_.record(slotOf(node)); }

    // Visits every node below the root in display order (depth first).
    void forEachNode(const std::function<void(MenuNode&)>& visit);
    // All nodes counted for the item limit: the root 1, a submenu 2, every other node 1.
    long countForLimit() const;

    // The node-key counter: the next number for a "k" key.
    long nodeKeyCounter = 0;
    long nextNodeNumber() { return ++nodeKeyCounter; }
    // Entries found by the last successful limit check; numbering of new menus and submenus.
    long storedEntries = 0;
    long newMenuCounter = 0;
    long newSubmenuCounter = 0;
    // Resets the per-document counters (before a document is read).
    void resetCounters();
    // A new node key ("k" and the next number).
    std::string reserveNodeKey() { return "k" + std::to_string(nextNodeNumber()); }

    // Whether there is something to save. The editing operations leave it alone: the window
    // sets it from its history, the command-line tool after its edits.
    bool changed() const { return changed_; }
    void SetDocumentChanged(bool changed);
    // Tells observers that a save wrote the document (the flag stays as it is).
    void announceSaved();

    void addObserver(MenuDocumentObserver* observer) { observers_.push_back(observer); }
    void removeObserver(MenuDocumentObserver* observer);

private:
    template <typename Call>
    void notify(Call call) {
        if (resetDepth_ == 0) {
            for (MenuDocumentObserver* observer : observers_) {
                call(*observer);
            }
        }
    }

    std::unique_ptr<MenuNode> root_;
    MenuItemTable table_;
    bool changed_ = false;
    int resetDepth_ = 0;
    std::vector<MenuDocumentObserver*> observers_;
};

}  // namespace vexlo
