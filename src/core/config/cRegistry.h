#pragma once

#include <string>

#include "platform/Registry.h"

namespace vexlo {

// The program's registry routine: failures read as the absent marker and writes ignore errors.
class cRegistry {
public:
    explicit cRegistry(Registry& registry) : registry_(registry) {}

    // The text of a string value; the absent marker when the root, key or value is missing or
    // the value is not text. An empty name reads the key's default value.
    std::string ReadValue(const std::string& strKeyPath, const std::string& strValueName);
    // Type 4 stores a 32-bit number, type 1 text.
    void WriteValue(const std::string& strKeyPath, const std::string& strValueName,
                    const std::string& strValue, long lngType);
    void Deletekey(const std::string& strKeyPath);

private:
    Registry& registry_;
};

}  // namespace vexlo
