#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ini/IniStore.h"
#include "platform/PathMap.h"

namespace vexlo {

// The program's only INI access: values, sections and lists of an INI file, with Total
// Commander's section redirection (`[Configuration] AlternateUserIni` and per-section
// `RedirectSection`) applied the way Total Commander applies it. File names are in Total
// Commander's notation. Failures are silent, as the callers expect; callers that must report
// a failed write ask LastWriteFailed() or run the writes in an IniBatch.
class cProfile {
public:
    // Buffer size that means "no cut": the program's own reads are never cut.
    static constexpr long kUnlimited = 0;
    static constexpr const char* kDefaultSectionsNotRedirected =
        "Configuration;Layout;Packer;Confirmation;Extensions;Associations;Shortcuts;"
        "ShortcutsWin;PackerPlugins;FileSystemPlugins;ListerPlugins;ContentPlugins";

    using PathExpander = std::function<std::string(const std::string&)>;

    // `settingsFile` is the program's own settings file, which names the sections that
    // AlternateUserIni does not take; empty for the built-in list.
    cProfile(IniStore& store, PathMap& paths, PathExpander expandPath,
             const std::string& settingsFile);

    std::string ReadValue(const std::string& strSectionName, const std::string& strKeyName,
                          const std::string& strDefaultValue, const std::string& strFileName,
                          long lngMaxBufferSize = kUnlimited);
    std::string ReadValueWithoutRedirection(const std::string& strSectionName,
                                            const std::string& strKeyName,
                                            const std::string& strDefaultValue,
                                            const std::string& strFileName,
                                            long lngMaxBufferSize = kUnlimited);
    std::string ReadValueOrComment(const std::string& strSectionName, const std::string& strKeyName,
                                   const std::string& strDefaultValue,
                                   const std::string& strFileName,
                                   const std::string& strCommentString,
                                   long lngMaxBufferSize = kUnlimited);
    bool LastReadedKeyIsCommented() const { return lastReadedKeyIsCommented_; }

    void WriteValue(const std::string& strSectionName, const std::string& strKeyName,
                    const std::string& strValue, const std::string& strFileName);
    void WriteValueAsItIs(const std::string& strSectionName, const std::string& strKeyName,
                          const std::string& strValue, const std::string& strFileName);
    void DeleteValue(const std::string& strSectionName, const std::string& strKeyName,
                     const std::string& strFileName);
    void DeleteSection(const std::string& strSectionName, const std::string& strFileName);

    void ReadFileSectionsName(const std::string& strFileName, long lngMaxBufferSize = kUnlimited);
    const std::string& FileSectionsNameList(long lngIndex) const;
    long FileSectionsNameCount() const { return CountOf(sectionNames_); }

    void ReadSectionKeysNameAndValue(const std::string& strSectionName,
                                     const std::string& strFileName,
                                     long lngMaxBufferSize = kUnlimited);
    const std::string& SectionKeysNameAndValueList(long lngIndex) const;
    long SectionKeysNameAndValueCount() const { return CountOf(sectionLines_); }

    void ReadSectionKeysNameOnly(const std::string& strSectionName, const std::string& strFileName,
                                 long lngMaxBufferSize = kUnlimited);
    const std::string& SectionKeysNameOnlyList(long lngIndex) const;
    long SectionKeysNameOnlyCount() const { return CountOf(keyNames_); }
    void SortKeysNameOnlyList();

    // The file an operation on this section (and key, when not empty) really uses.
    std::string ResolveFile(const std::string& strSectionName, const std::string& strKeyName,
                            const std::string& strFileName);

    // Whether the last write (outside a batch) failed, and why.
    bool LastWriteFailed() const { return !lastWriteError_.empty(); }
    const std::string& LastWriteError() const { return lastWriteError_; }

    IniStore& Store() { return store_; }
    const std::vector<std::string>& SectionsNotRedirected() const { return notRedirected_; }

private:
    // The "Count" of the lists is their last index (-1 for an empty list).
    static long CountOf(const std::vector<std::string>& list) {
        return static_cast<long>(list.size()) - 1;
    }
    const IniFile* fileAt(const std::string& tcPath);
    std::string hostPathOf(const std::string& tcPath);
    std::string readResolved(const std::string& section, const std::string& key,
                             const std::string& defaultValue, const std::string& tcPath,
                             long bufferSize, bool* found);
    void edit(IniEdit edit, const std::string& tcPath);

    IniStore& store_;
    PathMap& paths_;
    PathExpander expandPath_;
    std::vector<std::string> notRedirected_;
    // Host paths found during the store's open snapshot (see IniStore::beginSnapshot).
    std::unordered_map<std::string, std::string> snapshotHostPaths_;
    unsigned long hostPathsSnapshot_ = 0;
    std::vector<std::string> sectionNames_;
    std::vector<std::string> sectionLines_;
    std::vector<std::string> keyNames_;
    bool lastReadedKeyIsCommented_ = false;
    std::string lastWriteError_;
};

// The quoting WriteValue applies, so that leading and trailing blanks and enclosing quotes
// survive a write and a read.
std::string QuoteValueForWriting(const std::string& value);
// Whether that quoting puts the value between double quotes.
bool NeedsQuotesForWriting(std::string_view value);

// A NUL-separated list as a buffer of `bufferSize` characters receives it: cut at size - 2
// characters when it does not fit. Empty entries are left out of the result.
std::vector<std::string> CutListToBuffer(const std::vector<std::string>& entries, long bufferSize);

}  // namespace vexlo
