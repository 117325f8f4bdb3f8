#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/files/DocumentContext.h"

namespace vexlo {

// What the status bar tells about the selected entry and the document.
struct EntryStatus {
    std::size_t position = 0;  // 1-based among its siblings; 0 for the root
    std::size_t siblings = 0;
    // Modes 1 and 2: the N of the entry's menuN line if the menu were saved now.
    std::optional<std::size_t> entryNumber;
    // Mode 1: the name the export into totalcmd.inc gives the entry, and its command code
    // when that lies within the code range.
    std::string commandName;
    std::optional<long> code;
    // Mode 3: the command's em_ name.
    std::string extendedName;
};

// The entry number N of `node` as the menu section numbers its lines (separators and the end
// line of every submenu count); nothing for the root and for nodes outside the document.
std::optional<std::size_t> SavedEntryNumber(const MenuNode& root, const MenuNode& node);

EntryStatus StatusOfEntry(DocumentContext& context, const MenuNode& node);

// The entries the menu holds and how many it may hold (modes 1 and 2; mode 3 has no limit).
struct EntryCount {
    long used = 0;
    std::optional<long> limit;
};
EntryCount CountEntries(const DocumentContext& context);

// The entries whose command's target is missing, in tree order.
std::size_t CountBrokenLinks(const MenuNode& root);
// The next entry with a broken link after `from` in tree order, from the top again after the
// last; null when there is none.
const MenuNode* NextBrokenLink(const MenuNode& root, const MenuNode* from);

// The encoding of a settings file as it was read: "UTF-16", "UTF-8" or the code page's name;
// empty when the file cannot be read.
std::string FileEncodingName(Session& session, const std::string& file);

}  // namespace vexlo
