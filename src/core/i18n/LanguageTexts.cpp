/*
 * Supplies visible texts by number. A text is read from the language file's UserLanguage section
 * through the INI profile, falling back to the built-in table, and its escapes are resolved every
 * time. Before each read, the INI store is told which code page the language file is written in,
 * chosen from FontScript. A process-wide pointer lets the free GetString reach one LanguageTexts
 * object; while it is null, the built-in table is used directly.
 */
#include "core/i18n/LanguageTexts.h"

#include <array>
#include "core/text/Blanks.h"

#include "core/i18n/cDefaultStrings.h"
#include "core/text/CaseFold.h"
#include "core/text/Parse.h"

namespace vexlo {

namespace {

// Not owned. Only SetActiveLanguageTexts changes it.
LanguageTexts* activeTexts = nullptr;

// Replaces every backslash followed by `lower` or `upper`.
std::string ReplaceEscape(std::string_view text, char lower, char upper,
                          std::string_view replacement) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash before any other character, or at the very end, is copied as it is. The
        // extra increment skips the escape letter.
        if (text[i] == '\\' && i + 1 < text.size() &&
            (text[i + 1] == lower || text[i + 1] == upper)) {
            result += replacement;
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

// Windows' character set numbers and the code pages of their 8-bit texts, under the names
// each platform may know them by.
struct ScriptCodePage {
    int fontScript;
    std::array<const char*, 2> names;
};

// A script missing from this table gets no code page. The first name the platform can open wins,
// and a null ends an entry's names early.
constexpr ScriptCodePage kScriptCodePages[] = {
    {128, {"CP932", "SHIFT_JIS"}},    {129, {"CP949", "windows-949"}},
    {134, {"GBK", nullptr}},          {136, {"BIG5", nullptr}},
    {161, {"windows-1253", nullptr}}, {162, {"windows-1254", nullptr}},
    {163, {"windows-1258", nullptr}}, {177, {"windows-1255", nullptr}},
    {178, {"windows-1256", nullptr}}, {186, {"windows-1257", nullptr}},
    {204, {"windows-1251", nullptr}}, {222, {"CP874", "windows-874"}},
    {238, {"windows-1250", nullptr}},
};

}  // namespace

std::shared_ptr<const CodePage> OpenFontScriptCodePage(CodePages& codePages, int fontScript) {
    for (const ScriptCodePage& entry : kScriptCodePages) {
        if (entry.fontScript != fontScript) {
            continue;
        }
        for (const char* name : entry.names) {
            if (name == nullptr) {
                break;
            }
            if (auto page = CodePage::Open(codePages, name)) {
                return page;
            }
        }
    }
    return nullptr;
}

std::string ResolveEscapes(std::string_view text) {
    // Backslash itself has no escape: a backslash, another backslash and "n" become one backslash
    // followed by CR LF.
    return ReplaceEscape(ReplaceEscape(text, 'n', 'N', "\r\n"), 't', 'T', "\t");
}

LanguageTexts::LanguageTexts(cProfile& profile, PathMap& paths, FileSystem& files,
                             CodePages& codePages)
    : profile_(profile), paths_(paths), files_(files), codePages_(codePages) {}

void LanguageTexts::configure(const LanguageSettings& settings) {
    settings_ = settings;
    // The flag makes the first call open a code page even when FontScript equals the initial
    // codePageScript_ of 0. Later calls reopen only when FontScript changes.
    if (!codePageOpened_ || codePageScript_ != settings_.fontScript) {
        codePage_ = OpenFontScriptCodePage(codePages_, settings_.fontScript);
        codePageScript_ = settings_.fontScript;
        codePageOpened_ = true;
    }
}

std::string LanguageTexts::GetString(int number) {
    std::string text;
    if (!settings_.useDefaultLanguage) {
        // The key is the number in decimal, e.g. 3046 reads key "3046".
        text = readLanguageValue(std::to_string(number));
        if (EqualsIgnoreCase(TrimBlanks(text), "/e")) {
            text.clear();
        }
    }
    if (text.empty()) {
        text = cDefaultStrings::GetDefaultString(number);
    }
    return ResolveEscapes(text);
}

bool LanguageTexts::LanguageFileExists() {
    if (settings_.languageFile.empty()) {
        return false;
    }
    // A path that toHostPath maps to an empty string counts as not existing, without asking the
    // file system.
    const std::string hostPath = paths_.toHostPath(settings_.languageFile);
    return !hostPath.empty() && files_.status(hostPath).exists;
}

bool LanguageTexts::RightToLeftLanguage() {
    if (settings_.useDefaultLanguage) {
        return false;
    }
    // An absent or non-numeric value reads as 0, left to right; "1" gives true.
    return ParseWholeNumber(readLanguageValue("RightToLeftLanguage")).value_or(0) != 0;
}

std::string LanguageTexts::readLanguageValue(const std::string& key) {
    // The code page has to be registered before ReadValue so the store decodes the file with it.
    useFileCodePage();
    return profile_.ReadValue(kSection, key, "", settings_.languageFile);
}

// The file is looked up each time: a name whose case differs on disk may appear later.
void LanguageTexts::useFileCodePage() {
    const std::string hostPath = paths_.toHostPath(settings_.languageFile);
    IniStore& store = profile_.Store();
    // When the language file's host path changes, the old file's registration is replaced by
    // nullptr, returning it to the store's code page. The current file is then registered, with
    // nullptr too when its script has no code page of its own.
    if (hostPath != codePageHost_ && !codePageHost_.empty()) {
        store.setFileCodePage(codePageHost_, nullptr);
    }
    codePageHost_ = hostPath;
    if (!hostPath.empty()) {
        store.setFileCodePage(hostPath, codePage_);
    }
}

void SetActiveLanguageTexts(LanguageTexts* texts) {
    activeTexts = texts;
}

LanguageTexts* ActiveLanguageTexts() {
    return activeTexts;
}

std::string GetString(int number) {
    if (activeTexts != nullptr) {
        return activeTexts->GetString(number);
    }
    // This matches the member's fallback, so built-in texts look the same whether or not an object
    // is set.
    return ResolveEscapes(cDefaultStrings::GetDefaultString(number));
}

}  // namespace vexlo
