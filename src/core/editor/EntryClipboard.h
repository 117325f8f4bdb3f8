#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/editor/StructureEditing.h"

namespace vexlo {

// Cut, copy and paste of entries. What is copied is an entry with everything below it, as the
// mode's own INI text, which another document, another mode or another settings file can take.

// An entry as the clipboard carries it.
struct ClipEntry {
    enum class Kind { Item, Submenu, Separator };
    Kind kind = Kind::Item;
    // An item's title (mode 3: the command's name); a submenu's title without its "-".
    std::string title;
    // Cmd, Param, Path, Iconic, Menu and Button; every other field absent.
    MenuItemRecord values = MenuItemRecord::Absent();
    std::vector<ClipEntry> children;  // a submenu's entries
};

// A node with everything below it, without its shortcut key and hotkey links (one key calls
// one entry). The root and the file nodes of mode 3 give nothing.
std::vector<ClipEntry> CopyEntries(DocumentContext& context, const MenuNode& node);

// The entries as the mode's files hold them, each line ended by CR LF: modes 1 and 2 the keys
// menuN, cmdN, paramN, pathN and iconicN numbered from 1 (a submenu ends with "--"); mode 3 one
// section per command with cmd, param, path, iconic, menu and button, and an empty line.
std::string EntriesText(ProgramMode mode, const std::vector<ClipEntry>& entries);

// The entries of such text: modes 1 and 2 the numbered keys before the first section header,
// or else of the first section that holds menu1; mode 3 every section without the keys of a
// menu's entries. Nothing when the text holds no entry of that form.
std::optional<std::vector<ClipEntry>> ParseEntriesText(Session& session, ProgramMode mode,
                                                       const std::string& text);

// Entries of one mode as another mode takes them. Into mode 3 every item of a submenu comes
// out on its own, separators and submenus go, a title becomes the command's menu text and,
// without "&" and with the "em_" rule, its name. Out of mode 3 the menu text, or the name when
// it has none, becomes the title; menu text and icon stay behind. Between modes 1 and 2
// everything is taken.
std::vector<ClipEntry> ConvertEntries(ProgramMode from, ProgramMode to,
                                      std::vector<ClipEntry> entries);

// A node taken out by a cut, with the keys its records held, until a paste puts it back.
struct CutNode {
    std::unique_ptr<MenuNode> node;  // null while the node is in the tree
    std::string key;
    std::vector<std::pair<std::size_t, std::string>> keys;  // slot, key it held
};

// A cut: the node leaves the tree at once, its records lose their keys and keep their slots.
struct CutPlan {
    MenuNode* node = nullptr;    // null: refused
    MenuNode* select = nullptr;  // the node to select afterwards
    bool beep = false;
    // Shared with a paste that puts the node back.
    std::shared_ptr<CutNode> cut;

    void apply(DocumentContext& context);
    void revert(DocumentContext& context);

private:
    NodePosition from_;
};

// Refused (beep) for the root and the file nodes of mode 3.
CutPlan PlanCut(DocumentContext& context, MenuNode& node);

// A paste: new entries, or the node of a cut with its slots, records and keys, placed as an
// addition is placed relative to the selected node.
struct PastePlan {
    NodePosition place;  // parent null: refused
    bool beep = false;
    std::optional<long> entriesFound;
    std::vector<ClipEntry> entries;
    std::shared_ptr<CutNode> cut;  // set: this node goes back instead of new entries
    // The pasted top-level nodes, made on the first apply.
    std::vector<MenuNode*> nodes;

    bool refused() const { return place.parent == nullptr; }
    MenuNode* first() const { return nodes.empty() ? nullptr : nodes.front(); }
    void apply(DocumentContext& context);
    void revert(DocumentContext& context);

private:
    std::unique_ptr<MenuNode> build(DocumentContext& context, const ClipEntry& entry);
    std::vector<std::unique_ptr<MenuNode>> out_;             // the nodes while not in the tree
    std::vector<std::pair<std::size_t, std::string>> keys_;  // slot, key of every new node
    // Mode 3: the cut command's name, and the one it gets when another command took it since.
    std::string cutName_;
    std::string pastedName_;
    bool reserved_ = false;
};

// Entries of the document's mode pasted at the selected node; in mode 3 only the items, each
// with its name made unique among the commands. Refused (beep)
// where no command could be added or when nothing is left to paste, and (with its message)
// when the item limit leaves no room for all the lines.
PastePlan PlanPaste(DocumentContext& context, MenuNode& selected, std::vector<ClipEntry> entries);
// The node of a cut put back at the selected node, under the same rules.
PastePlan PlanPasteCut(DocumentContext& context, MenuNode& selected, std::shared_ptr<CutNode> cut);

}  // namespace vexlo
