#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ini/IniEncoding.h"
#include "core/ini/IniFile.h"

namespace vexlo {

// cmd, param, path, iconic, menu and button.
inline constexpr std::size_t kCommandKeyCount = 6;

// The names of a command's keys, in the order they are written.
inline constexpr std::array<const char*, kCommandKeyCount> kCommandKeyNames{
    "cmd", "param", "path", "iconic", "menu", "button"};

// The position of a key name (any case) in kCommandKeyNames.
std::optional<std::size_t> CommandKeyIndex(std::string_view name);

// What a command says: its name and its six values (absent ones empty).
struct CommandContent {
    std::string name;
    std::array<std::string, kCommandKeyCount> values;
    bool operator==(const CommandContent&) const = default;
};

// One form a command's section had in a file: its bytes, from the header up to the next one,
// and what they said.
struct CommandSectionVersion {
    std::string bytes;
    CommandContent content;
};

// What a file held of one command, in the file's encoding: the lines a save carries over,
// every spelling the command's header and values have had, and every form of the section,
// so that a name, a value or a whole section that comes back (by Undo, say) is written as it
// was.
struct SavedCommandSection {
    std::string name;  // the section's name when last read or written
    std::vector<std::pair<std::string, IniLineEnd>> kept;  // other lines, each with its end
    std::map<std::string, std::string> headers;            // header lines by section name
    // The raw values of cmd, param, path, iconic, menu and button, in that order.
    std::array<std::vector<std::string>, kCommandKeyCount> values;
    std::vector<CommandSectionVersion> versions;  // the newest last
};

// The sections of one file of commands by the key of the node they were read into or last
// written from. A command whose section is gone from the file (deleted and saved, then
// brought back by Undo) or renamed keeps what its section held.
struct CommandSectionMemory {
    IniEncoding encoding = IniEncoding::Ansi;
    std::map<std::string, SavedCommandSection> byNodeKey;
    // The lines before the first section when the file last had sections, for a file that
    // gets commands again after a save left it without any.
    std::string leading;
};

// The parts of a section's lines a save carries over. Views point into the lines.
struct CommandSectionParts {
    std::string_view header;
    // The value bytes (trimmed, quotes kept) of the first line of each command key.
    std::array<std::optional<std::string_view>, kCommandKeyCount> values;
    // Every other line but blank ones (unknown keys, comments, other text) with its end; later
    // lines of a command key are left out.
    std::vector<std::pair<std::string_view, IniLineEnd>> kept;
};

// Splits a section's lines (IniFile::sectionLines) into its parts.
CommandSectionParts PartsOf(const std::vector<IniLine>& lines);

// Adds a section of `file` (at a position of its sectionNames(), named `name`), which says
// `content`, to a command's memory; its other lines replace the kept ones.
void RememberSection(const IniFile& file, std::size_t position, const std::string& name,
                     CommandContent content, SavedCommandSection& saved);

}  // namespace vexlo
