#pragma once

#include <optional>
#include <string>

namespace vexlo {

enum class RegistryValueType { String = 1, ExpandString = 2, Dword = 4 };

struct RegistryValue {
    RegistryValueType type = RegistryValueType::String;
    std::string text;  // the string as stored (not expanded); a DWORD in decimal
};

// The Windows registry, or what stands for it. Key paths start with the root's name
// ("HKEY_CURRENT_USER\Software\..."; any letter case); an unknown root names no key.
class Registry {
public:
    virtual ~Registry() = default;

    // A value; nothing when the root, the key or the value is missing. An empty value name
    // reads the key's default value.
    virtual std::optional<RegistryValue> readValue(const std::string& keyPath,
                                                   const std::string& valueName) = 0;
    // Creates the key as needed and stores the value; false when it cannot be written.
    virtual bool writeValue(const std::string& keyPath, const std::string& valueName,
                            const std::string& value, RegistryValueType type) = 0;
    // Deletes a key with its values; false when it cannot.
    virtual bool deleteKey(const std::string& keyPath) = 0;
};

}  // namespace vexlo
