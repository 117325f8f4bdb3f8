#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/ini/cProfile.h"
#include "core/text/CodePage.h"
#include "core/text/CodePageCodec.h"
#include "platform/FileSystem.h"
#include "platform/PathMap.h"

namespace vexlo {

// The settings that choose where visible texts come from.
struct LanguageSettings {
    bool useDefaultLanguage = true;  // UseDefaultLanguage non-zero: the built-in table only
    std::string languageFile;        // expanded path, Total Commander's notation
    int fontScript = 1;              // FontScript: the character set of the controls
};

// The code page a language file in 8-bit text is written in, by the character set its
// FontScript names; nullptr when the script has none of its own (or the platform lacks it),
// which leaves the file to the INI store's code page.
std::shared_ptr<const CodePage> OpenFontScriptCodePage(CodePages& codePages, int fontScript);

// Resolves the escapes of a text: every backslash-n (either case) becomes CR LF, then every
// backslash-t (either case) a tab.
std::string ResolveEscapes(std::string_view text);

// Visible texts by string number: from the language file when one is in use, else from the
// built-in table. Nothing is cached, so an edit of the language file shows in the next text
// fetched.
class LanguageTexts {
public:
    static constexpr const char* kSection = "UserLanguage";

    // Every argument must outlive the object. Starts with the built-in table in use.
    LanguageTexts(cProfile& profile, PathMap& paths, FileSystem& files, CodePages& codePages);
    LanguageTexts(const LanguageTexts&) = delete;
    LanguageTexts& operator=(const LanguageTexts&) = delete;

    // Takes new settings; the language file is read in its FontScript's code page from now on.
    void configure(const LanguageSettings& settings);
    const LanguageSettings& settings() const { return settings_; }

    // The text of a number with its escapes resolved; empty when neither the language file
    // nor the table has it. A value "/e" (any case, blanks around it ignored) or an empty
    // value in the language file stands for the built-in text.
    std::string GetString(int number);

    // Whether the language file exists (any file or folder by that name); false when no
    // file is set.
    bool LanguageFileExists();

    // The language file's RightToLeftLanguage, a whole number, non-zero meaning right to
    // left; false while the built-in table is in use or when the value is not a number.
    bool RightToLeftLanguage();

private:
    std::string readLanguageValue(const std::string& key);
    void useFileCodePage();

    cProfile& profile_;
    PathMap& paths_;
    FileSystem& files_;
    CodePages& codePages_;
    LanguageSettings settings_;
    std::shared_ptr<const CodePage> codePage_;  // nullptr: the store's code page
    int codePageScript_ = 0;                    // the FontScript codePage_ was opened for
    bool codePageOpened_ = false;
    std::string codePageHost_;  // the host file the store reads in codePage_
};

// The LanguageTexts that the free GetString asks; nullptr (the start) means the built-in
// table. The caller keeps the object alive while it is set.
void SetActiveLanguageTexts(LanguageTexts* texts);
LanguageTexts* ActiveLanguageTexts();

// The text of a number from the active LanguageTexts, or from the built-in table with its
// escapes resolved when none is set.
std::string GetString(int number);

}  // namespace vexlo
