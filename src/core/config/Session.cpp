/*
 * Holds the configuration state the routines share: the settings file's place, the INI store and
 * its code page, the path notation, and two copies of the settings, the values in memory and what
 * the file holds. The constructor's steps run in a fixed order: program folder and machine code
 * page, then the file's place, then the code page named in that file, and only then the profile
 * and language texts built on the store. load and save keep the stored copy in step with the file,
 * so saveChanged can skip keys that did not change.
 */
#include "core/config/Session.h"

#include "core/config/cRegistry.h"
#include "core/ini/AbsentMarker.h"
#include "core/paths/PathText.h"
#include "core/text/Blanks.h"
#include "core/text/CaseFold.h"
#include "core/text/Utf8.h"

namespace vexlo {

namespace {

// An empty name or the absent marker means no choice; the null result lets useCodePage fall back.
std::shared_ptr<const CodePage> OpenCodePage(Platform& platform, const std::string& name) {
    if (name.empty() || IsAbsent(name)) {
        return nullptr;
    }
    return CodePage::Open(platform.codePages(), name);
}

// The settings file in the user's configuration folder.
std::string UserConfigSettingsFile(Platform& platform) {
    const std::string configFolder = platform.paths().toTcPath(platform.host().userConfigFolder());
    return AddBackslash(configFolder) + kSettingsFileName;
}

}  // namespace

// Example: "read*.t?t" against "README.TXT" folds both, the star records where it began, and each
// later mismatch returns j to just after the star and lets the star take one more code point. "?"
// consumes a whole UTF-8 code point, while literal characters are compared byte by byte.
bool MatchesWildcard(std::string_view name, std::string_view pattern) {
    // Iterative matching with one backtrack point, on folded text.
    const std::string n = FoldCase(name);
    const std::string p = FoldCase(pattern);
    std::size_t i = 0;
    std::size_t j = 0;
    std::size_t starAt = std::string::npos;
    std::size_t matchAt = 0;
    while (i < n.size()) {
        if (j < p.size() && p[j] == '*') {
            starAt = j++;
            matchAt = i;
        } else if (j < p.size() && p[j] == '?') {
            NextCodePoint(n, i);
            ++j;
        } else if (j < p.size() && p[j] == n[i]) {
            ++i;
            ++j;
        } else if (starAt != std::string::npos) {
            j = starAt + 1;
            NextCodePoint(n, matchAt);
            i = matchAt;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "a*" matches "a".
    while (j < p.size() && p[j] == '*') {
        ++j;
    }
    return j == p.size();
}

std::string LocateSettingsFile(Platform& platform, const PathNotation& paths) {
    cRegistry registry(platform.registry());
    const std::string value = registry.ReadValue(kLocationKey, "IniFileName");
    // An installed build always uses the user's configuration folder, rewriting the record only
    // when it names a different file.
    if (platform.host().installedBuild()) {
        const std::string file = UserConfigSettingsFile(platform);
        if (value != file) {
            registry.WriteValue(kLocationKey, "IniFileName", file, 1);
        }
        return file;
    }
    if (!IsAbsent(value)) {
        std::string compact = value;
        std::erase(compact, ' ');
        // Blanks are removed only for this test, so ". \name" also counts as relative; the name is
        // then taken from after the first backslash of the original text and trimmed, e.g.
        // ".\vexlo tc editors.ini" gives the program folder plus "vexlo tc editors.ini".
        if (compact.starts_with(".\\")) {
            const std::size_t after = value.find('\\') + 1;
            return paths.programFolder() +
                   std::string(TrimBlanks(std::string_view(value).substr(after)));
        }
        return paths.ExpandPath(value);
    }
    // First run: beside the program when its folder can be written, else in the user's
    // configuration folder, with the record naming that file.
    const FileStatus folder = platform.files().status(platform.host().programFolder());
    // The record written here is relative, so later runs resolve it against the program folder
    // through the branch above.
    if (folder.exists && folder.isDirectory && platform.host().programFolderWritable()) {
        registry.WriteValue(kLocationKey, "IniFileName", std::string(".\\") + kSettingsFileName, 1);
        return paths.programFolder() + kSettingsFileName;
    }
    const std::string file = UserConfigSettingsFile(platform);
    registry.WriteValue(kLocationKey, "IniFileName", file, 1);
    return file;
}

Session::Session(Platform& platform, const std::string& settingsFileOverride)
    : platform_(platform),
      store_(platform.files(), CodePage::Windows1252()),
      paths_(platform.environment()) {
    paths_.setProgramFolder(
        AddBackslash(platform.paths().toTcPath(platform.host().programFolder())));
    // The machine's code page is set first so that the settings file itself can be read to find
    // [Common] CodePage.
    useCodePage({});
    settingsFile_ =
        settingsFileOverride.empty() ? LocateSettingsFile(platform, paths_) : settingsFileOverride;
    // [Common] CodePage names the code page of 8-bit files when the machine's is not right.
    const std::string hostSettings = platform.paths().toHostPath(settingsFile_);
    // An empty host path means no file is read and the machine's code page stays.
    if (const IniFile* file = hostSettings.empty() ? nullptr : store_.read(hostSettings)) {
        if (const auto name = file->value("Common", "CodePage")) {
            useCodePage(*name);
        }
    }
    // The profile expands paths through this session's notation; the lambda keeps `this`, which is
    // why the session cannot be copied.
    profile_ = std::make_unique<cProfile>(
        store_, platform.paths(),
        [this](const std::string& path) { return paths_.ExpandPath(path); }, settingsFile_);
    texts_ = std::make_unique<LanguageTexts>(*profile_, platform.paths(), platform.files(),
                                             platform.codePages());
    getString = [this](int number) { return texts_->GetString(number); };
}

void Session::load(Setting setting) {
    settings_.load(setting, profile(), settingsFile_, modeSection_);
    // stored_ takes the text just read, which saveChanged later compares against.
    stored_.set(setting, settings_.text(setting));
}

void Session::save(Setting setting) {
    settings_.save(setting, profile(), settingsFile_, modeSection_);
    stored_.set(setting, settings_.text(setting));
}

void Session::saveChanged(Setting setting) {
    // Example: a key missing from the file and still at its absent default reads the same in both
    // copies, so nothing is written and the file stays without it.
    if (settings_.text(setting) == stored_.text(setting)) {
        return;
    }
    // A value reset to the absent marker deletes the key from its scope's section instead of
    // writing the marker.
    if (settings_.isAbsent(setting)) {
        const SettingDefinition& definition = DefinitionOf(setting);
        profile().DeleteValue(definition.scope == SettingScope::Common ? "Common" : modeSection_,
                              std::string(definition.key), settingsFile_);
        stored_.set(setting, settings_.text(setting));
        return;
    }
    save(setting);
}

void Session::useCodePage(const std::string& name) {
    auto page = OpenCodePage(platform_, name);
    if (!page) {
        // Fallback order: the named page, the machine's page, then Windows-1252.
        page = OpenCodePage(platform_, platform_.host().ansiCodePage());
    }
    store_.setAnsiCodePage(page ? std::move(page) : CodePage::Windows1252());
}

void Session::applyLanguageSettings() {
    LanguageSettings language;
    language.useDefaultLanguage = settings_.flag(Setting::UseDefaultLanguage);
    // languageFile is set by callers beforehand; this call passes it on together with the flags
    // just loaded.
    language.languageFile = languageFile;
    language.fontScript = static_cast<int>(settings_.integer(Setting::FontScript));
    texts_->configure(language);
}

bool Session::FileExists(const std::string& path) {
    if (path.empty() || IsAbsent(path)) {
        return false;
    }
    const std::string name = FileNameOf(path);
    // Without wildcards the path is checked directly; with them the folder part is listed and each
    // entry is matched, so wildcards count only in the last component.
    if (name.find_first_of("*?") == std::string::npos) {
        const std::string host = platform_.paths().toHostPath(path);
        return !host.empty() && platform_.files().status(host).exists;
    }
    const std::string folder = platform_.paths().toHostPath(FolderOf(path));
    if (folder.empty()) {
        return false;
    }
    for (const std::string& entry : platform_.files().listFolder(folder)) {
        if (MatchesWildcard(entry, name)) {
            return true;
        }
    }
    return false;
}

std::string Session::TempFolder() {
    return AddBackslash(platform_.paths().toTcPath(platform_.host().tempFolder()));
}

}  // namespace vexlo
