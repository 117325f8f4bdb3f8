#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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

}  // namespace vexlo
