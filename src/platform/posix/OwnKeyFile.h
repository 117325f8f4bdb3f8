#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Registry.h"

namespace vexlo {

// The program's own registry key as an INI file: one section per key below the program's
// root key ("[Common]", "[Common\Sub]"; "[]" is the root key itself) and one line
// "name=value" per value, written as they are so the file can be edited by hand. Key and value
// names match without regard to case; spaces around names and values are not part of them. A
// DWORD is written "name=dword:30", an expandable string "name=expand:text". A name or text
// that could not be read back as it is (line breaks, spaces at an end, "=" in a name, a
// string starting like a tag or a quote) is written in quotes, with \\, \", \n and \r.
class OwnKeyFile {
public:
    void parse(std::string_view text);
    std::string text() const;

    std::optional<RegistryValue> value(std::string_view key, std::string_view name) const;
    void setValue(std::string_view key, std::string_view name, const RegistryValue& value);
    // Removes the key and the keys below it.
    void deleteKey(std::string_view key);

private:
    struct Value {
        std::string name;
        RegistryValue value;
    };
    struct Section {
        std::string key;
        std::vector<Value> values;
    };

    Section* find(std::string_view key);
    const Section* find(std::string_view key) const;

    std::vector<Section> sections_;
};

}  // namespace vexlo
