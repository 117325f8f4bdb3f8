/*
 * Reads and writes INI settings on top of IniStore, following redirection: a file's
 * AlternateUserIni setting and a section's RedirectSection can send that section to another file.
 * Paths become host paths through PathMap, cached while a store snapshot is open. Reads give the
 * file's value or a prepared default, cut to a buffer size in code points; list reads fill member
 * lists that callers then read by index. Writes go through IniStore::apply and keep the store's
 * error.
 */
#include "core/ini/cProfile.h"

#include <utility>

#include "core/ini/AbsentMarker.h"
#include "core/text/Blanks.h"
#include "core/text/CaseFold.h"
#include "core/text/Utf8.h"

namespace vexlo {

namespace {

// A default value as the profile functions return it: trailing blanks and one pair of
// enclosing quotes removed.
std::string PrepareDefault(std::string value) {
    // Only trailing blanks go and leading ones stay: 'abc' followed by blanks becomes abc, while a
    // lone quote is kept.
    while (!value.empty() && IsBlank(value.back())) {
        value.pop_back();
    }
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

// A size of 0 or less keeps the whole value; otherwise bufferSize - 1 code points stay, leaving
// room for the NUL: size 4 turns abcdef into abc.
std::string CutValue(std::string value, long bufferSize) {
    if (bufferSize <= 0) {
        return value;
    }
    return std::string(LeadingCodePoints(value, static_cast<std::size_t>(bufferSize - 1)));
}

// Keeps the last backslash so a name can be appended: C:\tc\wincmd.ini gives C:\tc\, and a path
// without one gives an empty folder.
std::string FolderOfPath(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Any index out of range, negative included, gives a static empty string, so the returned
// reference stays valid.
const std::string& EntryAt(const std::vector<std::string>& list, long index) {
    static const std::string none;
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return none;
    }
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

// Quotes values that trimming blanks and dropping enclosing quotes on reading would alter: a blank
// at either end, or matching quotes at both ends. Empty values and those starting with two double
// quotes stay bare.
bool NeedsQuotesForWriting(std::string_view value) {
    if (value.empty() || value.starts_with("\"\"")) {
        return false;
    }
    const char first = value.front();
    const char last = value.back();
    const bool enclosed = (first == '"' || first == '\'') && last == first;
    return enclosed || IsBlank(first) || IsBlank(last);
}

std::string QuoteValueForWriting(const std::string& value) {
    return NeedsQuotesForWriting(value) ? "\"" + value + "\"" : value;
}

// For a positive size, fits the list into that many units, each entry ended by NUL plus a closing
// NUL; the overflowing entry is cut and ends the list. Empty entries are never returned.
std::vector<std::string> CutListToBuffer(const std::vector<std::string>& entries, long bufferSize) {
    std::vector<std::string> result;
    if (bufferSize <= 0) {
        for (const std::string& entry : entries) {
            if (!entry.empty()) {
                result.push_back(entry);
            }
        }
        return result;
    }
    std::size_t total = 1;
    for (const std::string& entry : entries) {
        total += CodePointCount(entry) + 1;
    }
    const auto size = static_cast<std::size_t>(bufferSize);
    // When the list does not fit, two units are held back for the closing NULs. Example: abc, de
    // with size 6 gives total 8 and budget 4; abc takes 3 and its NUL 1, so de is dropped.
    std::size_t budget = total <= size ? total : (size >= 2 ? size - 2 : 0);
    for (const std::string& entry : entries) {
        if (budget == 0) {
            break;
        }
        const std::size_t length = CodePointCount(entry);
        if (length > budget) {
            result.emplace_back(LeadingCodePoints(entry, budget));
            break;
        }
        if (!entry.empty()) {
            result.push_back(entry);
        }
        budget -= length;
        if (budget > 0) {
            --budget;  // the entry's NUL
        }
    }
    return result;
}

// The sections kept in their own file come from the settings file's Common section, read without
// redirection, with the built-in list as default.
cProfile::cProfile(IniStore& store, PathMap& paths, PathExpander expandPath,
                   const std::string& settingsFile)
    : store_(store), paths_(paths), expandPath_(std::move(expandPath)) {
    std::string list = kDefaultSectionsNotRedirected;
    if (!settingsFile.empty()) {
        list = ReadValueWithoutRedirection("Common", "TCSectionsNotRedirectedByDefault", list,
                                           settingsFile);
    }
    // Splits at each ';' without trimming: a;;b gives a, an empty name and b.
    std::size_t start = 0;
    while (true) {
        const std::size_t separator = list.find(';', start);
        notRedirected_.push_back(list.substr(start, separator - start));
        if (separator == std::string::npos) {
            break;
        }
        start = separator + 1;
    }
}

// Inside a snapshot, mappings, empty ones included, are kept until the snapshot number changes or
// edit clears them; outside one, each call maps afresh.
std::string cProfile::hostPathOf(const std::string& tcPath) {
    const unsigned long snapshot = store_.snapshot();
    if (snapshot == 0) {
        return paths_.toHostPath(tcPath);
    }
    if (hostPathsSnapshot_ != snapshot) {
        snapshotHostPaths_.clear();
        hostPathsSnapshot_ = snapshot;
    }
    auto found = snapshotHostPaths_.find(tcPath);
    if (found == snapshotHostPaths_.end()) {
        found = snapshotHostPaths_.emplace(tcPath, paths_.toHostPath(tcPath)).first;
    }
    return found->second;
}

// An empty host path means no file. The pointer lasts only until the next call to the store, so
// ResolveFile uses it before reading anything else.
const IniFile* cProfile::fileAt(const std::string& tcPath) {
    const std::string hostPath = hostPathOf(tcPath);
    return hostPath.empty() ? nullptr : store_.read(hostPath);
}

// Picks the file a section's key is read from or written to, in one step only: the chosen file's
// own redirection settings are not followed.
std::string cProfile::ResolveFile(const std::string& strSectionName, const std::string& strKeyName,
                                  const std::string& strFileName) {
    // The two keys that steer redirection always stay in the named file.
    if (EqualsIgnoreCase(strKeyName, "AlternateUserIni") ||
        EqualsIgnoreCase(strKeyName, "RedirectSection")) {
        return strFileName;
    }
    const IniFile* file = fileAt(strFileName);
    if (file == nullptr) {
        return strFileName;
    }
    // An empty value names no file, so it counts as missing.
    auto setting = [&](const char* section, const char* key) -> std::optional<std::string> {
        auto value = file->value(section, key);
        if (!value || value->empty()) {
            return std::nullopt;
        }
        return expandPath_ ? expandPath_(*value) : *value;
    };
    const std::optional<std::string> alternate = setting("Configuration", "AlternateUserIni");
    const std::optional<std::string> redirect = setting(strSectionName.c_str(), "RedirectSection");
    auto relativeToFile = [&](const std::string& name) {
        return name.find('\\') != std::string::npos ? name : FolderOfPath(strFileName) + name;
    };
    if (!alternate && !redirect) {
        return strFileName;
    }
    // With only AlternateUserIni set, sections in notRedirected_, compared ignoring case, stay in
    // the named file.
    if (alternate && !redirect) {
        for (const std::string& section : notRedirected_) {
            if (EqualsIgnoreCase(section, strSectionName)) {
                return strFileName;
            }
        }
        return relativeToFile(*alternate);
    }
    if (*redirect == "0") {
        return strFileName;
    }
    if (*redirect == "1") {
        return alternate ? relativeToFile(*alternate) : strFileName;
    }
    return relativeToFile(*redirect);
}

// The file's value is returned as stored, the default only after PrepareDefault, and both are cut.
// found tells whether the key exists; a missing or unreadable file has none.
std::string cProfile::readResolved(const std::string& section, const std::string& key,
                                   const std::string& defaultValue, const std::string& tcPath,
                                   long bufferSize, bool* found) {
    const IniFile* file = fileAt(tcPath);
    std::optional<std::string> value;
    if (file != nullptr) {
        value = file->value(section, key);
    }
    if (found != nullptr) {
        *found = value.has_value();
    }
    return CutValue(value ? *value : PrepareDefault(defaultValue), bufferSize);
}

std::string cProfile::ReadValue(const std::string& strSectionName, const std::string& strKeyName,
                                const std::string& strDefaultValue, const std::string& strFileName,
                                long lngMaxBufferSize) {
    return readResolved(strSectionName, strKeyName, strDefaultValue,
                        ResolveFile(strSectionName, strKeyName, strFileName), lngMaxBufferSize,
                        nullptr);
}

std::string cProfile::ReadValueWithoutRedirection(const std::string& strSectionName,
                                                  const std::string& strKeyName,
                                                  const std::string& strDefaultValue,
                                                  const std::string& strFileName,
                                                  long lngMaxBufferSize) {
    return readResolved(strSectionName, strKeyName, strDefaultValue, strFileName, lngMaxBufferSize,
                        nullptr);
}

std::string cProfile::ReadValueOrComment(const std::string& strSectionName,
                                         const std::string& strKeyName,
                                         const std::string& strDefaultValue,
                                         const std::string& strFileName,
                                         const std::string& strCommentString,
                                         long lngMaxBufferSize) {
    lastReadedKeyIsCommented_ = false;
    std::string value =
        ReadValue(strSectionName, strKeyName, strDefaultValue, strFileName, lngMaxBufferSize);
    // The commented key is tried only when the first read gives what IsAbsent accepts, so callers
    // pass such a default. With ';' and Color, ;Color is resolved and read, and the flag is set
    // only if it exists.
    if (IsAbsent(value)) {
        const std::string commented = strCommentString + strKeyName;
        bool found = false;
        value = readResolved(strSectionName, commented, strDefaultValue,
                             ResolveFile(strSectionName, commented, strFileName), lngMaxBufferSize,
                             &found);
        lastReadedKeyIsCommented_ = found;
    }
    return value;
}

// Inside a store batch, apply only queues the edit, so a failed write shows in the batch's result,
// not in lastWriteError_.
void cProfile::edit(IniEdit edit, const std::string& tcPath) {
    lastWriteError_.clear();
    snapshotHostPaths_.clear();  // a write can make a file that a path names
    const std::string hostPath = paths_.toHostPath(tcPath);
    if (hostPath.empty()) {
        lastWriteError_ = tcPath + ": no drive holds this path";
        return;
    }
    if (!store_.apply(hostPath, std::move(edit))) {
        lastWriteError_ = store_.lastError();
    }
}

void cProfile::WriteValue(const std::string& strSectionName, const std::string& strKeyName,
                          const std::string& strValue, const std::string& strFileName) {
    // The absent marker means nothing to write: no edit is made, not even a delete.
    if (IsAbsent(strValue)) {
        return;
    }
    WriteValueAsItIs(strSectionName, strKeyName, QuoteValueForWriting(strValue), strFileName);
}

void cProfile::WriteValueAsItIs(const std::string& strSectionName, const std::string& strKeyName,
                                const std::string& strValue, const std::string& strFileName) {
    if (IsAbsent(strValue)) {
        return;
    }
    edit({IniEditKind::SetValue, strSectionName, strKeyName, strValue},
         ResolveFile(strSectionName, strKeyName, strFileName));
}

void cProfile::DeleteValue(const std::string& strSectionName, const std::string& strKeyName,
                           const std::string& strFileName) {
    edit({IniEditKind::DeleteKey, strSectionName, strKeyName, {}},
         ResolveFile(strSectionName, strKeyName, strFileName));
}

void cProfile::DeleteSection(const std::string& strSectionName, const std::string& strFileName) {
    edit({IniEditKind::DeleteSection, strSectionName, {}, {}},
         ResolveFile(strSectionName, {}, strFileName));
}

// Lists the named file's own sections, without redirection; each call replaces the list that
// FileSectionsNameList reads.
void cProfile::ReadFileSectionsName(const std::string& strFileName, long lngMaxBufferSize) {
    const IniFile* file = fileAt(strFileName);
    sectionNames_ =
        CutListToBuffer(file ? file->sectionNames() : std::vector<std::string>(), lngMaxBufferSize);
}

const std::string& cProfile::FileSectionsNameList(long lngIndex) const {
    return EntryAt(sectionNames_, lngIndex);
}

void cProfile::ReadSectionKeysNameAndValue(const std::string& strSectionName,
                                           const std::string& strFileName, long lngMaxBufferSize) {
    const IniFile* file = fileAt(ResolveFile(strSectionName, {}, strFileName));
    sectionLines_ = CutListToBuffer(
        file ? file->sectionEntries(strSectionName) : std::vector<std::string>(), lngMaxBufferSize);
}

const std::string& cProfile::SectionKeysNameAndValueList(long lngIndex) const {
    return EntryAt(sectionLines_, lngIndex);
}

void cProfile::ReadSectionKeysNameOnly(const std::string& strSectionName,
                                       const std::string& strFileName, long lngMaxBufferSize) {
    const IniFile* file = fileAt(ResolveFile(strSectionName, {}, strFileName));
    keyNames_ = CutListToBuffer(file ? file->keyNames(strSectionName) : std::vector<std::string>(),
                                lngMaxBufferSize);
}

const std::string& cProfile::SectionKeysNameOnlyList(long lngIndex) const {
    return EntryAt(keyNames_, lngIndex);
}

// Sorts in place ignoring case by swapping each later, smaller name into place i; names equal but
// for case may change order.
void cProfile::SortKeysNameOnlyList() {
    for (std::size_t i = 0; i + 1 < keyNames_.size(); ++i) {
        for (std::size_t j = i + 1; j < keyNames_.size(); ++j) {
            if (CompareIgnoreCase(keyNames_[j], keyNames_[i]) < 0) {
                std::swap(keyNames_[i], keyNames_[j]);
            }
        }
    }
}

}  // namespace vexlo
