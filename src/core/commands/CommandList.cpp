/*
 * Builds and searches the command list. Command-file lines and the "em_" sections of an INI file
 * are appended as records in order. buildCategories then collects the header records,
 * applyTranslation rewrites descriptions and captions, and checkExistedCommands marks records Used
 * or Unused against a menu's item table. Lookups go through two hash maps, one keyed by folded
 * name and one by code, that hold 1-based record numbers. The maps are rebuilt lazily: clear,
 * append and applyTranslation reset indexed_, so the next find rebuilds them.
 */
#include "core/commands/CommandList.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <unordered_set>

#include "core/ini/IniFile.h"
#include "core/menu/MenuItemTable.h"
#include "core/text/Blanks.h"
#include "core/text/CaseFold.h"
#include "core/text/Parse.h"

namespace vexlo {

namespace {

// Calls `line` for every line of a text whose lines end with CR LF, LF or CR.
template <typename Visit>
void ForEachLine(std::string_view text, Visit line) {
    std::size_t start = 0;
    while (start < text.size()) {
        // Each line ends at the first CR or LF, and then one CR and one LF are skipped. CR LF is
        // one break, LF CR gives an empty line between, and a trailing break adds no empty last
        // line.
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        line(text.substr(start, end - start));
        start = end;
        if (start < text.size() && text[start] == '\r') {
            ++start;
        }
        if (start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
}

// Every occurrence of `key` in `text` (ignoring case) replaced by `value`.
std::string ReplaceIgnoringCase(const std::string& text, std::string_view key,
                                std::string_view value) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        // Matches do not overlap, because scanning resumes after the replaced text. The key must
        // not be empty, since a zero-length match would never advance at.
        if (at + key.size() <= text.size() &&
            EqualsIgnoreCase(std::string_view(text).substr(at, key.size()), key)) {
            out += value;
            at += key.size();
        } else {
            out += text[at++];
        }
    }
    return out;
}

}  // namespace

long LeadingNumber(std::string_view text) {
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < text.size() && IsBlank(text[at])) {
            ++at;
        }
    };
    skipBlanks();
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    long value = 0;
    // Blanks are skipped between digits too, so " - 1 2x" reads as -12.
    for (skipBlanks(); at < text.size(); skipBlanks()) {
        const char c = text[at];
        if (c < '0' || c > '9') {
            break;
        }
        const long digit = c - '0';
        // This tests value * 10 + digit > LONG_MAX without overflowing. When it would overflow,
        // the result saturates to LONG_MAX, or to LONG_MIN for a negative text.
        if (value > (LONG_MAX - digit) / 10) {
            return negative ? LONG_MIN : LONG_MAX;
        }
        value = value * 10 + digit;
        ++at;
    }
    return negative ? -value : value;
}

std::string CategoryName(std::string_view header) {
    std::size_t start = header.find('[');
    // Text before the first "[" is ignored, and without "[" the scan starts at 0. "[__ Misc __]"
    // loses its underscores to " Misc " and is then trimmed to "Misc". Without "]" the result is
    // empty.
    start = start == std::string_view::npos ? 0 : start + 1;
    while (start < header.size() && header[start] == '_') {
        ++start;
    }
    const std::string_view rest = header.substr(start);
    std::size_t end = rest.find(']');
    if (end == std::string_view::npos) {
        return {};
    }
    while (end > 0 && rest[end - 1] == '_') {
        --end;
    }
    return std::string(TrimBlanks(rest.substr(0, end)));
}

bool ContainsEveryWord(const CommandRecord& record, std::string_view words) {
    std::string folded;
    std::size_t at = 0;
    while (at < words.size()) {
        while (at < words.size() && IsBlank(words[at])) {
            ++at;
        }
        std::size_t end = at;
        while (end < words.size() && !IsBlank(words[end])) {
            ++end;
        }
        if (end > at) {
            // The folded text of name, description and code is built once, on the first non-empty
            // word, so a words text of only blanks returns true without folding anything.
            if (folded.empty()) {
                folded = FoldCase(record.Name) + '\n' + FoldCase(record.Description) + '\n' +
                         FoldCase(record.Code);
            }
            if (folded.find(FoldCase(words.substr(at, end - at))) == std::string::npos) {
                return false;
            }
        }
        at = end;
    }
    return true;
}

void CommandList::clear() {
    records_.clear();
    records_.reserve(1000);
    categories_.clear();
    indexed_ = false;
}

void CommandList::append(CommandRecord record) {
    records_.push_back(std::move(record));
    indexed_ = false;
}

void CommandList::addCommandFile(std::string_view text) {
    ForEachLine(text, [this](std::string_view line) { addCommandLine(line); });
}

void CommandList::addCommandLine(std::string_view raw) {
    const std::string_view line = TrimBlanks(raw);
    if (line.empty()) {
        return;
    }
    // A missing "=" or ";" is treated as lying at the end of the line. "cm_Foo=123;Does foo" gives
    // name "cm_Foo", code "123" and description "Does foo".
    const std::size_t equals = std::min(line.find('='), line.size());
    const std::size_t semicolon = std::min(line.find(';'), line.size());
    const std::string_view name = TrimBlanks(line.substr(0, equals));
    // The code exists only when ";" comes after "="; in "cm_X;a=b" the code is empty and the
    // description is "a=b".
    const std::string_view code = semicolon > equals
                                      ? TrimBlanks(line.substr(equals + 1, semicolon - equals - 1))
                                      : std::string_view();
    const std::string_view description =
        semicolon < line.size() ? TrimBlanks(line.substr(semicolon + 1)) : std::string_view();
    // The order of the tests matters. A cm_ line is always a command, and a line starting with ";"
    // is skipped. A negative code makes a command whose name is cut at the first blank. Anything
    // else, such as "[_Misc_]=0" with code 0, becomes a header that keeps the whole line.
    if (StartsWithIgnoringCase(line, "cm_")) {
        append({std::string(name), std::string(code), std::string(description),
                CommandStatus::Unused});
    } else if (line.front() == ';') {
        return;
    } else if (LeadingNumber(code) < 0) {
        append({std::string(name.substr(0, name.find(' '))), std::string(code),
                std::string(description), CommandStatus::Unused});
    } else {
        append({{}, {}, std::string(line), CommandStatus::Category});
    }
}

void CommandList::addExtendedBlock(const std::string& header, const IniFile* file) {
    append({{}, {}, header, CommandStatus::Category});
    if (file == nullptr) {
        return;
    }
    // seen holds folded section names, so of "em_Foo" and "EM_FOO" only the first one produces a
    // record.
    std::unordered_set<std::string> seen;
    for (const std::string& section : file->sectionNames()) {
        if (!StartsWithIgnoringCase(section, "em_") || !seen.insert(FoldCase(section)).second) {
            continue;
        }
        CommandRecord record{section, {}, {}, CommandStatus::Unchecked};
        // The description is the menu text when the section has one, else its cmd. A section
        // without cmd keeps an empty description even when it has a menu key.
        if (const auto cmd = file->value(section, "cmd")) {
            const auto menu = file->value(section, "menu");
            record.Description = menu ? *menu : *cmd;
        }
        append(std::move(record));
    }
}

void CommandList::buildCategories() {
    records_.shrink_to_fit();
    categories_.clear();
    categories_.push_back({"All", 0});
    for (std::size_t i = 0; i < records_.size(); ++i) {
        // Only headers starting with "[" become categories. RecordIndex is the header's 1-based
        // number, for example 5 for records_[4]. applyTranslation needs this to have run, because
        // it writes categories_.front().
        if (records_[i].isHeader() && records_[i].Description.starts_with('[')) {
            categories_.push_back({CategoryName(records_[i].Description), i + 1});
        }
    }
}

void CommandList::applyTranslation(std::string_view text) {
    ForEachLine(text, [this](std::string_view raw) {
        const std::string_view line = TrimBlanks(raw);
        const std::size_t equals = line.find('=');
        if (line.empty() || equals == std::string_view::npos) {
            return;
        }
        const std::string_view key = TrimBlanks(line.substr(0, equals));
        std::string_view value = TrimBlanks(line.substr(equals + 1));
        // Quotes are removed only when the value both starts and ends with one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (key.empty()) {
            return;  // replacing every empty text would never end
        }
        // A numeric key sets the description of the first command whose code equals the key as
        // text, so key "12" does not match a code written "012".
        if (ParseWholeNumber(key)) {
            for (CommandRecord& record : records_) {
                if (!record.isHeader() && record.Code == key) {
                    record.Description = std::string(value);
                    break;
                }
            }
            return;
        }
        // Category keys are compared ignoring case, and the first match wins. Its header line also
        // gets every occurrence of the key replaced, so key "Misc" with value "Divers" turns
        // "[_Misc_]=0" into "[_Divers_]=0".
        if (EqualsIgnoreCase(key, "all")) {
            categories_.front().Caption = std::string(value);
            return;
        }
        for (std::size_t i = 1; i < categories_.size(); ++i) {
            CategoryEntry& entry = categories_[i];
            if (EqualsIgnoreCase(entry.Caption, key)) {
                entry.Caption = std::string(value);
                // RecordIndex is 1-based, so subtracting 1 gives the header's position in
                // records_.
                CommandRecord& header = records_[entry.RecordIndex - 1];
                header.Description = ReplaceIgnoringCase(header.Description, key, value);
                break;
            }
        }
    });
    indexed_ = false;
}

void CommandList::buildIndexes() const {
    if (indexed_) {
        return;
    }
    byName_.clear();
    byCode_.clear();
    for (std::size_t i = 0; i < records_.size(); ++i) {
        // try_emplace keeps the first record for a repeated name or code, which gives the lowest
        // number findCommand promises. Headers are indexed too, under their empty name and code,
        // which is why checkExistedCommands checks isHeader on a hit.
        byName_.try_emplace(FoldCase(records_[i].Name), i + 1);
        byCode_.try_emplace(records_[i].Code, i + 1);
    }
    indexed_ = true;
}

std::size_t CommandList::findName(std::string_view name) const {
    buildIndexes();
    const auto found = byName_.find(FoldCase(name));
    return found == byName_.end() ? 0 : found->second;
}

std::size_t CommandList::findCode(std::string_view code) const {
    buildIndexes();
    const auto found = byCode_.find(std::string(code));
    return found == byCode_.end() ? 0 : found->second;
}

std::size_t CommandList::findCommand(std::string_view command) const {
    // cm_ and em_ texts are looked up by name as given in full, blanks included.
    if (StartsWithIgnoringCase(command, "em_") || StartsWithIgnoringCase(command, "cm_")) {
        return findName(command);
    }
    std::string text(command);
    // Hex digits after "$" are read up to the first non-hex character, clamped to 0xFFFFFFFF, and
    // turned into decimal text, so "$1A" becomes "26".
    if (command.starts_with('$')) {
        unsigned long long value = 0;
        for (char c : command.substr(1)) {
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) {
                break;
            }
            value = std::min(value * 16 + static_cast<unsigned>(digit), 0xFFFFFFFFull);
        }
        text = std::to_string(value);
    }
    // A nonzero leading number means a code lookup of the whole text. Zero, including any text
    // that does not start with a number, falls back to a name lookup of the part before the first
    // blank.
    if (LeadingNumber(text) != 0) {
        return findCode(text);
    }
    return findName(std::string_view(text).substr(0, text.find(' ')));
}

std::string CommandList::hexCode(std::size_t number) const {
    // Negative codes as the 32-bit value Total Commander reads.
    const auto value = static_cast<std::uint32_t>(LeadingNumber(record(number).Code));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "$%X", static_cast<unsigned>(value));
    return buffer;
}

void CommandList::checkExistedCommands(const MenuItemTable& table) {
    // Statuses are reset first, so commands no longer called by the table end up Unused; headers
    // keep Category.
    for (CommandRecord& record : records_) {
        if (!record.isHeader()) {
            record.Status = CommandStatus::Unused;
        }
    }
    // Slots 0 through lastUsed are visited inclusive, and slots with an empty NodeKey are skipped.
    for (long slot = 0; slot <= table.lastUsed(); ++slot) {
        const MenuItemRecord& item = table[static_cast<std::size_t>(slot)];
        if (item.NodeKey.empty()) {
            continue;
        }
        // Only the lowest-numbered record matching the item's Cmd is marked Used.
        const std::size_t found = findCommand(item.Cmd);
        if (found != 0 && !records_[found - 1].isHeader()) {
            records_[found - 1].Status = CommandStatus::Used;
        }
    }
}

}  // namespace vexlo
