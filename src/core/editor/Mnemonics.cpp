/*
 * Finds and checks the access keys of menu titles. VisibleTitle cuts a title down to what the menu
 * shows, and MnemonicOf and HoldsMnemonic read that result. The rename check compares one node
 * with its siblings and builds a warning from supplied texts. The two document scans walk every
 * node in the order its record's slot gives.
 */
#include "core/editor/Mnemonics.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "core/i18n/Placeholders.h"
#include "core/i18n/StringIds.h"
#include "core/ini/AbsentMarker.h"
#include "core/text/Blanks.h"
#include "core/text/CaseFold.h"
#include "core/text/Utf8.h"

namespace vexlo {

namespace {

// The nodes in the order they were created: by their records' slots, which are handed out in
// that order; a node without a record (none should be) comes last, in display order.
std::vector<MenuNode*> NodesInCreationOrder(MenuDocument& document) {
    // Keys are folded so that a record finds its node whatever the case. When two nodes fold to
    // the same key, emplace keeps the first one, and the root goes in first.
    std::unordered_map<std::string, MenuNode*> byKey;
    std::vector<MenuNode*> displayOrder{&document.root()};
    document.forEachNode([&](MenuNode& node) { displayOrder.push_back(&node); });
    for (MenuNode* node : displayOrder) {
        byKey.emplace(FoldCase(node->key), node);
    }
    std::vector<MenuNode*> ordered;
    ordered.reserve(displayOrder.size());
    std::unordered_set<const MenuNode*> placed;
    const MenuItemTable& table = document.table();
    // Slots are walked in ascending order, which is the order the records were added.
    for (std::size_t slot = 0; slot < table.size(); ++slot) {
        const std::string& key = table[slot].NodeKey;
        if (key.empty() || IsAbsent(key)) {
            continue;  // a deleted node's record
        }
        const auto found = byKey.find(FoldCase(key));
        // The placed set makes a node named by several records appear only once, at its first
        // slot.
        if (found != byKey.end() && placed.insert(found->second).second) {
            ordered.push_back(found->second);
        }
    }
    // Nodes that no record names, such as the root when its key is in no record, are appended here
    // in display order.
    for (MenuNode* node : displayOrder) {
        if (placed.insert(node).second) {
            ordered.push_back(node);
        }
    }
    return ordered;
}

}  // namespace

std::string VisibleTitle(std::string_view text) {
    // The cut is at the first two-character pair "\t" or "\T". For example, "&Open\tCtrl+O"
    // becomes "&Open". The bound stops a trailing lone backslash from being read past the end.
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] == '\\' && (text[at + 1] == 't' || text[at + 1] == 'T')) {
            text = text.substr(0, at);
            break;
        }
    }
    std::string visible;
    visible.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Both characters of "&&" are skipped, so "Save && &Exit" becomes "Save  &Exit". A single
        // "&" is kept so that MnemonicOf can find it.
        if (text[at] == '&' && at + 1 < text.size() && text[at + 1] == '&') {
            ++at;
        } else {
            visible += text[at];
        }
    }
    return visible;
}

std::string MnemonicOf(std::string_view text) {
    const std::string visible = VisibleTitle(text);
    const std::size_t amp = visible.find('&');
    // There is no mnemonic when the title has no "&" or its first "&" is the last character, as in
    // "Tools&".
    if (amp == std::string::npos || amp + 1 >= visible.size()) {
        return {};
    }
    std::size_t end = amp + 1;
    // NextCodePoint moves end past one whole code point, so a multi-byte UTF-8 letter comes back
    // complete.
    NextCodePoint(visible, end);
    return visible.substr(amp + 1, end - amp - 1);
}

bool HoldsMnemonic(std::string_view text, std::string_view character) {
    if (character.empty()) {
        return false;
    }
    // Any "&" + character counts, not only the first "&". For example, "A&b &c" holds both "b" and
    // "c".
    return FoldCase(VisibleTitle(text)).find(FoldCase("&" + std::string(character))) !=
           std::string::npos;
}

RenamedMnemonicCheck CheckRenamedMnemonic(const MenuNode& node,
                                          const std::function<std::string(int)>& text) {
    RenamedMnemonicCheck check;
    check.mnemonic = MnemonicOf(node.text);
    // Without a mnemonic or a parent, only `mnemonic` is filled in.
    if (check.mnemonic.empty() || node.parent == nullptr) {
        return check;
    }
    // The node itself is not skipped here, so its own mnemonic is never offered back as available.
    std::vector<std::string> used;  // folded
    for (const auto& sibling : node.parent->children) {
        if (sibling->isSeparator()) {
            continue;
        }
        const std::string character = MnemonicOf(sibling->text);
        if (!character.empty()) {
            used.push_back(FoldCase(character));
        }
        // A sibling conflicts if it holds "&" + the mnemonic anywhere, not only as its own
        // mnemonic. Only the first such sibling's title is kept.
        if (!check.conflict && sibling.get() != &node &&
            HoldsMnemonic(sibling->text, check.mnemonic)) {
            check.conflict = true;
            check.conflictTitle = VisibleTitle(sibling->text);
        }
    }
    if (!check.conflict) {
        return check;
    }
    // Each letter of the title once, in the case it first has, unless a sibling uses it.
    const std::string title = VisibleTitle(node.text);
    std::unordered_set<std::string> seen;
    for (std::size_t at = 0; at < title.size();) {
        const std::size_t start = at;
        NextCodePoint(title, at);
        const std::string character = title.substr(start, at - start);
        // A "&" or a single-byte blank is skipped. `at` has already moved on, so the loop still
        // advances.
        if (character == "&" || (character.size() == 1 && IsBlank(character[0]))) {
            continue;
        }
        const std::string folded = FoldCase(character);
        // Example: title "Save As" with a sibling using "s". The "S" is used, then "a", "v" and
        // "e" are free, the blank is skipped, and "A" and "s" were seen already. The list is
        // "a,v,e".
        if (seen.insert(folded).second &&
            std::find(used.begin(), used.end(), folded) == used.end()) {
            check.available.push_back(character);
        }
    }
    // With nothing free, the warning gets two values; otherwise it also gets the comma-joined
    // list.
    if (check.available.empty()) {
        check.messageNumber = str::kDuplicateMnemonicNoneFree;
        check.message = FillText(text(check.messageNumber), {check.mnemonic, check.conflictTitle});
    } else {
        std::string list;
        for (const std::string& character : check.available) {
            list += (list.empty() ? "" : ",") + character;
        }
        check.messageNumber = str::kDuplicateMnemonic;
        check.message =
            FillText(text(check.messageNumber), {check.mnemonic, check.conflictTitle, list});
    }
    return check;
}

std::vector<MnemonicGroup> FindDuplicateMnemonics(MenuDocument& document) {
    std::vector<MnemonicGroup> groups;
    std::unordered_set<const MenuNode*> listed;
    // An item has no children, so only the root and submenus produce groups.
    for (MenuNode* menu : NodesInCreationOrder(document)) {
        // The reported set stops a later entry from being counted under two earlier entries of the
        // same menu.
        std::unordered_set<const MenuNode*> reported;
        const auto& children = menu->children;
        for (std::size_t first = 0; first < children.size(); ++first) {
            MenuNode* entry = children[first].get();
            const std::string character =
                entry->isSeparator() ? std::string() : MnemonicOf(entry->text);
            if (character.empty()) {
                continue;
            }
            MnemonicGroup group{character, {}};
            // Later entries match by HoldsMnemonic, so any "&" + character in their title counts.
            for (std::size_t later = first + 1; later < children.size(); ++later) {
                MenuNode* other = children[later].get();
                if (other->isSeparator() || reported.contains(other) ||
                    !HoldsMnemonic(other->text, character)) {
                    continue;
                }
                reported.insert(other);
                // The listed set spans every menu, so a node is in at most one group. A group may
                // therefore lack its first entry when an earlier group already took it.
                for (MenuNode* row : {entry, other}) {
                    if (listed.insert(row).second) {
                        group.entries.push_back(row);
                    }
                }
            }
            // A first entry that no later one matched makes no group.
            if (!group.entries.empty()) {
                groups.push_back(std::move(group));
            }
        }
    }
    return groups;
}

std::vector<MenuNode*> FindEntriesWithoutMnemonic(MenuDocument& document) {
    std::vector<MenuNode*> found;
    for (MenuNode* node : NodesInCreationOrder(document)) {
        // Separators and the root are never reported.
        if ((node->isItem() || node->isSubmenu()) && MnemonicOf(node->text).empty()) {
            found.push_back(node);
        }
    }
    return found;
}

}  // namespace vexlo
