#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Registry.h"

namespace vexlo {

// One registry file of a Wine prefix (user.reg, system.reg) in Wine's text format, read only.
// Loading indexes the keys in one pass over the text; a key's values are decoded when asked
// for. Key paths are relative to the file's root, components separated by "\", in any case.
//
// Strings, expandable strings (str(2): and hex(2):) and DWORDs are understood; other types
// read as missing. Any bytes load without harm: what cannot be parsed is skipped.
class WineRegistryFile {
public:
    using NamedValue = std::pair<std::string, RegistryValue>;

    // Replaces the contents by those of `text`; false, leaving no keys, when the text does not
    // start with Wine's header.
    bool load(std::string text);
    void clear();

    bool hasKey(std::string_view keyPath) const;
    // The value of a key; an empty name reads the default value ("@").
    std::optional<RegistryValue> value(std::string_view keyPath, std::string_view valueName) const;
    // The values of a key in file order, with their names as written.
    std::vector<NamedValue> values(std::string_view keyPath) const;
    // For a key that is a link (marked "#link"): the target its SymbolicLinkValue names, e.g.
    // "\Registry\Machine\System\ControlSet001".
    std::optional<std::string> linkTarget(std::string_view keyPath) const;

    // The form a key path is indexed by: components folded to lower case, empty ones dropped.
    static std::string KeyIndex(std::string_view keyPath);

private:
    struct Key {
        std::size_t begin = 0;  // the key's first line after its name
        std::size_t end = 0;
        bool link = false;
    };

    const Key* find(std::string_view keyPath) const;

    std::string text_;
    std::unordered_map<std::string, Key> keys_;
};

}  // namespace vexlo
