#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/ini/cProfile.h"

namespace vexlo {

struct cIniKey {
    std::string Name;
    std::string Value;
};

// One whole section read into memory (with redirection), for many lookups without touching
// the file again.
class cIniSection {
public:
    explicit cIniSection(cProfile& profile) : profile_(profile) {}

    // Replaces Keys by the section's lines.
    void Read(const std::string& strSection, const std::string& strFileName);
    // Appends a key made from a "name=value" line: both trimmed, and one pair of enclosing
    // double quotes removed from the value.
    void AddKey(const std::string& strSectionLine);
    // The value of the first key of that name (ignoring case); the absent marker when none.
    std::string GetKeyValue(const std::string& strKeyName) const;

    const std::vector<cIniKey>& Keys() const { return keys_; }

private:
    cProfile& profile_;
    std::vector<cIniKey> keys_;
    mutable std::unordered_map<std::string, std::size_t> index_;  // folded name -> first key
    mutable std::size_t indexed_ = 0;                             // keys covered by index_
};

}  // namespace vexlo
