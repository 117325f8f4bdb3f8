#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/config/Settings.h"
#include "core/i18n/LanguageTexts.h"
#include "core/ini/IniStore.h"
#include "core/ini/cProfile.h"
#include "core/paths/PathNotation.h"
#include "platform/Platform.h"

namespace vexlo {

// The program-wide state that the configuration routines share: the INI access, the path
// notation, the settings in memory and where the files are. Paths are in Total Commander's
// notation unless a name says "host".
class Session {
public:
    // Locates the program's settings file (or uses `settingsFileOverride`, a path in Total
    // Commander's notation) and opens the INI access with the right code page.
    explicit Session(Platform& platform, const std::string& settingsFileOverride = {});
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Platform& platform() { return platform_; }
    IniStore& store() { return store_; }
    cProfile& profile() { return *profile_; }
    PathNotation& paths() { return paths_; }
    Settings& settings() { return settings_; }

    // The program's own settings file.
    const std::string& settingsFile() const { return settingsFile_; }
    // The section of the settings file that holds the current mode's settings.
    const std::string& modeSection() const { return modeSection_; }
    void setModeSection(std::string section) { modeSection_ = std::move(section); }

    // The Total Commander settings file being edited.
    std::string currentFile;
    // The folders searched for programs, each ending in "\".
    std::vector<std::string> searchFolders;
    // The language file in use, expanded.
    std::string languageFile;

    // Texts by string number: the session's language texts unless a caller sets another.
    std::function<std::string(int)> getString;
    LanguageTexts& texts() { return *texts_; }
    // Takes the language settings now in memory (after the settings are loaded).
    void applyLanguageSettings();

    // Reads and writes one setting in the file.
    void load(Setting setting);
    void save(Setting setting);
    // Writes a setting only when its value differs from what the file holds as far as the
    // session knows (last read or written): an absent key at its default stays absent.
    void saveChanged(Setting setting);
    // The values as the settings file holds them (last read or written).
    const Settings& storedSettings() const { return stored_; }
    void setStoredSettings(const Settings& stored) { stored_ = stored; }

    // The code page of Total Commander's 8-bit files: a name the platform knows, or empty for
    // the machine's (the Wine prefix's). Files are read again in it.
    void useCodePage(const std::string& name);

    // A file or folder exists; the last component may hold the wildcards "*" and "?".
    bool FileExists(const std::string& path);
    // The system's temporary folder, ending in "\".
    std::string TempFolder();

private:
    Platform& platform_;
    IniStore store_;
    PathNotation paths_;
    Settings settings_;
    Settings stored_;
    std::unique_ptr<cProfile> profile_;
    std::unique_ptr<LanguageTexts> texts_;
    std::string settingsFile_;
    std::string modeSection_ = "StartMenuEditor";
};

// The name of the program's settings file.
inline constexpr const char* kSettingsFileName = "vexlo tc editors.ini";
// Where the settings file's location is recorded.
inline constexpr const char* kLocationKey = "HKEY_CURRENT_USER\\Software\\Vexlo_TC_Editors\\Common";

// Finds the program's settings file through its location record, creating the record on the
// first run. The default place is the program folder; when the current user cannot write that
// folder, the user's configuration folder, and the record names the file itself. A program
// built for installation always takes the file in the user's configuration folder.
std::string LocateSettingsFile(Platform& platform, const PathNotation& paths);

// Windows-style matching of a file name against a pattern with "*" and "?", ignoring case.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace vexlo
