/*
 * Wraps the platform registry so that reads give text or the absent marker, and writes choose the
 * stored value type from a numeric type code.
 */
#include "core/config/cRegistry.h"

#include "core/ini/AbsentMarker.h"

namespace vexlo {

std::string cRegistry::ReadValue(const std::string& strKeyPath, const std::string& strValueName) {
    const auto value = registry_.readValue(strKeyPath, strValueName);
    // A number stored as a 32-bit value reads as absent, so callers only ever get text back.
    if (!value || value->type == RegistryValueType::Dword) {
        return AbsentMarker();
    }
    return value->text;
}

void cRegistry::WriteValue(const std::string& strKeyPath, const std::string& strValueName,
                           const std::string& strValue, long lngType) {
    registry_.writeValue(strKeyPath, strValueName, strValue,
                         lngType == 4 ? RegistryValueType::Dword : RegistryValueType::String);
}

void cRegistry::Deletekey(const std::string& strKeyPath) {
    registry_.deleteKey(strKeyPath);
}

}  // namespace vexlo
