#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/Session.h"
#include "core/menu/MenuDocument.h"

namespace vexlo {

// How the Start menu's entries are exported as named commands into totalcmd.inc.
struct IncExportOptions {
    bool commandsOnly = true;            // lines for items only, not for separators and submenus
    bool codeInDescription = false;      // the code repeated at the end of each description
    std::string prefix = "cm_usermenu";  // names: prefix and entry number
    std::string category = "[________________User________________]";  // the block's header
    bool updateHotkeys = true;   // rewrite the hotkey lines that call entries
    bool rangeOnly = true;       // only codes within the range are written
    bool identifyByCode = true;  // an old line must also hold a code of the range
    long codeStart = 701;
    long codeEnd = 899;
};

// The options as the settings of the mode in use hold them; the prefix and the category are
// the working ones.
IncExportOptions LoadIncExportOptions(Session& session);
// The dialog's OK: the check boxes, the prefix and the category become the settings and are
// saved; the hotkey option only when its box could be used.
void SaveIncExportOptions(Session& session, const IncExportOptions& options,
                          bool hotkeyOptionShown);

// One line of the exported block: name=code;description.
struct IncEntryLine {
    std::string name;
    long code = 0;
    std::string description;

    std::string text() const;
};

// An item of the menu and the entry number it has in the saved section.
struct EntryNumber {
    std::size_t slot = 0;  // its record
    std::size_t entry = 0;
};

// What the export writes: the header line (the category) and the entry lines, as the dialog
// shows them.
struct IncExportPreview {
    std::string category;
    std::vector<IncEntryLine> entries;
    // Every item with a record, in menu order, with its entry number.
    std::vector<EntryNumber> items;
    // The menu holds nothing: the options that shape the entry lines do not apply.
    bool emptyMenu = true;

    // The lines as listed: the category first.
    std::vector<std::string> lines() const;
};

// Numbers the root's entries as the saved menu section does (separators and submenu ends
// count) and builds the lines for the options.
IncExportPreview BuildIncExportPreview(const MenuDocument& document,
                                       const IncExportOptions& options);

// The prefix box: its text as the working prefix ("cm_" in front unless it starts so, any
// case). An emptied box holds the default prefix again.
std::string PrefixFromBox(std::string_view text);
// What the prefix box takes of a typed character: letters and "_", a blank as "_"; nothing
// for any other character.
std::string PrefixBoxInput(std::string_view typed);
// The category box: its text, trimmed (the current category when that leaves nothing), with
// "[____" in front unless it starts with "[", and "____]" at the end unless it ends with "]".
std::string CategoryFromBox(std::string_view text, std::string_view current);

inline constexpr std::string_view kDefaultUserCommandPrefix = "cm_usermenu";

}  // namespace vexlo
