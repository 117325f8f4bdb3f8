/*
 * Keeps the menu tree, in which each node owns its children through unique_ptr and points back to
 * its parent, next to the item table. Single edits (insert, take, put, move) tell observers before
 * and after the change; bulk changes open nested resets, during which notify stays silent, so
 * observers see one aboutToReset/reset pair. Lookups and the limit count walk the tree depth first
 * from the root, the root itself handled apart.
 */
#include "core/menu/MenuDocument.h"

#include <utility>

#include <algorithm>

#include "core/text/CaseFold.h"

namespace vexlo {

bool MenuNode::isRoot() const {
    // Tags are compared ignoring case, so "T2" reads as an item too.
    return EqualsIgnoreCase(tag, kTagRoot);
}
bool MenuNode::isSubmenu() const {
    return EqualsIgnoreCase(tag, kTagSubmenu);
}
bool MenuNode::isSeparator() const {
    return EqualsIgnoreCase(tag, kTagSeparator);
}
bool MenuNode::isItem() const {
    return EqualsIgnoreCase(tag, kTagItem);
}

// Linear search of the parent's children; both the root and a node not found among them give 0,
// the same as a first child.
std::size_t MenuNode::index() const {
    if (parent == nullptr) {
        return 0;
    }
    const auto& siblings = parent->children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

MenuNode* MenuNode::nextSibling() const {
    if (parent == nullptr) {
        return nullptr;
    }
    const std::size_t next = index() + 1;
    return next < parent->children.size() ? parent->children[next].get() : nullptr;
}

MenuNode* MenuNode::previousSibling() const {
    if (parent == nullptr) {
        return nullptr;
    }
    const std::size_t at = index();
    return at > 0 ? parent->children[at - 1].get() : nullptr;
}

MenuDocument::MenuDocument() {
    // Clearing at construction means root_ is never null afterwards.
    clear(std::string());
}

void MenuDocument::clear(const std::string& rootCaption) {
    // Done as a reset so views drop the old tree at once; the root's record takes slot 0 of the
    // emptied table.
    beginReset();
    root_ = std::make_unique<MenuNode>();
    root_->key = kRootKey;
    root_->text = rootCaption;
    root_->tag = kTagRoot;
    root_->image = kImageRoot;
    root_->expanded = true;
    table_.clear();
    table_.AddItemRecord(kRootKey, rootCaption);
    endReset();
}

MenuNode& MenuDocument::insertNode(MenuNode& parent, std::size_t index, NodeShape shape) {
    auto node = std::make_unique<MenuNode>();
    node->key = std::move(shape.key);
    node->text = std::move(shape.text);
    node->tag = std::move(shape.tag);
    node->image = std::move(shape.image);
    node->selectedImage = std::move(shape.selectedImage);
    return putNode(parent, index, std::move(node));
}

MenuNode& MenuDocument::putNode(MenuNode& parent, std::size_t index,
                                std::unique_ptr<MenuNode> node) {
    // An index past the end appends: index 9 with 3 children becomes 3, and observers are told
    // first = last = 3.
    index = std::min(index, parent.children.size());
    notify([&](MenuDocumentObserver& o) { o.aboutToInsert(parent, index, index); });
    node->parent = &parent;
    // The reference is taken before the unique_ptr is moved into the vector.
    MenuNode& added = *node;
    parent.children.insert(parent.children.begin() + static_cast<std::ptrdiff_t>(index),
                           std::move(node));
    notify([&](MenuDocumentObserver& o) { o.inserted(parent, index, index); });
    return added;
}

std::unique_ptr<MenuNode> MenuDocument::takeNode(MenuNode& node) {
    MenuNode* parent = node.parent;
    if (parent == nullptr) {
        return nullptr;  // the root stays
    }
    // Observers are told before the child leaves the vector, while their index still names it.
    const std::size_t index = node.index();
    notify([&](MenuDocumentObserver& o) { o.aboutToRemove(*parent, index, index); });
    std::unique_ptr<MenuNode> taken = std::move(parent->children[index]);
    parent->children.erase(parent->children.begin() + static_cast<std::ptrdiff_t>(index));
    taken->parent = nullptr;
    notify([&](MenuDocumentObserver& o) { o.removed(*parent, index, index); });
    return taken;
}

void MenuDocument::moveNode(MenuNode& node, MenuNode& newParent, std::size_t index) {
    MenuNode* oldParent = node.parent;
    if (oldParent == nullptr) {
        return;  // the root stays
    }
    const std::size_t from = node.index();
    // Moving within the same parent, the node leaves before it is inserted, so the highest place
    // is size - 1: with 4 children, moving child 1 to index 9 gives min(9, 3) = 3, the last place.
    index = std::min(index, newParent.children.size() - (oldParent == &newParent ? 1 : 0));
    notify([&](MenuDocumentObserver& o) { o.aboutToMove(*oldParent, from, newParent, index); });
    std::unique_ptr<MenuNode> taken = std::move(oldParent->children[from]);
    oldParent->children.erase(oldParent->children.begin() + static_cast<std::ptrdiff_t>(from));
    taken->parent = &newParent;
    newParent.children.insert(newParent.children.begin() + static_cast<std::ptrdiff_t>(index),
                              std::move(taken));
    // The node itself was not copied, only its owning pointer moved, so the reference still names
    // it.
    notify([&](MenuDocumentObserver& o) { o.moved(node); });
}

void MenuDocument::reorderChildren(MenuNode& parent, const std::vector<MenuNode*>& order) {
    beginReset();
    std::vector<std::unique_ptr<MenuNode>> reordered;
    reordered.reserve(parent.children.size());
    // Each match leaves a null entry in parent.children; pointers that are not children, or named
    // twice, find no non-null match and are skipped.
    for (MenuNode* wanted : order) {
        for (auto& child : parent.children) {
            if (child.get() == wanted) {
                reordered.push_back(std::move(child));
                break;
            }
        }
    }
    // Anything not named keeps its relative order at the end.
    for (auto& child : parent.children) {
        if (child) {
            reordered.push_back(std::move(child));
        }
    }
    parent.children = std::move(reordered);
    endReset();
}

void MenuDocument::setNodeLook(MenuNode& node, std::string text, std::string image, bool expanded) {
    node.text = std::move(text);
    node.image = std::move(image);
    node.expanded = expanded;
    nodeChanged(node);
}

void MenuDocument::setRecord(std::size_t slot, const MenuItemRecord& record) {
    MenuItemRecord& target = table_.record(slot);
    // The slot keeps its key, so the table's key index stays right.
    const std::string key = target.NodeKey;
    target = record;
    target.NodeKey = key;
}

void MenuDocument::nodeChanged(MenuNode& node) {
    notify([&](MenuDocumentObserver& o) { o.nodeChanged(node); });
}

void MenuDocument::beginReset() {
    // Resets nest: only the outermost begin and end reach observers, so a reset inside another is
    // silent.
    if (resetDepth_++ == 0) {
        for (MenuDocumentObserver* observer : observers_) {
            observer->aboutToReset();
        }
    }
}

void MenuDocument::endReset() {
    if (--resetDepth_ == 0) {
        for (MenuDocumentObserver* observer : observers_) {
            observer->reset();
        }
    }
}

void MenuDocument::closeOpenReset() {
    if (resetDepth_ > 0) {
        // Dropping the depth to 1 lets one endReset close every open level and send the single
        // reset.
        resetDepth_ = 1;
        endReset();
    }
}

void MenuDocument::swapContents(MenuDocument& other) {
    beginReset();
    // Both documents are in a reset, so views of either one redraw after the exchange.
    other.beginReset();
    std::swap(root_, other.root_);
    std::swap(table_, other.table_);
    std::swap(nodeKeyCounter, other.nodeKeyCounter);
    std::swap(storedEntries, other.storedEntries);
    std::swap(newMenuCounter, other.newMenuCounter);
    std::swap(newSubmenuCounter, other.newSubmenuCounter);
    other.endReset();
    endReset();
}

MenuNode* MenuDocument::findNode(const std::string& key) {
    // forEachNode never visits the root, so the root is checked first.
    if (EqualsIgnoreCase(root_->key, key)) {
        return root_.get();
    }
    MenuNode* found = nullptr;
    forEachNode([&](MenuNode& node) {
        // The first match in display order wins, although the walk still covers the whole tree.
        if (found == nullptr && EqualsIgnoreCase(node.key, key)) {
            found = &node;
        }
    });
    return found;
}

namespace {

void Visit(MenuNode& node, const std::function<void(MenuNode&)>& visit) {
    for (const auto& child : node.children) {
        visit(*child);
        Visit(*child, visit);
    }
}

}  // namespace

long LinesBelow(const MenuNode& node) {
    long count = 0;
    for (const auto& child : node.children) {
        // A submenu with two items below it gives 2 + 1 + 1 = 4; one item beside it makes 5, and
        // countForLimit adds 1 for the root: 6.
        count += child->isSubmenu() ? 2 : 1;
        count += LinesBelow(*child);
    }
    return count;
}

void MenuDocument::forEachNode(const std::function<void(MenuNode&)>& visit) {
    Visit(*root_, visit);
}

long MenuDocument::countForLimit() const {
    return 1 + LinesBelow(*root_);
}

void MenuDocument::resetCounters() {
    nodeKeyCounter = 0;
    storedEntries = 0;
    newMenuCounter = 0;
    newSubmenuCounter = 0;
}

void MenuDocument::SetDocumentChanged(bool changed) {
    const bool was = changed_;
    changed_ = changed;
    // Observers hear only a real change of the flag, not a repeated setting.
    if (was != changed) {
        for (MenuDocumentObserver* observer : observers_) {
            observer->changedFlagChanged(changed);
        }
    }
}

void MenuDocument::announceSaved() {
    for (MenuDocumentObserver* observer : observers_) {
        observer->saved();
    }
}

void MenuDocument::removeObserver(MenuDocumentObserver* observer) {
    // Every entry of that observer is removed, also when it was added twice.
    std::erase(observers_, observer);
}

}  // namespace vexlo
