/*
 * Links the Shortcuts, ShortcutsWin and Alias sections of a settings file to menu entries in
 * Start-menu mode. A value that calls an entry, by the prefix and an entry number or by a decimal
 * or '$'-hexadecimal code in the configured range, is read into that entry's key and value fields.
 * HotkeyCalls, built from the settings and the table, drives both parsing and formatting, so the
 * two stay inverse. Renumbering or dropping entries is first planned as a list of changes, then
 * written in one batch, and only mirrored into the document after the batch commits.
 */
#include "core/files/HotkeyLinks.h"

#include <array>
#include <cstdio>

#include "core/ini/AbsentMarker.h"
#include "core/ini/IniStore.h"
#include "core/text/Blanks.h"
#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

// A whole text of digits in a base as a number; nothing for other text or an overflow.
std::optional<unsigned long long> Digits(std::string_view text, int base) {
    // An empty text has no digits and is not a number.
    if (text.empty()) {
        return std::nullopt;
    }
    unsigned long long value = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            return std::nullopt;
        }
        // Rearranged so the test itself cannot overflow: value * base + digit fits only while
        // value is at most (max - digit) / base.
        if (value > (~0ULL - static_cast<unsigned>(digit)) / static_cast<unsigned>(base)) {
            return std::nullopt;
        }
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    }
    return value;
}

// A section and, as pointers to members, the record fields that hold its key and the value that
// key calls.
struct HotkeySection {
    const char* name;
    std::string MenuItemRecord::*key;
    std::string MenuItemRecord::*value;
};

const std::array<HotkeySection, 3> kSections = {{
    {"Shortcuts", &MenuItemRecord::ShortcutsKey, &MenuItemRecord::ShortcutsCmd},
    {"ShortcutsWin", &MenuItemRecord::ShortcutsWinKey, &MenuItemRecord::ShortcutsWinCmd},
    {"Alias", &MenuItemRecord::AliasName, &MenuItemRecord::AliasCmd},
}};

}  // namespace

// "$" selects hexadecimal and a leading digit selects decimal; otherwise the value must be the
// prefix followed by an entry number from 1 to lastEntry. The bare prefix is rejected by the size
// test.
std::optional<HotkeyReference> ParseHotkeyReference(std::string_view value,
                                                    const HotkeyCalls& calls) {
    value = TrimBlanks(value);
    std::optional<unsigned long long> number;
    HotkeyForm form = HotkeyForm::Decimal;
    if (value.starts_with('$')) {
        number = Digits(value.substr(1), 16);
        form = HotkeyForm::Hexadecimal;
    } else if (!value.empty() && value.front() >= '0' && value.front() <= '9') {
        number = Digits(value, 10);
    } else if (value.size() > calls.prefix.size() && StartsWithIgnoringCase(value, calls.prefix)) {
        const auto entry = Digits(value.substr(calls.prefix.size()), 10);
        if (!entry || *entry < 1 || *entry > calls.lastEntry) {
            return std::nullopt;
        }
        return HotkeyReference{static_cast<std::size_t>(*entry), HotkeyForm::Prefix};
    }
    // Inverted or negative ranges are refused before codeStart is cast to unsigned, where a
    // negative value would wrap.
    if (!number || calls.codeStart > calls.codeEnd || calls.codeStart < 0 ||
        *number < static_cast<unsigned long long>(calls.codeStart) ||
        *number > static_cast<unsigned long long>(calls.codeEnd)) {
        return std::nullopt;
    }
    // Codes count entries from codeStart: with codeStart 5000, "5002" and "$138A" both give entry
    // 3.
    const auto entry =
        static_cast<std::size_t>(*number - static_cast<unsigned long long>(calls.codeStart) + 1);
    if (entry > calls.lastEntry) {
        return std::nullopt;
    }
    return HotkeyReference{entry, form};
}

// The inverse of ParseHotkeyReference: with codeStart 5000, entry 3 gives "5002" in decimal and
// "$138A" in hexadecimal, which is always written in upper case.
std::string HotkeyValue(std::size_t entry, HotkeyForm form, const HotkeyCalls& calls) {
    const auto code = static_cast<unsigned long long>(calls.codeStart) + entry - 1;
    switch (form) {
        case HotkeyForm::Prefix:
            return calls.prefix + std::to_string(entry);
        case HotkeyForm::Decimal:
            return std::to_string(code);
        case HotkeyForm::Hexadecimal: {
            char buffer[24];
            std::snprintf(buffer, sizeof buffer, "$%llX", code);
            return buffer;
        }
    }
    // Reached only for a form outside the three enumerators.
    return {};
}

HotkeyCalls CurrentHotkeyCalls(DocumentContext& context) {
    const Settings& settings = context.session.settings();
    HotkeyCalls calls;
    calls.prefix = settings.text(Setting::UserCommandPrefix);
    calls.codeStart = settings.integer(Setting::StartMenuCodeStart);
    calls.codeEnd = settings.integer(Setting::StartMenuCodeEnd);
    const long last = context.document.table().lastUsed();
    // When no slot is used, lastEntry is 0 and every reference is rejected.
    calls.lastEntry = last > 0 ? static_cast<std::size_t>(last) : 0;
    return calls;
}

void ReadHotkeySections(DocumentContext& context, const std::string& file) {
    FileMemory& memory = context.files;
    // Reset first, so any mode other than the Start menu ends with no calls and the prefix style.
    memory.hotkeysCallUserMenu = false;
    memory.userMenuCallStyle = static_cast<int>(HotkeyForm::Prefix);
    if (context.mode.mode != ProgramMode::StartMenu) {
        return;
    }
    const HotkeyCalls calls = CurrentHotkeyCalls(context);
    cProfile& profile = context.session.profile();
    MenuDocument& document = context.document;
    for (const HotkeySection& section : kSections) {
        profile.ReadSectionKeysNameOnly(section.name, file, 32700);
        std::vector<std::string> names;
        // The count is the last index, as the profile's lists give it.
        for (long i = 0; i <= profile.SectionKeysNameOnlyCount(); ++i) {
            names.push_back(profile.SectionKeysNameOnlyList(i));
        }
        for (const std::string& name : names) {
            const std::string value = std::string(
                TrimBlanks(profile.ReadValue(section.name, name, AbsentMarker(), file, 4096)));
            if (IsAbsent(value)) {
                continue;
            }
            const auto reference = ParseHotkeyReference(value, calls);
            if (!reference) {
                continue;
            }
            // When several keys call the same entry, the last one read fills its fields, and the
            // last match also sets the remembered style.
            document.setField(reference->entry, section.key, name);
            document.setField(reference->entry, section.value, value);
            memory.hotkeysCallUserMenu = true;
            memory.userMenuCallStyle = static_cast<int>(reference->form);
        }
    }
}

// A deletion has no value and shows as "[section] key" without "=".
std::string HotkeyChange::describe() const {
    return "[" + section + "] " + key + (value ? "=" + *value : std::string());
}

// Each listed slot gets its references rewritten for its new entry number in the given style;
// slots beyond the table are ignored. Then every slot from 1 whose record has no node key gets its
// references planned for deletion.
std::vector<HotkeyChange> PlanHotkeyChanges(
    const MenuDocument& document, const std::vector<std::pair<std::size_t, std::size_t>>& entries,
    HotkeyForm style, const HotkeyCalls& calls) {
    std::vector<HotkeyChange> changes;
    const MenuItemTable& table = document.table();
    auto plan = [&](std::size_t slot, const std::optional<std::size_t>& entry) {
        const MenuItemRecord& record = table[slot];
        for (const HotkeySection& section : kSections) {
            const std::string& key = record.*section.key;
            const std::string& value = record.*section.value;
            // Only a section where both the key and its value are present holds a reference.
            if (IsAbsent(key) || IsAbsent(value)) {
                continue;
            }
            std::optional<std::string> now;
            if (entry) {
                now = HotkeyValue(*entry, style, calls);
                // "cm_UserMenu1" already calls what "cm_usermenu1" would.
                if (EqualsIgnoreCase(*now, TrimBlanks(value))) {
                    continue;
                }
            }
            // The record's value, trimmed when it was read, is what the file must still hold for
            // the change to be applied.
            changes.push_back({section.name, key, value, std::move(now), slot});
        }
    };
    for (const auto& [slot, entry] : entries) {
        if (slot < table.size()) {
            plan(slot, entry);
        }
    }
    for (std::size_t slot = 1; slot < table.size(); ++slot) {
        if (table[slot].NodeKey.empty()) {
            plan(slot, std::nullopt);
        }
    }
    return changes;
}

// A change is written only where the file's trimmed value still equals the expected one; the
// others go to leftAlone. All writes are committed together.
HotkeyWriteResult WriteHotkeyChanges(DocumentContext& context, const std::string& file,
                                     const std::vector<HotkeyChange>& changes) {
    HotkeyWriteResult result;
    if (changes.empty()) {
        return result;
    }
    cProfile& profile = context.session.profile();
    IniBatch batch(context.session.store());
    for (const HotkeyChange& change : changes) {
        const std::string now = std::string(
            TrimBlanks(profile.ReadValue(change.section, change.key, AbsentMarker(), file)));
        if (now != change.expected) {
            result.leftAlone.push_back(change);
            continue;
        }
        if (change.value) {
            profile.WriteValue(change.section, change.key, *change.value, file);
        } else {
            profile.DeleteValue(change.section, change.key, file);
        }
        result.applied.push_back(change);
    }
    // On a failed commit nothing counts as applied and the document is left as it was.
    if (!batch.commit(&result.error)) {
        result.written = false;
        result.applied.clear();
        return result;
    }
    MenuDocument& document = context.document;
    for (const HotkeyChange& change : result.applied) {
        for (const HotkeySection& section : kSections) {
            // The document is updated only where the slot still holds the same key in that
            // section; a deletion marks both the key and the value absent.
            if (change.section != section.name ||
                document.table()[change.slot].*section.key != change.key) {
                continue;
            }
            if (change.value) {
                document.setField(change.slot, section.value, *change.value);
            } else {
                document.setField(change.slot, section.key, AbsentMarker());
                document.setField(change.slot, section.value, AbsentMarker());
            }
        }
    }
    return result;
}

}  // namespace vexlo
