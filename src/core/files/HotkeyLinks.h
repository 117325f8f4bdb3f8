#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/files/DocumentContext.h"

namespace vexlo {

// How a hotkey value calls a Start-menu entry.
enum class HotkeyForm {
    Prefix = 1,       // the user command prefix and the entry number
    Decimal = 2,      // the entry's command code
    Hexadecimal = 3,  // "$" and the code in hexadecimal
};

struct HotkeyReference {
    std::size_t entry = 0;
    HotkeyForm form = HotkeyForm::Prefix;
};

// The code range and prefix that make a value a call of a Start-menu entry.
struct HotkeyCalls {
    std::string prefix = "cm_usermenu";
    long codeStart = 701;
    long codeEnd = 899;
    std::size_t lastEntry = 0;  // entries run from 1 to the last slot in use
};

// The entry a whole hotkey value calls: "$" and hexadecimal digits or decimal digits only for a
// code within the range, the prefix (any case) and digits only for an entry number; the entry
// must lie between 1 and the last one. Nothing for any other value.
std::optional<HotkeyReference> ParseHotkeyReference(std::string_view value,
                                                    const HotkeyCalls& calls);

// The value that calls `entry` in a form.
std::string HotkeyValue(std::size_t entry, HotkeyForm form, const HotkeyCalls& calls);

// The calls as the settings of the current mode define them, for the document's table.
HotkeyCalls CurrentHotkeyCalls(DocumentContext& context);

// Mode 1: links the lines of [Shortcuts], [ShortcutsWin] and [Alias] of the settings file
// (with its redirection) that call Start-menu entries to the entries' records, and notes in
// the file memory whether any line did and the form of the last one.
void ReadHotkeySections(DocumentContext& context, const std::string& file);

// A linked hotkey line to bring up to date: its value as read and the new one (nothing:
// the line goes).
struct HotkeyChange {
    std::string section;
    std::string key;
    std::string expected;
    std::optional<std::string> value;
    std::size_t slot = 0;  // the record that links it

    // "[Section] key=value", or "[Section] key" for a line that goes.
    std::string describe() const;
};

// The changes after the entries were numbered anew: each linked line of an item in `entries`
// (its slot and its new entry number) calls the new number in `style`; the lines of deleted
// items go. Lines whose value stays are left out.
std::vector<HotkeyChange> PlanHotkeyChanges(
    const MenuDocument& document, const std::vector<std::pair<std::size_t, std::size_t>>& entries,
    HotkeyForm style, const HotkeyCalls& calls);

struct HotkeyWriteResult {
    bool written = true;
    std::string error;                    // why the settings file could not be written
    std::vector<HotkeyChange> applied;    // now on disk; the records follow them
    std::vector<HotkeyChange> leftAlone;  // changed on disk since the read: not touched
};

// Writes the changes into the settings file `file` (with its redirection; each file written
// once). A line whose value on disk is no longer the one read is left alone. The records of
// the lines written take their new values.
HotkeyWriteResult WriteHotkeyChanges(DocumentContext& context, const std::string& file,
                                     const std::vector<HotkeyChange>& changes);

}  // namespace vexlo
