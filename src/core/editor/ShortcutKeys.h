#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/files/DocumentContext.h"

namespace vexlo {

// Start-menu shortcut keys: 0 none, 1 to 12 Ctrl+Alt+F1 to F12, 13 to 24 Ctrl+Alt+Shift+F1 to
// F12.
inline constexpr int kShortcutKeyCount = 24;

// The text of a key number in the key box.
std::string ShortcutKeyText(int number, const std::function<std::string(int)>& text);

// The key a record holds: 1 to 24, else 0 (other stored values are kept but count as none).
int ShortcutKeyOf(const MenuItemRecord& record);

// Which key numbers an entry still in the document holds (index 0 stays false).
std::array<bool, kShortcutKeyCount + 1> UsedShortcutKeys(const MenuItemTable& table);

// A change of an entry's key, which may take the key from other entries.
struct KeyChangePlan {
    struct Change {
        std::size_t slot = 0;
        std::string before;
        std::string after;
    };
    std::vector<Change> changes;  // empty: nothing to do, or the user kept the other keys

    bool empty() const { return changes.empty(); }
    void apply(DocumentContext& context);
    void revert(DocumentContext& context);
};

// Gives `item` key `number` (0: none). Each other entry that holds it is asked about (No is the
// default); Yes takes the key from it, No keeps everything as it was.
KeyChangePlan PlanShortcutKey(DocumentContext& context, MenuNode& item, int number);

}  // namespace vexlo
