#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ini/cProfile.h"
#include "core/files/CommandSectionMemory.h"
#include "core/menu/MenuDocument.h"
#include "core/menu/MenuItemTable.h"

namespace vexlo {

// A key of an extended command and the record field it fills.
struct CommandKey {
    const char* name;
    std::string MenuItemRecord::*field;
};

// The keys of a command, in the order they are written.
inline constexpr std::array<CommandKey, kCommandKeyCount> kCommandKeys{{
    {kCommandKeyNames[0], &MenuItemRecord::Cmd},
    {kCommandKeyNames[1], &MenuItemRecord::Param},
    {kCommandKeyNames[2], &MenuItemRecord::Path},
    {kCommandKeyNames[3], &MenuItemRecord::Iconic},
    {kCommandKeyNames[4], &MenuItemRecord::Menu},
    {kCommandKeyNames[5], &MenuItemRecord::Button},
}};

// The six values as the reader takes them from a section's entries ("name=value" lines): the
// first line of each name, trimmed, one pair of enclosing double quotes removed; the absent
// marker for a key the section lacks.
std::array<std::string, kCommandKeyCount> ReadCommandValues(const std::vector<std::string>& entries,
                                                            cProfile& profile);

// What a command says: its name and its values (absent ones empty).
CommandContent ContentOf(const std::string& name,
                         const std::array<std::string, kCommandKeyCount>& values);
// The same of a node's command, from its record (without one: no values).
CommandContent ContentOf(const MenuNode& node, MenuDocument& document);

}  // namespace vexlo
