/*
 * Turns start-menu shortcut key numbers into display text, reads them from records, and plans key
 * changes as lists of per-slot record edits. PlanShortcutKey first asks about each other entry
 * already holding the wanted key. The edit of the chosen entry comes last in the list. apply
 * writes the `after` values in order, and revert writes the `before` values back in reverse.
 */
#include "core/editor/ShortcutKeys.h"

#include "core/Version.h"
#include "core/i18n/StringIds.h"
#include "core/ini/AbsentMarker.h"
#include "core/text/Parse.h"

namespace vexlo {

std::string ShortcutKeyText(int number, const std::function<std::string(int)>& text) {
    // Zero and out-of-range numbers both show the no-key text.
    if (number < 1 || number > kShortcutKeyCount) {
        return text(str::kNoShortcutKey);
    }
    std::string shown = text(str::kCtrl) + "+" + text(str::kAlt) + "+";
    // Example: 15 shows the Ctrl, Alt and Shift texts joined by "+", then "F3". A value of 12
    // stays F12.
    if (number > 12) {
        shown += text(str::kShift) + "+";
        number -= 12;
    }
    return shown + "F" + std::to_string(number);
}

int ShortcutKeyOf(const MenuItemRecord& record) {
    if (IsAbsent(record.Key)) {
        return 0;
    }
    // Text that is not a whole number, or a number outside 1 to 24, counts as 0.
    const auto number = ParseWholeNumber(record.Key);
    return number && *number >= 1 && *number <= kShortcutKeyCount ? static_cast<int>(*number) : 0;
}

std::array<bool, kShortcutKeyCount + 1> UsedShortcutKeys(const MenuItemTable& table) {
    std::array<bool, kShortcutKeyCount + 1> used{};
    for (std::size_t slot = 0; slot < table.size(); ++slot) {
        const MenuItemRecord& record = table[slot];
        // Records of deleted nodes, whose NodeKey is empty or absent, do not count.
        if (!record.NodeKey.empty() && !IsAbsent(record.NodeKey)) {
            used[static_cast<std::size_t>(ShortcutKeyOf(record))] = true;
        }
    }
    // Every record without a key marks index 0, so it is cleared here.
    used[0] = false;
    return used;
}

void KeyChangePlan::apply(DocumentContext& context) {
    for (const Change& change : changes) {
        context.document.setField(change.slot, &MenuItemRecord::Key, change.after);
    }
}

void KeyChangePlan::revert(DocumentContext& context) {
    // Undoes the edits in the reverse of the order apply made them.
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
        context.document.setField(it->slot, &MenuItemRecord::Key, it->before);
    }
}

KeyChangePlan PlanShortcutKey(DocumentContext& context, MenuNode& item, int number) {
    KeyChangePlan plan;
    MenuDocument& document = context.document;
    // With no record or an out-of-range number, the plan is empty.
    if (!document.hasRecord(item) || number < 0 || number > kShortcutKeyCount) {
        return plan;
    }
    const std::size_t edited = document.slotOf(item);
    const MenuItemTable& table = document.table();
    // "None" is stored as the absent marker, not as "0".
    const std::string wanted = number == 0 ? AbsentMarker() : std::to_string(number);
    // Nothing is planned when the key is already right. For 0, the stored key must also really be
    // absent. A stored "99" reads as 0 but is still rewritten to the marker.
    if (ShortcutKeyOf(table[edited]) == number && (number != 0 || IsAbsent(table[edited].Key))) {
        return plan;
    }
    Session& session = context.session;
    // Conflicts by slot: two entries of one title are two entries.
    for (std::size_t slot = 0; number != 0 && slot < table.size(); ++slot) {
        const MenuItemRecord& other = table[slot];
        if (slot == edited || other.NodeKey.empty() || IsAbsent(other.NodeKey) ||
            ShortcutKeyOf(other) != number) {
            continue;
        }
        const std::string question =
            session.getString(str::kShortcutAssignedTo) + "\n" + other.Title + "\n\n" +
            session.getString(str::kAssignShortcutTo) + "\n" + table[edited].Title;
        // Any answer other than Yes returns an empty plan. Changes agreed for earlier entries in
        // this loop are dropped along with it.
        if (session.platform().prompts().ask(kProgramName, question, PromptButtons::YesNo,
                                             PromptIcon::Warning,
                                             PromptAnswer::No) != PromptAnswer::Yes) {
            return {};  // the entry keeps its key and the other entries theirs
        }
        // The other entry's current key is kept as `before`, so revert can give it back.
        plan.changes.push_back({slot, other.Key, AbsentMarker()});
    }
    plan.changes.push_back({edited, table[edited].Key, wanted});
    return plan;
}

}  // namespace vexlo
