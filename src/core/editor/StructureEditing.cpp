/*
 * Plans structural edits of the menu tree: add, delete, move, move-to, sort, rename and item
 * changes. Each plan checks the program mode and item limit, and asks any question, before
 * anything changes. apply then edits the document, and revert restores it from what the plan or
 * apply saved. In the extended-commands mode, the root's submenus act as file nodes: they cannot
 * be renamed or moved, deleting one removes only its contents, and command titles are made unique.
 * A record whose NodeKey is empty counts as deleted, so add and delete undo each other by setting
 * or clearing that key.
 */
#include "core/editor/StructureEditing.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "core/Version.h"
#include "core/files/ExtendedCommands.h"
#include "core/i18n/Placeholders.h"
#include "core/menu/ItemLimit.h"
#include "core/text/Blanks.h"
#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

bool IsExtended(const DocumentContext& context) {
    return context.mode.mode == ProgramMode::ExtendedCommands;
}

// Mode 3: the submenus are the file nodes.
bool IsFileNode(const DocumentContext& context, const MenuNode& node) {
    return IsExtended(context) && node.isSubmenu();
}

bool IsMenu(const MenuNode& node) {
    return node.isSubmenu() || node.isRoot();
}

// Add Menu and Add Submenu: the limit check and the margin for their two lines.
std::optional<long> MenuFits(DocumentContext& context) {
    if (IsExtended(context)) {
        return std::nullopt;
    }
    const ItemLimitCheck check = CheckItemLimit(context.session, context.document, context.mode);
    // Menus need a margin of three under the limit. With a limit of 100, 97 stored entries still
    // fit and 98 do not.
    if (!check || *check.storedEntries > context.mode.itemLimit - 3) {
        return std::nullopt;
    }
    // The count found is returned so that reserve can store it in the document.
    return check.storedEntries;
}

AddPlan Planned(AddPlan::Kind kind, NodePosition place, std::optional<long> found) {
    AddPlan plan;
    plan.kind = kind;
    plan.place = place;
    plan.entriesFound = found;
    // Only new menus and submenus start in rename.
    plan.startRename = kind == AddPlan::Kind::Menu || kind == AddPlan::Kind::Submenu;
    return plan;
}

// The text sorting compares: without "&", trimmed.
std::string Prepared(const std::string& text) {
    // Every "&" is removed, including both characters of "&&", before blanks are trimmed.
    std::string plain;
    for (char c : text) {
        if (c != '&') {
            plain += c;
        }
    }
    return std::string(TrimBlanks(plain));
}

void PlanChildren(MenuNode& menu, bool recursive, const TextCompare& compare, SortPlan& plan) {
    std::vector<std::pair<std::string, MenuNode*>> keyed;
    std::string previous;
    for (const auto& child : menu.children) {
        std::string text = Prepared(child->text);
        // A separator sorts by the text above it followed by its own. Its key becomes the next
        // `previous`, so runs of separators chain. A separator that comes first uses its own text
        // only.
        if (child->isSeparator() && !keyed.empty()) {
            text = previous + text;
        }
        previous = text;
        keyed.emplace_back(std::move(text), child.get());
    }
    // The sort is stable, so entries that compare equal keep their current order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&](const auto& a, const auto& b) { return compare(a.first, b.first) < 0; });
    std::vector<MenuNode*> before;
    for (const auto& child : menu.children) {
        before.push_back(child.get());
    }
    std::vector<MenuNode*> after;
    for (const auto& entry : keyed) {
        after.push_back(entry.second);
    }
    // Only levels whose order changes are recorded, with the new and old orders pushed in step.
    if (after != before) {
        plan.newOrders.emplace_back(&menu, std::move(after));
        plan.previousOrders.emplace_back(&menu, std::move(before));
    }
    if (recursive) {
        for (const auto& child : menu.children) {
            if (child->isSubmenu()) {
                PlanChildren(*child, true, compare, plan);
            }
        }
    }
}

void CollectKeys(MenuDocument& document, const MenuNode& node,
                 std::vector<std::pair<std::size_t, std::string>>& keys) {
    const std::size_t slot = document.slotOf(node);
    // Only nodes with a record and a non-empty key are collected, and the whole subtree is walked.
    if (document.hasRecord(node) && !node.key.empty()) {
        keys.emplace_back(slot, document.table()[slot].NodeKey);
    }
    for (const auto& child : node.children) {
        CollectKeys(document, *child, keys);
    }
}

}  // namespace

NodePosition PlaceFor(MenuNode& anchor, NodeRelation relation) {
    // LastChild, or an anchor without a parent, appends inside the anchor. Otherwise Before takes
    // the anchor's index and After takes the index plus one.
    if (relation == NodeRelation::LastChild || anchor.parent == nullptr) {
        return {&anchor, anchor.children.size()};
    }
    const std::size_t at = anchor.index();
    return {anchor.parent, relation == NodeRelation::Before ? at : at + 1};
}

// Picks the node to select after a delete: the next sibling first, then the previous one, then the
// parent.
MenuNode* NeighbourOrParent(MenuNode& node) {
    if (MenuNode* next = node.nextSibling()) {
        return next;
    }
    if (MenuNode* previous = node.previousSibling()) {
        return previous;
    }
    return node.parent;
}

// A menu receives new entries at its end; any other node gets them right after itself.
NodeRelation InsertionRelation(const MenuNode& selected) {
    return IsMenu(selected) ? NodeRelation::LastChild : NodeRelation::After;
}

std::string MakeUniqueTitle(DocumentContext& context, const std::string& title,
                            const std::string& key) {
    if (!IsExtended(context)) {
        return title;
    }
    // One pass over the tree: a file may hold thousands of commands of one name.
    std::unordered_set<std::string> taken;
    // The item carrying `key` is left out, so a node being renamed does not collide with its own
    // name.
    context.document.forEachNode([&](MenuNode& node) {
        if (node.isItem() && !EqualsIgnoreCase(node.key, key)) {
            taken.insert(FoldCase(node.text));
        }
    });
    std::string candidate = title;
    // Example: with "Cmd" and "Cmd_(2)" taken, the result is "Cmd_(3)".
    for (long n = 2; taken.contains(FoldCase(candidate)); ++n) {
        candidate = title + "_(" + std::to_string(n) + ")";
    }
    return candidate;
}

AddPlan PlanAddCommand(DocumentContext& context, MenuNode& selected, NodeRelation relation) {
    // Commands of mode 3 live in the file nodes only.
    if (IsExtended(context) &&
        (selected.isRoot() || (selected.isSubmenu() && relation != NodeRelation::LastChild))) {
        return {};
    }
    // A failed limit check returns a default plan and adds nothing.
    const ItemLimitCheck check = CheckItemLimit(context.session, context.document, context.mode);
    if (!check) {
        return {};
    }
    return Planned(AddPlan::Kind::Command, PlaceFor(selected, relation), check.storedEntries);
}

AddPlan PlanAddMenu(DocumentContext& context) {
    const std::optional<long> found = MenuFits(context);
    if (!found) {
        return {};
    }
    MenuNode& root = context.document.root();
    // New top-level menus always go at the end of the root.
    return Planned(AddPlan::Kind::Menu, {&root, root.children.size()}, found);
}

AddPlan PlanAddSubmenu(DocumentContext& context, MenuNode& selected) {
    const std::optional<long> found = MenuFits(context);
    if (!found) {
        return {};
    }
    return Planned(AddPlan::Kind::Submenu, PlaceFor(selected, InsertionRelation(selected)), found);
}

AddPlan PlanAddSeparator(DocumentContext& context, MenuNode& selected) {
    // The extended-commands mode has no separators.
    if (IsExtended(context)) {
        return {};
    }
    const ItemLimitCheck check = CheckItemLimit(context.session, context.document, context.mode);
    if (!check) {
        return {};
    }
    return Planned(AddPlan::Kind::Separator, PlaceFor(selected, InsertionRelation(selected)),
                   check.storedEntries);
}

void AddPlan::reserve(DocumentContext& context) {
    MenuDocument& document = context.document;
    // The entry count from the limit check replaces the document's count before it is used below.
    if (entriesFound) {
        document.storedEntries = *entriesFound;
    }
    key = document.reserveNodeKey();
    NodeShape shape;
    std::string title;
    std::string menu;
    switch (kind) {
        case Kind::Command: {
            // The count is raised before the title is built, so the new title carries the new
            // count.
            const long number = ++document.storedEntries;
            switch (context.mode.mode) {
                case ProgramMode::StartMenu:
                    title = InsertNumber(context.session.getString(3171), number);
                    break;
                case ProgramMode::DirectoryMenu:
                    title = InsertNumber(context.session.getString(3172), number);
                    break;
                case ProgramMode::ExtendedCommands:
                    title = MakeUniqueTitle(
                        context,
                        InsertNumber(MakeExtendedCommandName(context.session.getString(3173)),
                                     number),
                        key);
                    // In this mode the record's Menu field gets "Usercmd " and the same number.
                    menu = "Usercmd " + std::to_string(number);
                    break;
            }
            shape = {key, title, kTagItem, kImageBroken, ""};
            break;
        }
        case Kind::Menu:
        case Kind::Submenu: {
            // Each counter only grows, so every new menu or submenu gets a fresh number.
            const std::string text =
                kind == Kind::Menu ? "Menu " + std::to_string(++document.newMenuCounter)
                                   : "Submenu " + std::to_string(++document.newSubmenuCounter);
            shape = {key, text, kTagSubmenu, kImageSubmenu, kImageCurrentMenu};
            // A submenu's record title is its text prefixed with "-", as in PlanRename.
            title = "-" + text;
            break;
        }
        case Kind::Separator:
            shape = {key, context.session.settings().text(Setting::SeparatorCaption), kTagSeparator,
                     kImageSeparator, ""};
            // A separator's record title is just "-".
            title = "-";
            break;
    }
    // out_ owns the new node until apply hands it to the document; `node` keeps pointing at it
    // either way.
    out_ = std::make_unique<MenuNode>();
    out_->key = std::move(shape.key);
    out_->text = std::move(shape.text);
    out_->tag = std::move(shape.tag);
    out_->image = std::move(shape.image);
    out_->selectedImage = std::move(shape.selectedImage);
    node = out_.get();
    // The record is added here, but its NodeKey is only set in apply.
    slot = document.addRecord(title);
    if (!menu.empty()) {
        document.setField(slot, &MenuItemRecord::Menu, menu);
    }
}

void AddPlan::apply(DocumentContext& context) {
    // reserve runs only on the first apply. A redo after revert reuses the same key, slot and
    // node.
    if (node == nullptr) {
        reserve(context);
    }
    MenuDocument& document = context.document;
    document.putNode(*place.parent, place.index, std::move(out_));
    document.setNodeKey(slot, key);
}

void AddPlan::revert(DocumentContext& context) {
    MenuDocument& document = context.document;
    // Ownership returns to out_ so that a later apply can put the same node back. The cleared
    // NodeKey marks the record as deleted.
    out_ = document.takeNode(*node);
    document.setNodeKey(slot, "");
}

DeletePlan PlanDelete(DocumentContext& context, MenuNode& node) {
    DeletePlan plan;
    plan.select = &node;
    // The root cannot be deleted, and the selection stays on it.
    if (node.isRoot()) {
        plan.beep = true;
        return plan;
    }
    const bool fileNode = IsFileNode(context, node);
    // A submenu with contents is deleted only after a Yes. Any other answer leaves `nodes` empty.
    if (node.isSubmenu() && !node.children.empty()) {
        const std::string question = node.text + " " + context.session.getString(3011) + "\n" +
                                     context.session.getString(3009);
        const PromptAnswer answer = context.session.platform().prompts().ask(
            kProgramName, question, PromptButtons::YesNo, PromptIcon::Question);
        if (answer != PromptAnswer::Yes) {
            return plan;
        }
        // For a file node, only its contents go and the node stays selected.
        if (fileNode) {
            for (const auto& child : node.children) {
                plan.nodes.push_back(child.get());
            }
            return plan;
        }
    } else if (fileNode) {
        plan.beep = true;
        return plan;
    }
    plan.select = NeighbourOrParent(node);
    plan.nodes.push_back(&node);
    return plan;
}

void DeletePlan::apply(DocumentContext& context) {
    MenuDocument& document = context.document;
    // Both lists are cleared so that an apply after a revert starts from nothing.
    removed_.clear();
    emptiedKeys_.clear();
    for (MenuNode* node : nodes) {
        // Keys are collected before the node leaves the tree, including those of its whole
        // subtree.
        CollectKeys(document, *node, emptiedKeys_);
        // The position is read when the node is taken, after any earlier removals. revert
        // therefore puts the nodes back in reverse order.
        NodePosition from{node->parent, node->index()};
        removed_.push_back({from, document.takeNode(*node)});
    }
    for (const auto& [slot, key] : emptiedKeys_) {
        document.setNodeKey(slot, "");
    }
}

void DeletePlan::revert(DocumentContext& context) {
    MenuDocument& document = context.document;
    for (auto it = removed_.rbegin(); it != removed_.rend(); ++it) {
        document.putNode(*it->from.parent, it->from.index, std::move(it->node));
    }
    for (const auto& [slot, key] : emptiedKeys_) {
        document.setNodeKey(slot, key);
    }
    removed_.clear();
}

// Only strict ancestors count; the node itself is not inside its own subtree.
bool IsInSubtree(const MenuNode& node, const MenuNode& other) {
    for (const MenuNode* up = other.parent; up != nullptr; up = up->parent) {
        if (up == &node) {
            return true;
        }
    }
    return false;
}

void MovePlan::apply(DocumentContext& context) {
    // The old place and expansion are read at apply time, so revert undoes exactly this move.
    from_ = {node->parent, node->index()};
    wasExpanded_ = node->expanded;
    context.document.moveNode(*node, *to.parent, to.index);
    // Collapsing happens only when the plan asks for it.
    if (collapse && node->expanded) {
        context.document.setNodeLook(*node, node->text, node->image, false);
    }
}

void MovePlan::revert(DocumentContext& context) {
    context.document.moveNode(*node, *from_.parent, from_.index);
    if (node->expanded != wasExpanded_) {
        context.document.setNodeLook(*node, node->text, node->image, wasExpanded_);
    }
}

MovePlan PlanMoveNextTo(DocumentContext& context, MenuNode& target, MenuNode& node,
                        NodeRelation relation) {
    MovePlan plan;
    // Refused moves are: the root; onto the node itself or into its own subtree; beside the root;
    // as last child of a non-menu; any move of or beside a file node; and into the root in the
    // extended-commands mode.
    const bool refused = node.isRoot() || &target == &node || IsInSubtree(node, target) ||
                         (target.isRoot() && relation != NodeRelation::LastChild) ||
                         (relation == NodeRelation::LastChild && !IsMenu(target)) ||
                         IsFileNode(context, node) || IsFileNode(context, target) ||
                         (IsExtended(context) && target.isRoot());
    if (refused) {
        plan.beep = true;
        return plan;
    }
    // Putting a node before its own next sibling would change nothing, so it goes after that
    // sibling. Example: in [A,B], moving A before B gives After, index 2, then 1 once A leaves, so
    // the result is [B,A].
    if (relation == NodeRelation::Before && node.nextSibling() == &target) {
        relation = NodeRelation::After;
    }
    // Counted without the node, which leaves its place first.
    NodePosition place = PlaceFor(target, relation);
    // Example: in [A,B,C], moving A after C gives index 3. That becomes 2 because A is removed
    // first, so the result is [B,C,A].
    if (place.parent == node.parent && node.index() < place.index) {
        --place.index;
    }
    plan.node = &node;
    plan.to = place;
    return plan;
}

MovePlan PlanMoveUp(DocumentContext& context, MenuNode& node) {
    MenuNode* target = node.previousSibling();
    // With no previous sibling the plan is empty and has no node.
    return target == nullptr ? MovePlan{}
                             : PlanMoveNextTo(context, *target, node, NodeRelation::Before);
}

MovePlan PlanMoveDown(DocumentContext& context, MenuNode& node) {
    MenuNode* target = node.nextSibling();
    return target == nullptr ? MovePlan{}
                             : PlanMoveNextTo(context, *target, node, NodeRelation::After);
}

MoveToPlan PlanMoveTo(DocumentContext& context, MenuNode& selected, MenuNode& destination,
                      bool contentsOnly) {
    MoveToPlan plan;
    // In the extended-commands mode, or for a destination that is not a menu, the plan is empty
    // and no message is shown.
    if (IsExtended(context) || !IsMenu(destination)) {
        return plan;
    }
    if (&destination == &selected || IsInSubtree(selected, destination)) {
        context.session.platform().prompts().showMessage(
            kProgramName, context.session.getString(3013), PromptIcon::Information);
        plan.refused = true;
        plan.select = &selected;
        return plan;
    }
    const auto moveToFront = [&](MenuNode& node) {
        MovePlan move;
        move.node = &node;
        move.to = {&destination, 0};
        // Moved nodes keep their expansion.
        move.collapse = false;
        plan.moves.push_back(move);
    };
    if (contentsOnly && !selected.children.empty()) {
        // From the last to the first, each to the front: the contents keep their order.
        for (auto it = selected.children.rbegin(); it != selected.children.rend(); ++it) {
            // Example: for contents [X,Y,Z], Z goes to the front, then Y, then X, which leaves
            // X,Y,Z at the start of the destination.
            moveToFront(**it);
        }
        plan.select = selected.firstChild();
    } else {
        moveToFront(selected);
        plan.select = &selected;
    }
    return plan;
}

void MoveToPlan::apply(DocumentContext& context) {
    for (MovePlan& move : moves) {
        move.apply(context);
    }
}

void MoveToPlan::revert(DocumentContext& context) {
    // The moves are undone in reverse, so each one finds the positions its apply left behind.
    for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
        it->revert(context);
    }
}

SortPlan PlanSortMenu(DocumentContext&, MenuNode& menu, bool recursive,
                      const TextCompare& compare) {
    SortPlan plan;
    PlanChildren(menu, recursive, compare, plan);
    return plan;
}

SortPlan PlanSortSelectedMenu(DocumentContext& context, MenuNode& selected,
                              const TextCompare& compare) {
    // For an item, its parent menu is sorted, and only that one level.
    MenuNode& menu = IsMenu(selected) || selected.parent == nullptr ? selected : *selected.parent;
    return PlanSortMenu(context, menu, false, compare);
}

SortPlan PlanSortAllMenus(DocumentContext& context, const TextCompare& compare) {
    MenuNode& root = context.document.root();
    // In the extended-commands mode, only each file node's contents are sorted. The order of the
    // file nodes themselves stays as it is.
    if (!IsExtended(context)) {
        return PlanSortMenu(context, root, true, compare);
    }
    SortPlan plan;
    for (const auto& fileNode : root.children) {
        PlanChildren(*fileNode, false, compare, plan);
    }
    return plan;
}

namespace {

void PutOrders(MenuDocument& document, const std::vector<SortPlan::Order>& orders) {
    // All reorders happen between one begin and one end of a reset.
    document.beginReset();
    for (const auto& [parent, order] : orders) {
        document.reorderChildren(*parent, order);
    }
    document.endReset();
}

}  // namespace

void SortPlan::apply(DocumentContext& context) {
    PutOrders(context.document, newOrders);
}

void SortPlan::revert(DocumentContext& context) {
    PutOrders(context.document, previousOrders);
}

bool CanRename(const DocumentContext& context, const MenuNode& node) {
    return !node.isRoot() && !node.isSeparator() && !IsFileNode(context, node);
}

RenamePlan PlanRename(DocumentContext& context, MenuNode& node, const std::string& text) {
    RenamePlan plan;
    plan.node = &node;
    if (!CanRename(context, node)) {
        plan.beep = true;
        return plan;
    }
    // A blank new text gives a plan with `renamed` false and no beep.
    if (TrimBlanks(text).empty()) {
        return plan;
    }
    MenuDocument& document = context.document;
    const bool hasRecord = document.hasRecord(node);
    plan.before.text = node.text;
    if (hasRecord) {
        plan.before.title = document.recordOf(node).Title;
        plan.before.menu = document.recordOf(node).Menu;
    }
    // `after` starts as a copy of `before`, so any field not set below keeps its old value.
    plan.after = plan.before;
    if (IsExtended(context)) {
        const std::string name = MakeUniqueTitle(context, MakeExtendedCommandName(text), node.key);
        plan.after.text = name;
        plan.after.title = name;
        if (hasRecord) {
            // The Menu field gets the name without its first three characters, with underscores
            // turned into spaces. For example, "xy_Open_File" gives "Open File". A name of three
            // characters or fewer gives an empty field.
            std::string tooltip = name.size() > 3 ? name.substr(3) : std::string();
            std::replace(tooltip.begin(), tooltip.end(), '_', ' ');
            plan.after.menu = tooltip;
        }
    } else {
        plan.after.text = text;
        plan.after.title = node.isSubmenu() ? "-" + text : text;
        // Mnemonics are checked only outside the extended-commands mode.
        plan.checkMnemonics = true;
    }
    plan.renamed = true;
    return plan;
}

void RenamePlan::put(DocumentContext& context, const NodeTexts& texts) {
    MenuDocument& document = context.document;
    // A node without a record has only its displayed text changed.
    if (document.hasRecord(*node)) {
        const std::size_t slot = document.slotOf(*node);
        document.setField(slot, &MenuItemRecord::Title, texts.title);
        document.setField(slot, &MenuItemRecord::Menu, texts.menu);
    }
    document.setNodeLook(*node, texts.text, node->image, node->expanded);
}

ItemState StateOf(MenuDocument& document, const MenuNode& item) {
    return {item.text, item.image, document.recordOf(item)};
}

// The whole record at the item's slot is written back, then the node's text and image, with its
// expansion kept.
void ItemChangePlan::put(DocumentContext& context, const ItemState& state) {
    MenuDocument& document = context.document;
    document.setRecord(document.slotOf(*item), state.record);
    document.setNodeLook(*item, state.text, state.image, item->expanded);
}

}  // namespace vexlo
