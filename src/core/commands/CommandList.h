#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vexlo {

class IniFile;
class MenuItemTable;

// What a record of the command list is to the open document.
enum class CommandStatus {
    Unchecked = 0,  // an extended command before the first check
    Used = 1,
    Unused = 2,
    Category = 3,  // a category header
};

// One line of the command list: a command, or a category header (whose Description holds the
// whole header line).
struct CommandRecord {
    std::string Name;
    std::string Code;  // as written in the file; empty for extended commands
    std::string Description;
    CommandStatus Status = CommandStatus::Unused;
    bool isHeader() const { return Status == CommandStatus::Category; }
};

// An entry of the category list: its caption and the number of its header record (0: "All").
struct CategoryEntry {
    std::string Caption;
    std::size_t RecordIndex = 0;
};

// The leading decimal value of a text: an optional sign and digits, blanks skipped, 0 when
// there is none; saturated instead of overflowing.
long LeadingNumber(std::string_view text);

// The caption of a category header line: "[_____Misc_____]=0" gives "Misc".
std::string CategoryName(std::string_view header);

// Whether a command's name, description or code holds every blank-separated word of `words`
// (any case); true for no words.
bool ContainsEveryWord(const CommandRecord& record, std::string_view words);

// Total Commander's internal commands and the user's extended commands as one ordered list,
// with category headers, the category list and the lookups. Record numbers run from 1 to
// count(); 0 means none.
class CommandList {
public:
    // Empties the list and the categories.
    void clear();
    // Adds the lines of a command list file (totalcmd.inc), decoded, with any line ends.
    void addCommandFile(std::string_view text);
    // Adds one line of a command list file.
    void addCommandLine(std::string_view line);
    // Adds an extended-command block: its header, then one record per "em_" section of
    // `file` (null: the file does not exist), each name once.
    void addExtendedBlock(const std::string& header, const IniFile* file);
    // Builds the category list: "All", then every header that starts with "[".
    void buildCategories();
    // Applies a description translation file, decoded, with any line ends.
    void applyTranslation(std::string_view text);

    std::size_t count() const { return records_.size(); }
    const CommandRecord& record(std::size_t number) const { return records_[number - 1]; }
    const std::vector<CommandRecord>& records() const { return records_; }
    const std::vector<CategoryEntry>& categories() const { return categories_; }
    void setStatus(std::size_t number, CommandStatus status) {
        records_[number - 1].Status = status;
    }

    // The lowest record number whose name (for "cm_..." and "em_..."), code (for a number, or
    // "$" and a hexadecimal number) or name up to the first blank (anything else) matches,
    // ignoring case; 0 when none does.
    std::size_t findCommand(std::string_view command) const;
    // "$" and the numeric value of a record's code in upper-case hexadecimal.
    std::string hexCode(std::size_t number) const;
    // Marks the commands the records of a document's item table call as used, all others as
    // unused.
    void checkExistedCommands(const MenuItemTable& table);

    // Set once a load has finished; set false to have the next use load again.
    bool loaded = false;

private:
    void append(CommandRecord record);
    void buildIndexes() const;
    std::size_t findName(std::string_view name) const;
    std::size_t findCode(std::string_view code) const;

    std::vector<CommandRecord> records_;
    std::vector<CategoryEntry> categories_;
    // First record number of each folded name and of each code; built when first needed.
    mutable std::unordered_map<std::string, std::size_t> byName_;
    mutable std::unordered_map<std::string, std::size_t> byCode_;
    mutable bool indexed_ = false;
};

}  // namespace vexlo
