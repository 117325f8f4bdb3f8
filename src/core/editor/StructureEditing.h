#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/menu/DocumentContext.h"

namespace vexlo {

// Changes to the shape of the menu tree. Each operation returns what the GUI needs to select
// the result and to undo it; none of them keeps state of its own. A refusal that the program
// answers with a beep is reported through `beep`: the core cannot sound it.

// Where a node goes relative to another.
enum class NodeRelation { Before, After, LastChild };

// Last child after a submenu or the root was selected, next sibling after an item or a
// separator.
NodeRelation InsertionRelation(const MenuNode& selected);

// Where a node stands.
struct NodePosition {
    MenuNode* parent = nullptr;
    std::size_t index = 0;
};

// A new node. Undo: take the node out and empty the NodeKey of its record in `slot`.
struct AddResult {
    MenuNode* node = nullptr;  // null: nothing was added
    std::size_t slot = 0;
    bool startRename = false;  // menus and submenus are renamed in place at once
};

// Mode 3: the title made unique among the item nodes other than the one with `key` (by adding
// "_(2)", "_(3)", ...; compared ignoring case); modes 1 and 2: the title unchanged.
std::string MakeUniqueTitle(DocumentContext& context, const std::string& title,
                            const std::string& key);

// A new command with an empty command, placed relative to `selected`.
AddResult AddCommand(DocumentContext& context, MenuNode& selected, NodeRelation relation);
inline AddResult AddCommand(DocumentContext& context, MenuNode& selected) {
    return AddCommand(context, selected, InsertionRelation(selected));
}
// Modes 1 and 2: a new menu, the root's last child.
AddResult AddMenu(DocumentContext& context);
// Modes 1 and 2: a new submenu placed relative to `selected`.
AddResult AddSubmenu(DocumentContext& context, MenuNode& selected);
// Modes 1 and 2: a new separator placed relative to `selected`.
AddResult AddSeparator(DocumentContext& context, MenuNode& selected);

// A deletion. Undo: put `removed` back in reverse order, then give the slots their keys back.
struct DeleteResult {
    struct Removed {
        NodePosition from;
        std::unique_ptr<MenuNode> node;
    };
    MenuNode* select = nullptr;  // the node to select afterwards
    bool beep = false;
    std::vector<Removed> removed;                                  // in removal order
    std::vector<std::pair<std::size_t, std::string>> emptiedKeys;  // slot, key it held
    bool changed() const { return !removed.empty(); }
};

// Deletes `node`: a submenu with children only after the user agrees. In mode 3 a file node
// keeps its place and loses its children.
DeleteResult DeleteNode(DocumentContext& context, MenuNode& node);

// One node moved. Undo: MoveNode(node, from.parent, from.index) and the old expanded state.
struct MoveResult {
    MenuNode* node = nullptr;  // null: nothing moved
    NodePosition from;
    NodePosition to;
    bool wasExpanded = false;
    bool beep = false;
};

// Whether `other` lies somewhere below `node`.
bool IsInSubtree(const MenuNode& node, const MenuNode& other);

// Moves a node with its subtree to child `index` of `newParent` (the index counted after the
// node was taken out). No checks beyond the tree's own: the undo of every move uses it.
MoveResult MoveNode(DocumentContext& context, MenuNode& node, MenuNode& newParent,
                    std::size_t index);
// Moves a node with its subtree before, after or into `target`; the node ends collapsed.
// Refused (beep) for the root, into itself or its subtree, and in mode 3 for file nodes.
MoveResult MoveNextTo(DocumentContext& context, MenuNode& target, MenuNode& node,
                      NodeRelation relation);
// Before the previous sibling, after the next sibling; nothing without one.
MoveResult MoveUp(DocumentContext& context, MenuNode& node);
MoveResult MoveDown(DocumentContext& context, MenuNode& node);

// Move To. Undo: undo `moves` in reverse order.
struct MoveToResult {
    bool refused = false;        // the destination lies in the moved subtree (message shown)
    MenuNode* select = nullptr;  // afterwards: the first moved node, or the refused one
    std::vector<MoveResult> moves;
};

// Modes 1 and 2: moves `selected` (or, with `contentsOnly` and children, its children) into
// the submenu or root `destination`, as its first entries in their order.
MoveToResult MoveTo(DocumentContext& context, MenuNode& selected, MenuNode& destination,
                    bool contentsOnly);

// Negative, zero or positive like strcmp; the GUI passes a locale-aware comparison that
// ignores case.
using TextCompare = std::function<int(const std::string&, const std::string&)>;

// The previous order of every child list that sorting changed. Undo: ReorderChildren with
// each, in reverse order.
struct SortResult {
    std::vector<std::pair<MenuNode*, std::vector<MenuNode*>>> previousOrders;
};

// Sorts the children of `menu` (and with `recursive` of every submenu below it) by their
// texts without "&" and blanks at the ends; a separator follows the entry before it.
SortResult SortMenu(DocumentContext& context, MenuNode& menu, bool recursive,
                    const TextCompare& compare);
// Sorts the selected submenu or root, or the parent of a selected item or separator.
SortResult SortSelectedMenu(DocumentContext& context, MenuNode& selected,
                            const TextCompare& compare);
// Modes 1 and 2 every menu; mode 3 the commands of each file node.
SortResult SortAllMenus(DocumentContext& context, const TextCompare& compare);
// Puts the children of `parent` into `order` (the same nodes, another order).
void ReorderChildren(MenuDocument& document, MenuNode& parent, const std::vector<MenuNode*>& order);

// A rename. Undo: give the node and its record the old texts back.
struct RenameResult {
    bool renamed = false;
    bool beep = false;            // the node cannot be renamed
    bool checkMnemonics = false;  // modes 1 and 2: the GUI runs the mnemonic check
    std::string oldText;
    std::string oldTitle;
    std::string oldMenu;
};

// Whether in-place editing may start for a node (not the root, a separator or a mode-3 file
// node).
bool CanRename(const DocumentContext& context, const MenuNode& node);
// Gives `node` the new text; text that is blank keeps the old one.
RenameResult RenameNode(DocumentContext& context, MenuNode& node, const std::string& text);

}  // namespace vexlo
