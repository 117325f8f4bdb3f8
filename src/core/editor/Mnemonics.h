#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/menu/MenuDocument.h"

namespace vexlo {

// Access keys of menu titles. A title's visible part ends before the first backslash followed
// by "t" (either case: the two characters as they stand in the file, which separate a title
// from a displayed shortcut); every "&&" in it is a literal ampersand and is dropped. The
// mnemonic is the first remaining "&" with the character after it; a title whose first "&"
// ends it has none. Characters compare as Windows compares them, ignoring case.

// The visible part of a title, with every "&&" removed.
std::string VisibleTitle(std::string_view text);

// The mnemonic character (one code point, as written) of a title; empty when it has none.
std::string MnemonicOf(std::string_view text);

// Whether the visible part of `text` holds "&" + `character` anywhere, ignoring case.
bool HoldsMnemonic(std::string_view text, std::string_view character);

// What the check after a rename found.
struct RenamedMnemonicCheck {
    bool conflict = false;
    std::string mnemonic;                // the renamed title's mnemonic character, as typed
    std::string conflictTitle;           // the visible title of the first sibling holding it
    std::vector<std::string> available;  // letters of the title no sibling uses, in order
    int messageNumber = 0;               // the warning's string number
    std::string message;                 // the warning, filled in
};

// Checks the mnemonic of a node just renamed against the other entries of its menu
// (separators aside). Without a conflict only `conflict` = false and `mnemonic` are set.
// `text` gives the texts by string number.
RenamedMnemonicCheck CheckRenamedMnemonic(const MenuNode& node,
                                          const std::function<std::string(int)>& text);

// Entries of one menu level that share a mnemonic: the first entry with it and each later one
// that holds it, listed once.
struct MnemonicGroup {
    std::string mnemonic;  // the first entry's mnemonic character
    std::vector<MenuNode*> entries;
};

// The groups of shared mnemonics of every menu level (the root and each submenu with entries),
// levels in the order the nodes were created (a document just read: the file's order).
std::vector<MnemonicGroup> FindDuplicateMnemonics(MenuDocument& document);

// Every item and submenu without a mnemonic, in the order the nodes were created.
std::vector<MenuNode*> FindEntriesWithoutMnemonic(MenuDocument& document);

}  // namespace vexlo
