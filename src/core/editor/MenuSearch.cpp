/*
 * Searches the document's records for a text and keeps the find window's state and history.
 * FindString walks the item table in slot order, folding case on both sides and mapping a hit's
 * key to its node. MenuSearch holds the text, the column, whole word and the slot where the next
 * search resumes, and sets that slot back to 0 whenever one of them changes. The history and
 * FindOptions live in the mode's section of the settings file: load reads them, remember and
 * clearHistory write the history in one batch, and saveOptions writes the options only after the
 * window was shown.
 */
#include "core/editor/MenuSearch.h"

#include <optional>
#include <unordered_map>

#include "core/Version.h"
#include "core/i18n/StringIds.h"
#include "core/ini/AbsentMarker.h"
#include "core/ini/IniStore.h"
#include "core/text/CaseFold.h"
#include "core/text/Parse.h"

namespace vexlo {

namespace {

// A title as the menu shows it: "&&" is one "&", a single "&" marks the next letter.
std::string WithoutMnemonicMarks(std::string_view title) {
    std::string shown;
    shown.reserve(title.size());
    for (std::size_t i = 0; i < title.size(); ++i) {
        // "&File" becomes "File" and "A&&B" becomes "A&B"; a single "&" is dropped, also at the
        // end.
        if (title[i] != '&') {
            shown += title[i];
        } else if (i + 1 < title.size() && title[i + 1] == '&') {
            shown += '&';
            ++i;
        }
    }
    return shown;
}

// Whether the folded field holds the folded text, the field enclosed in blanks for a search
// of whole words (whose text is enclosed already).
bool Holds(std::string_view field, const std::string& wanted, bool wholeWord) {
    const std::string folded = FoldCase(field);
    return (wholeWord ? " " + folded + " " : folded).find(wanted) != std::string::npos;
}

bool HoldsTitle(std::string_view title, const std::string& wanted, bool wholeWord) {
    // Both the title as stored and as shown are tried, so a search text with "&" can still match
    // the stored form.
    return Holds(title, wanted, wholeWord) || Holds(WithoutMnemonicMarks(title), wanted, wholeWord);
}

std::string FindKey(std::size_t number) {
    return "Find" + std::to_string(number);
}

}  // namespace

SearchHit FindString(DocumentContext& context, std::string_view text, std::size_t start,
                     SearchColumn column, bool wholeWord) {
    MenuDocument& document = context.document;
    const MenuItemTable& table = document.table();
    // The slot after the last used one ends the loop and is also the slot returned without a hit.
    const auto end = static_cast<std::size_t>(table.lastUsed() + 1);
    const std::string wanted = FoldCase(wholeWord ? " " + std::string(text) + " " : text);
    const bool extended = context.mode.mode == ProgramMode::ExtendedCommands;
    // Nodes by folded key, made at the first match (records of submenu ends have no node).
    std::unordered_map<std::string, MenuNode*> nodes;
    // The map is filled only on the first call, so a search that matches nothing never walks the
    // tree; keys are folded so that record and node keys differing in case still meet.
    const auto nodeOf = [&](const std::string& key) -> MenuNode* {
        if (nodes.empty()) {
            document.forEachNode([&](MenuNode& node) { nodes.emplace(FoldCase(node.key), &node); });
        }
        const auto found = nodes.find(FoldCase(key));
        return found == nodes.end() ? nullptr : found->second;
    };
    for (std::size_t slot = start; slot < end; ++slot) {
        const MenuItemRecord& record = table[slot];
        // Records with an empty or absent NodeKey are skipped.
        if (record.NodeKey.empty() || IsAbsent(record.NodeKey)) {
            continue;  // removed
        }
        bool onlyWithoutDash = false;
        if (column == SearchColumn::Command) {
            // An absent command never matches, whatever its marker text holds.
            if (IsAbsent(record.Cmd) || !Holds(record.Cmd, wanted, wholeWord)) {
                continue;
            }
        } else if (!HoldsTitle(record.Title, wanted, wholeWord)) {
            // A second try on the title without its leading "-"; such a match counts only for a
            // submenu, checked once its node is known.
            if (!record.Title.starts_with('-') ||
                !HoldsTitle(std::string_view(record.Title).substr(1), wanted, wholeWord)) {
                continue;
            }
            onlyWithoutDash = true;
        }
        MenuNode* node = nodeOf(record.NodeKey);
        // A match whose node is missing, the root, a mode 3 file node, or a non-submenu matched
        // only without its "-" is skipped and the search goes on.
        if (node == nullptr || node->isRoot() || (extended && node->isSubmenu()) ||
            (onlyWithoutDash && !node->isSubmenu())) {
            continue;
        }
        return {slot, node};
    }
    return {end, nullptr};
}

FindOptions ParseFindOptions(std::string_view text) {
    FindOptions options;
    // "3,1,1" gives selected 3, the command column and whole word; "x,2" gives 0, titles and no
    // whole word, as does any selected below -1.
    const std::vector<std::string_view> parts = SplitAt(text, ',');
    const auto number = [&parts](std::size_t index) {
        return index < parts.size() ? ParseWholeNumber(parts[index]) : std::nullopt;
    };
    if (const auto selected = number(0); selected && *selected >= -1) {
        options.selected = *selected;
    }
    if (number(1) == 1) {
        options.column = SearchColumn::Command;
    }
    options.wholeWord = number(2) == 1;
    return options;
}

std::string FormatFindOptions(const FindOptions& options) {
    // The column is written as its number, 0 for titles and 1 for commands.
    return std::to_string(options.selected) + "," +
           std::to_string(static_cast<int>(options.column)) + "," + (options.wholeWord ? "1" : "0");
}

void MenuSearch::load(Session& session) {
    history_.clear();
    for (std::size_t number = 1; number <= kSearchHistorySize; ++number) {
        std::string entry = session.profile().ReadValue(session.modeSection(), FindKey(number), "",
                                                        session.settingsFile());
        // Empty, absent and repeated entries (ignoring case) are dropped, so gaps close up and
        // later keys move forward.
        if (!entry.empty() && !IsAbsent(entry) && historyIndexOf(entry) < 0) {
            history_.push_back(std::move(entry));
        }
    }
    // The setting is read from the file before its text is parsed.
    session.load(Setting::FindOptions);
    loaded_ = ParseFindOptions(session.settings().text(Setting::FindOptions));
    text_.clear();
    column_ = loaded_.column;
    wholeWord_ = loaded_.wholeWord;
    // A new mode starts its search at the top, and options are written again only after the window
    // is shown in it.
    startPosition = 0;
    windowLoaded = false;
}

long MenuSearch::historyIndexOf(std::string_view text) const {
    for (std::size_t i = 0; i < history_.size(); ++i) {
        if (EqualsIgnoreCase(history_[i], text)) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

bool MenuSearch::remember(Session& session, const std::string& text) {
    if (text.empty() || historyIndexOf(text) >= 0) {
        return false;
    }
    // At 20 entries the list is cut to 19 before the new text goes in front, dropping the oldest.
    if (history_.size() >= kSearchHistorySize) {
        history_.resize(kSearchHistorySize - 1);
    }
    history_.insert(history_.begin(), text);
    write(session);
    return true;
}

void MenuSearch::clearHistory(Session& session) {
    history_.clear();
    text_.clear();
    startPosition = 0;
    write(session);
}

void MenuSearch::write(Session& session) const {
    // The batch gathers every write and delete into one commit.
    IniBatch batch(session.store());
    cProfile& profile = session.profile();
    for (std::size_t number = 1; number <= kSearchHistorySize; ++number) {
        // Keys beyond the list go, so that a list read with gaps does not come back.
        if (number <= history_.size()) {
            profile.WriteValue(session.modeSection(), FindKey(number), history_[number - 1],
                               session.settingsFile());
        } else {
            profile.DeleteValue(session.modeSection(), FindKey(number), session.settingsFile());
        }
    }
    batch.commit();
}

void MenuSearch::setText(std::string text) {
    text_ = std::move(text);
    startPosition = 0;
}

void MenuSearch::setColumn(SearchColumn column) {
    column_ = column;
    startPosition = 0;
}

void MenuSearch::setWholeWord(bool on) {
    wholeWord_ = on;
    startPosition = 0;
}

void MenuSearch::saveOptions(Session& session) const {
    if (!windowLoaded) {
        return;
    }
    // The index of the current text in the history, -1 when it is not there.
    session.settings().set(Setting::FindOptions,
                           FormatFindOptions({historyIndexOf(text_), column_, wholeWord_}));
    session.save(Setting::FindOptions);
}

MenuNode* MenuSearch::FindNextString(DocumentContext& context) {
    UserPrompts& prompts = context.session.platform().prompts();
    if (text_.empty()) {
        prompts.beep();
        return nullptr;
    }
    const SearchHit hit = FindString(context, text_, startPosition, column_, wholeWord_);
    if (hit.node == nullptr) {
        prompts.showMessage(kProgramName,
                            context.session.getString(str::kCannotFind) + " \"" + text_ + "\"",
                            PromptIcon::Information);
        // After a miss the next search begins again at slot 0, so the search wraps.
        startPosition = 0;
        return nullptr;
    }
    // The next search resumes at the slot after the hit, so the same entry is not found twice in a
    // row.
    startPosition = hit.slot + 1;
    return hit.node;
}

}  // namespace vexlo
