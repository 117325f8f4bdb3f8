#include "core/editor/StructureEditing.h"

#include <algorithm>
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

// Where a node placed relative to `anchor` goes.
NodePosition PlaceFor(MenuNode& anchor, NodeRelation relation) {
    if (relation == NodeRelation::LastChild || anchor.parent == nullptr) {
        return {&anchor, anchor.children.size()};
    }
    const std::size_t at = anchor.index();
    return {anchor.parent, relation == NodeRelation::Before ? at : at + 1};
}

AddResult AddNode(DocumentContext& context, NodePosition place, NodeShape shape,
                  const std::string& title) {
    MenuDocument& document = context.document;
    document.SetDocumentChanged(true);
    AddResult result;
    const std::string key = shape.key;
    result.node = &document.insertNode(*place.parent, place.index, std::move(shape));
    result.slot = document.table().AddItemRecord(key, title);
    return result;
}

std::string NewKey(MenuDocument& document) {
    return "k" + std::to_string(document.nextNodeNumber());
}

// Add Menu and Add Submenu: the limit check and the margin for their two lines.
bool MenuFits(DocumentContext& context) {
    if (IsExtended(context) || !CheckItemLimit(context.session, context.document, context.mode)) {
        return false;
    }
    return context.document.storedEntries <= context.mode.itemLimit - 3;
}

AddResult AddMenuNode(DocumentContext& context, NodePosition place, const std::string& text) {
    NodeShape shape{NewKey(context.document), text, kTagSubmenu, kImageSubmenu, kImageCurrentMenu};
    AddResult result = AddNode(context, place, std::move(shape), "-" + text);
    result.startRename = true;
    return result;
}

void CollectKeys(MenuDocument& document, const MenuNode& node,
                 std::vector<std::pair<std::size_t, std::string>>& emptied) {
    MenuItemTable& table = document.table();
    const std::size_t slot = table.FindItemSlot(node.key);
    if (static_cast<long>(slot) <= table.lastUsed() && !node.key.empty()) {
        emptied.emplace_back(slot, table[slot].NodeKey);
        table.setNodeKey(slot, "");
    }
    for (const auto& child : node.children) {
        CollectKeys(document, *child, emptied);
    }
}

void Remove(MenuDocument& document, MenuNode& node, DeleteResult& result) {
    CollectKeys(document, node, result.emptiedKeys);
    NodePosition from{node.parent, node.index()};
    result.removed.push_back({from, document.takeNode(node)});
}

MenuNode* NeighbourOrParent(MenuNode& node) {
    if (MenuNode* next = node.nextSibling()) {
        return next;
    }
    if (MenuNode* previous = node.previousSibling()) {
        return previous;
    }
    return node.parent;
}

// The text sorting compares: without "&", trimmed.
std::string Prepared(const std::string& text) {
    std::string plain;
    for (char c : text) {
        if (c != '&') {
            plain += c;
        }
    }
    return std::string(TrimBlanks(plain));
}

void SortChildren(MenuDocument& document, MenuNode& menu, bool recursive,
                  const TextCompare& compare, SortResult& result) {
    std::vector<std::pair<std::string, MenuNode*>> keyed;
    std::string previous;
    for (const auto& child : menu.children) {
        std::string text = Prepared(child->text);
        if (child->isSeparator() && !keyed.empty()) {
            text = previous + text;
        }
        previous = text;
        keyed.emplace_back(std::move(text), child.get());
    }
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
    if (after != before) {
        ReorderChildren(document, menu, after);
        result.previousOrders.emplace_back(&menu, std::move(before));
    }
    if (recursive) {
        for (const auto& child : menu.children) {
            if (child->isSubmenu()) {
                SortChildren(document, *child, true, compare, result);
            }
        }
    }
}

}  // namespace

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
    context.document.forEachNode([&](MenuNode& node) {
        if (node.isItem() && !EqualsIgnoreCase(node.key, key)) {
            taken.insert(FoldCase(node.text));
        }
    });
    std::string candidate = title;
    for (long n = 2; taken.contains(FoldCase(candidate)); ++n) {
        candidate = title + "_(" + std::to_string(n) + ")";
    }
    return candidate;
}

AddResult AddCommand(DocumentContext& context, MenuNode& selected, NodeRelation relation) {
    MenuDocument& document = context.document;
    const bool extended = IsExtended(context);
    // Commands of mode 3 live in the file nodes only.
    if (extended &&
        (selected.isRoot() || (selected.isSubmenu() && relation != NodeRelation::LastChild))) {
        return {};
    }
    if (!CheckItemLimit(context.session, document, context.mode)) {
        return {};
    }
    const long number = ++document.storedEntries;
    const std::string key = NewKey(document);
    std::string title;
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
                InsertNumber(MakeExtendedCommandName(context.session.getString(3173)), number),
                key);
            break;
    }
    NodeShape shape{key, title, kTagItem, kImageBroken, ""};
    AddResult result = AddNode(context, PlaceFor(selected, relation), std::move(shape), title);
    if (extended) {
        document.table().record(result.slot).Menu = "Usercmd " + std::to_string(number);
    }
    return result;
}

AddResult AddMenu(DocumentContext& context) {
    if (!MenuFits(context)) {
        return {};
    }
    const std::string text = "Menu " + std::to_string(++context.document.newMenuCounter);
    MenuNode& root = context.document.root();
    return AddMenuNode(context, {&root, root.children.size()}, text);
}

AddResult AddSubmenu(DocumentContext& context, MenuNode& selected) {
    if (!MenuFits(context)) {
        return {};
    }
    const std::string text = "Submenu " + std::to_string(++context.document.newSubmenuCounter);
    return AddMenuNode(context, PlaceFor(selected, InsertionRelation(selected)), text);
}

AddResult AddSeparator(DocumentContext& context, MenuNode& selected) {
    if (IsExtended(context) || !CheckItemLimit(context.session, context.document, context.mode)) {
        return {};
    }
    const std::string caption = context.session.settings().text(Setting::SeparatorCaption);
    NodeShape shape{NewKey(context.document), caption, kTagSeparator, kImageSeparator, ""};
    return AddNode(context, PlaceFor(selected, InsertionRelation(selected)), std::move(shape), "-");
}

DeleteResult DeleteNode(DocumentContext& context, MenuNode& node) {
    DeleteResult result;
    MenuDocument& document = context.document;
    if (node.isRoot()) {
        result.select = &node;
        result.beep = true;
        return result;
    }
    const bool fileNode = IsFileNode(context, node);
    if (node.isSubmenu() && !node.children.empty()) {
        const std::string question = node.text + " " + context.session.getString(3011) + "\n" +
                                     context.session.getString(3009);
        const PromptAnswer answer = context.session.platform().prompts().ask(
            kProgramName, question, PromptButtons::YesNo, PromptIcon::Question);
        if (answer != PromptAnswer::Yes) {
            result.select = &node;
            return result;
        }
        if (fileNode) {
            while (!node.children.empty()) {
                Remove(document, *node.children.front(), result);
            }
            result.select = &node;
            document.SetDocumentChanged(true);
            return result;
        }
    } else if (fileNode) {
        result.select = &node;
        result.beep = true;
        return result;
    }
    result.select = NeighbourOrParent(node);
    Remove(document, node, result);
    document.SetDocumentChanged(true);
    return result;
}

bool IsInSubtree(const MenuNode& node, const MenuNode& other) {
    for (const MenuNode* up = other.parent; up != nullptr; up = up->parent) {
        if (up == &node) {
            return true;
        }
    }
    return false;
}

MoveResult MoveNode(DocumentContext& context, MenuNode& node, MenuNode& newParent,
                    std::size_t index) {
    MoveResult result;
    if (node.parent == nullptr || &newParent == &node || IsInSubtree(node, newParent)) {
        result.beep = true;
        return result;
    }
    MenuDocument& document = context.document;
    result.from = {node.parent, node.index()};
    result.wasExpanded = node.expanded;
    std::unique_ptr<MenuNode> taken = document.takeNode(node);
    index = std::min(index, newParent.children.size());
    result.node = &document.putNode(newParent, index, std::move(taken));
    result.to = {&newParent, index};
    document.SetDocumentChanged(true);
    return result;
}

MoveResult MoveNextTo(DocumentContext& context, MenuNode& target, MenuNode& node,
                      NodeRelation relation) {
    const bool refused = node.isRoot() || &target == &node || IsInSubtree(node, target) ||
                         (target.isRoot() && relation != NodeRelation::LastChild) ||
                         (relation == NodeRelation::LastChild && !IsMenu(target)) ||
                         IsFileNode(context, node) || IsFileNode(context, target) ||
                         (IsExtended(context) && target.isRoot());
    if (refused) {
        MoveResult result;
        result.beep = true;
        return result;
    }
    if (relation == NodeRelation::Before && node.nextSibling() == &target) {
        relation = NodeRelation::After;
    }
    // Counted without the node, which leaves its place first.
    NodePosition place = PlaceFor(target, relation);
    if (place.parent == node.parent && node.index() < place.index) {
        --place.index;
    }
    MoveResult result = MoveNode(context, node, *place.parent, place.index);
    if (result.node != nullptr) {
        result.node->expanded = false;
        context.document.nodeChanged(*result.node);
    }
    return result;
}

MoveResult MoveUp(DocumentContext& context, MenuNode& node) {
    MenuNode* target = node.previousSibling();
    return target == nullptr ? MoveResult{}
                             : MoveNextTo(context, *target, node, NodeRelation::Before);
}

MoveResult MoveDown(DocumentContext& context, MenuNode& node) {
    MenuNode* target = node.nextSibling();
    return target == nullptr ? MoveResult{}
                             : MoveNextTo(context, *target, node, NodeRelation::After);
}

MoveToResult MoveTo(DocumentContext& context, MenuNode& selected, MenuNode& destination,
                    bool contentsOnly) {
    MoveToResult result;
    if (IsExtended(context) || !IsMenu(destination)) {
        return result;
    }
    if (&destination == &selected || IsInSubtree(selected, destination)) {
        context.session.platform().prompts().showMessage(
            kProgramName, context.session.getString(3013), PromptIcon::Information);
        result.refused = true;
        result.select = &selected;
        return result;
    }
    if (contentsOnly && !selected.children.empty()) {
        // From the last to the first, each to the front: the contents keep their order.
        while (!selected.children.empty()) {
            result.moves.push_back(MoveNode(context, *selected.children.back(), destination, 0));
        }
    } else {
        result.moves.push_back(MoveNode(context, selected, destination, 0));
    }
    // The selection follows what moved: the user goes on there.
    result.select = destination.firstChild();
    context.document.SetDocumentChanged(true);
    return result;
}

void ReorderChildren(MenuDocument& document, MenuNode& parent,
                     const std::vector<MenuNode*>& order) {
    document.beginReset();
    std::vector<std::unique_ptr<MenuNode>> reordered;
    reordered.reserve(parent.children.size());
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
    document.endReset();
}

SortResult SortMenu(DocumentContext& context, MenuNode& menu, bool recursive,
                    const TextCompare& compare) {
    SortResult result;
    context.document.beginReset();
    SortChildren(context.document, menu, recursive, compare, result);
    context.document.endReset();
    context.document.SetDocumentChanged(true);
    return result;
}

SortResult SortSelectedMenu(DocumentContext& context, MenuNode& selected,
                            const TextCompare& compare) {
    MenuNode& menu = IsMenu(selected) || selected.parent == nullptr ? selected : *selected.parent;
    return SortMenu(context, menu, false, compare);
}

SortResult SortAllMenus(DocumentContext& context, const TextCompare& compare) {
    MenuNode& root = context.document.root();
    if (!IsExtended(context)) {
        return SortMenu(context, root, true, compare);
    }
    SortResult result;
    context.document.beginReset();
    for (const auto& fileNode : root.children) {
        SortChildren(context.document, *fileNode, false, compare, result);
    }
    context.document.endReset();
    context.document.SetDocumentChanged(true);
    return result;
}

bool CanRename(const DocumentContext& context, const MenuNode& node) {
    return !node.isRoot() && !node.isSeparator() && !IsFileNode(context, node);
}

RenameResult RenameNode(DocumentContext& context, MenuNode& node, const std::string& text) {
    RenameResult result;
    if (!CanRename(context, node)) {
        result.beep = true;
        return result;
    }
    if (TrimBlanks(text).empty()) {
        return result;
    }
    MenuDocument& document = context.document;
    result.oldText = node.text;
    const bool hasRecord = document.hasRecord(node);
    if (hasRecord) {
        result.oldTitle = document.recordOf(node).Title;
        result.oldMenu = document.recordOf(node).Menu;
    }
    std::string title;
    if (IsExtended(context)) {
        const std::string name = MakeUniqueTitle(context, MakeExtendedCommandName(text), node.key);
        node.text = name;
        title = name;
        if (hasRecord) {
            std::string tooltip = name.size() > 3 ? name.substr(3) : std::string();
            std::replace(tooltip.begin(), tooltip.end(), '_', ' ');
            document.recordOf(node).Menu = tooltip;
        }
    } else {
        node.text = text;
        title = node.isSubmenu() ? "-" + text : text;
        result.checkMnemonics = true;
    }
    if (hasRecord) {
        document.recordOf(node).Title = title;
    }
    result.renamed = true;
    document.nodeChanged(node);
    document.SetDocumentChanged(true);
    return result;
}

}  // namespace vexlo
