#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/files/DocumentContext.h"

namespace vexlo {

// Changes to the menu tree and its records, in two steps. A Plan... function works out what
// will happen (limit checks, questions, refusals, places) without touching the document and
// returns a plan; apply() makes the change through the document's mutators and revert() takes
// it back. apply() does the same on its first and every later call: what a plan needs new
// (node keys, numbers, titles) it reserves on the first call and keeps. A refusal that the
// program answers with a beep is reported through `beep`: the core cannot sound it.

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

// Where a node placed relative to `anchor` goes (the root takes it as its last child).
NodePosition PlaceFor(MenuNode& anchor, NodeRelation relation);

// Mode 3: the title made unique among the item nodes other than the one with `key` (by adding
// "_(2)", "_(3)", ...; compared ignoring case); modes 1 and 2: the title unchanged.
std::string MakeUniqueTitle(DocumentContext& context, const std::string& title,
                            const std::string& key);

// A new menu, submenu, separator or command.
struct AddPlan {
    enum class Kind { Command, Menu, Submenu, Separator };
    Kind kind = Kind::Command;
    NodePosition place;  // parent null: refused, nothing to add
    std::optional<long> entriesFound;
    bool startRename = false;  // menus and submenus are renamed in place at once
    // Reserved on the first apply.
    MenuNode* node = nullptr;
    std::size_t slot = 0;
    std::string key;

    bool refused() const { return place.parent == nullptr; }
    void apply(DocumentContext& context);
    void revert(DocumentContext& context);

private:
    void reserve(DocumentContext& context);
    std::unique_ptr<MenuNode> out_;  // the node while it is not in the tree
};

// A new command with an empty command, placed relative to `selected`.
AddPlan PlanAddCommand(DocumentContext& context, MenuNode& selected, NodeRelation relation);
inline AddPlan PlanAddCommand(DocumentContext& context, MenuNode& selected) {
    return PlanAddCommand(context, selected, InsertionRelation(selected));
}
// Modes 1 and 2: a new menu, the root's last child.
AddPlan PlanAddMenu(DocumentContext& context);
// Modes 1 and 2: a new submenu placed relative to `selected`.
AddPlan PlanAddSubmenu(DocumentContext& context, MenuNode& selected);
// Modes 1 and 2: a new separator placed relative to `selected`.
AddPlan PlanAddSeparator(DocumentContext& context, MenuNode& selected);

// A deletion of nodes with everything below them; their records lose their keys.
struct DeletePlan {
    std::vector<MenuNode*> nodes;  // in removal order
    MenuNode* select = nullptr;    // the node to select afterwards
    bool beep = false;

    bool empty() const { return nodes.empty(); }
    void apply(DocumentContext& context);
    void revert(DocumentContext& context);

private:
    struct Removed {
        NodePosition from;
        std::unique_ptr<MenuNode> node;
    };
    std::vector<Removed> removed_;
    std::vector<std::pair<std::size_t, std::string>> emptiedKeys_;  // slot, key it held
};

// The node to select after `node` left: its next sibling, else its previous one, else its
// parent.
MenuNode* NeighbourOrParent(MenuNode& node);

// Deletes `node`: a submenu with children only after the user agrees. In mode 3 a file node
// keeps its place and loses its children.
DeletePlan PlanDelete(DocumentContext& context, MenuNode& node);

// One node moved with its subtree.
struct MovePlan {
    MenuNode* node = nullptr;  // null: nothing moves
    NodePosition to;           // the index counted after the node left its place
    bool collapse = true;      // the node ends collapsed
    bool beep = false;

    void apply(DocumentContext& context);
    void revert(DocumentContext& context);

private:
    NodePosition from_;
    bool wasExpanded_ = false;
};

// Whether `other` lies somewhere below `node`.
bool IsInSubtree(const MenuNode& node, const MenuNode& other);

// Moves a node before, after or into `target`. Refused (beep) for the root, into itself or
// its subtree, and in mode 3 for file nodes.
MovePlan PlanMoveNextTo(DocumentContext& context, MenuNode& target, MenuNode& node,
                        NodeRelation relation);
// Before the previous sibling, after the next sibling; nothing without one.
MovePlan PlanMoveUp(DocumentContext& context, MenuNode& node);
MovePlan PlanMoveDown(DocumentContext& context, MenuNode& node);

// Move To: one or more moves in turn.
struct MoveToPlan {
    bool refused = false;        // the destination lies in the moved subtree (message shown)
    MenuNode* select = nullptr;  // afterwards: the first moved node
    std::vector<MovePlan> moves;

    bool empty() const { return moves.empty(); }
    void apply(DocumentContext& context);
    void revert(DocumentContext& context);
};

// Modes 1 and 2: moves `selected` (or, with `contentsOnly` and children, its children) into
// the submenu or root `destination`, as its first entries in their order.
MoveToPlan PlanMoveTo(DocumentContext& context, MenuNode& selected, MenuNode& destination,
                      bool contentsOnly);

// Negative, zero or positive like strcmp; the GUI passes a locale-aware comparison that
// ignores case.
using TextCompare = std::function<int(const std::string&, const std::string&)>;

// New orders of the child lists that sorting changes.
struct SortPlan {
    using Order = std::pair<MenuNode*, std::vector<MenuNode*>>;
    std::vector<Order> newOrders;
    std::vector<Order> previousOrders;

    bool empty() const { return newOrders.empty(); }
    void apply(DocumentContext& context);
    void revert(DocumentContext& context);
};

// Sorts the children of `menu` (and with `recursive` of every submenu below it) by their
// texts without "&" and blanks at the ends; a separator follows the entry before it.
SortPlan PlanSortMenu(DocumentContext& context, MenuNode& menu, bool recursive,
                      const TextCompare& compare);
// Sorts the selected submenu or root, or the parent of a selected item or separator.
SortPlan PlanSortSelectedMenu(DocumentContext& context, MenuNode& selected,
                              const TextCompare& compare);
// Modes 1 and 2 every menu; mode 3 the commands of each file node.
SortPlan PlanSortAllMenus(DocumentContext& context, const TextCompare& compare);

// A node's and its record's texts as a rename sets them.
struct NodeTexts {
    std::string text;
    std::string title;
    std::string menu;
};

// A rename.
struct RenamePlan {
    MenuNode* node = nullptr;
    bool renamed = false;         // false: nothing to do
    bool beep = false;            // the node cannot be renamed
    bool checkMnemonics = false;  // modes 1 and 2: the GUI runs the mnemonic check
    NodeTexts before;
    NodeTexts after;

    void apply(DocumentContext& context) { put(context, after); }
    void revert(DocumentContext& context) { put(context, before); }

private:
    void put(DocumentContext& context, const NodeTexts& texts);
};

// Whether in-place editing may start for a node (not the root, a separator or a mode-3 file
// node).
bool CanRename(const DocumentContext& context, const MenuNode& node);
// Gives `node` the new text; text that is blank keeps the old one.
RenamePlan PlanRename(DocumentContext& context, MenuNode& node, const std::string& text);

// An item's node and record together.
struct ItemState {
    std::string text;
    std::string image;
    MenuItemRecord record;
};
ItemState StateOf(MenuDocument& document, const MenuNode& item);

// A change of an item that touches its record and its node together (a command chosen from a
// file or folder, with its automatic title and image).
struct ItemChangePlan {
    MenuNode* item = nullptr;
    ItemState before;
    ItemState after;

    void apply(DocumentContext& context) { put(context, after); }
    void revert(DocumentContext& context) { put(context, before); }

private:
    void put(DocumentContext& context, const ItemState& state);
};

}  // namespace vexlo
