/*
 * Keeps one section's lines, fetched through cProfile and so through its redirection, as trimmed
 * name/value pairs, and answers lookups by name ignoring case. Read replaces every key and resets
 * the index. GetKeyValue extends the index over keys added since the last lookup, so AddKey may
 * follow lookups.
 */
#include "core/ini/cIniSection.h"
#include "core/text/Blanks.h"

#include "core/ini/AbsentMarker.h"
#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

std::string Trim(std::string_view text) {
    return std::string(TrimBlanks(text));
}

}  // namespace

void cIniSection::Read(const std::string& strSection, const std::string& strFileName) {
    profile_.ReadSectionKeysNameAndValue(strSection, strFileName);
    keys_.clear();
    index_.clear();
    indexed_ = 0;
    for (long i = 0; i <= profile_.SectionKeysNameAndValueCount(); ++i) {
        AddKey(profile_.SectionKeysNameAndValueList(i));
    }
}

void cIniSection::AddKey(const std::string& strSectionLine) {
    cIniKey key;
    const std::size_t equals = strSectionLine.find('=');
    // A line without '=' still adds a key, with an empty name and value.
    if (equals != std::string::npos) {
        key.Name = Trim(std::string_view(strSectionLine).substr(0, equals));
        key.Value = Trim(std::string_view(strSectionLine).substr(equals + 1));
        if (!key.Value.empty() && key.Value.front() == '"' && key.Value.back() == '"') {
            key.Value = key.Value.size() >= 2 ? key.Value.substr(1, key.Value.size() - 2) : "";
        }
    }
    keys_.push_back(std::move(key));
}

std::string cIniSection::GetKeyValue(const std::string& strKeyName) const {
    for (; indexed_ < keys_.size(); ++indexed_) {
        // emplace keeps an existing entry, so the first key of a folded name wins.
        index_.emplace(FoldCase(keys_[indexed_].Name), indexed_);
    }
    const auto found = index_.find(FoldCase(strKeyName));
    return found == index_.end() ? AbsentMarker() : keys_[found->second].Value;
}

}  // namespace vexlo
