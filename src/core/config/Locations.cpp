/*
 * Finds Total Commander's folder, its settings file, totalcmd.inc, the main menu file and the help
 * file. Most searches try the environment, then the registry, then a path remembered in this
 * program's settings; FindWincmdIni and FindTotalcmdInc then fall back to a file dialog. Paths the
 * user chooses are saved at once in folded form, so the next search finds them.
 * session.currentFile is shared state: FindWincmdIni, FindExistingWincmdIni and ResolveIniFileName
 * set it, while FindMainMenuFile and DialogStartFolder read it.
 */
#include "core/config/Locations.h"

#include "core/Version.h"
#include "core/config/cRegistry.h"
#include "core/i18n/FileFilters.h"
#include "core/i18n/HelpFile.h"
#include "core/i18n/StringIds.h"
#include "core/ini/AbsentMarker.h"
#include "core/paths/PathText.h"

namespace vexlo {

namespace {

// The user key is read before the machine key in every routine that uses both.
const char* const kTcKeyUser = "HKEY_CURRENT_USER\\Software\\Ghisler\\Total Commander";
const char* const kTcKeyMachine = "HKEY_LOCAL_MACHINE\\Software\\Ghisler\\Total Commander";

std::string EnvironmentValue(Session& session, const std::string& name) {
    // An unset variable gives an empty string, so callers test for empty rather than for absence.
    return session.platform().environment().variable(name).value_or(std::string());
}

// The folded form of a path goes to [Common] of the settings file and into memory.
void RememberPath(Session& session, Setting setting, const std::string& path) {
    session.settings().set(setting, session.paths().FoldPath(path));
    session.save(setting);
}

// Says that a file is missing (string `message`, then `details` on lines of their own) and lets
// the user choose one that exists, starting in Total Commander's folder; nothing when the user
// cancels.
std::optional<std::string> AskForFile(Session& session, int message, PromptIcon icon,
                                      const char* name, const std::string& filter,
                                      const std::string& details = {}) {
    UserPrompts& prompts = session.platform().prompts();
    // The details follow the message after a line break only when there are any.
    prompts.showMessage(kProgramName,
                        session.getString(message) + (details.empty() ? "" : "\n" + details), icon);
    FileDialogRequest request;
    request.title = session.getString(str::kOpen);
    request.filter = filter;
    // When the folder is absent, DialogStartFolder falls back to the folder of the file being
    // edited.
    request.initialFolder = DialogStartFolder(session, session.paths().tcFolder());
    request.initialName = name;
    return prompts.chooseFile(request);
}

}  // namespace

// Registry values are expanded, the environment value is not. The first one that is neither empty
// nor absent is saved as TCInstallDir and returned with a trailing backslash: "C:\totalcmd" gives
// "C:\totalcmd\".
std::string FindTcFolder(Session& session) {
    cRegistry registry(session.platform().registry());
    const std::string environment = EnvironmentValue(session, "Commander_Path");
    std::string user = registry.ReadValue(kTcKeyUser, "InstallDir");
    std::string machine = registry.ReadValue(kTcKeyMachine, "InstallDir");
    if (!IsAbsent(user)) {
        user = session.paths().ExpandPath(user);
    }
    if (!IsAbsent(machine)) {
        machine = session.paths().ExpandPath(machine);
    }
    for (const std::string& found : {environment, user, machine}) {
        if (!found.empty() && !IsAbsent(found)) {
            session.settings().set(Setting::TCInstallDir, found);
            session.save(Setting::TCInstallDir);
            return AddBackslash(found);
        }
    }
    // Only when no source names a folder is the remembered one reloaded from the settings file; if
    // it is absent or expands to the absent marker, the marker is returned.
    session.load(Setting::TCInstallDir);
    const std::string remembered = session.settings().text(Setting::TCInstallDir);
    if (IsAbsent(remembered)) {
        return AbsentMarker();
    }
    const std::string expanded = session.paths().ExpandPath(remembered);
    return IsAbsent(expanded) ? AbsentMarker() : AddBackslash(expanded);
}

namespace {

// The file a registry IniFileName value names (".\" is Total Commander's folder; a path
// without a drive is in the Windows folder).
std::string IniFileNamePath(Session& session, const std::string& value) {
    const std::string expanded = session.paths().ExpandPath(value);
    // ".\wincmd.ini" becomes the folder plus "wincmd.ini"; "wincmd.ini" has no ":\" after its
    // first character and goes to the Windows folder; "C:\tc\wincmd.ini" is kept as it is.
    if (expanded.starts_with(".\\")) {
        return session.paths().tcFolder() + expanded.substr(2);
    }
    if (expanded.size() < 3 || expanded.substr(1, 2) != ":\\") {
        return AddBackslash(EnvironmentValue(session, "windir")) + expanded;
    }
    return expanded;
}

}  // namespace

bool ResolveIniFileName(Session& session, const std::string& value,
                        std::vector<std::string>* looked) {
    const std::string candidate = IniFileNamePath(session, value);
    // The candidate is recorded even when it does not exist, so the dialog can list where it
    // looked.
    if (looked != nullptr) {
        looked->push_back(candidate);
    }
    if (!session.FileExists(candidate)) {
        return false;
    }
    session.currentFile = candidate;
    return true;
}

std::optional<std::string> FindExistingWincmdIni(Session& session,
                                                 std::vector<std::string>* looked) {
    // Only paths that are neither empty nor absent are recorded, so an unset variable adds nothing
    // to the list.
    const auto tried = [looked](const std::string& path) {
        if (looked != nullptr && !path.empty() && !IsAbsent(path)) {
            looked->push_back(path);
        }
    };
    const std::string fromEnvironment = EnvironmentValue(session, "Commander_INI");
    tried(fromEnvironment);
    if (!fromEnvironment.empty() && session.FileExists(fromEnvironment)) {
        session.currentFile = fromEnvironment;
        return fromEnvironment;
    }
    cRegistry registry(session.platform().registry());
    const std::string user = registry.ReadValue(kTcKeyUser, "IniFileName");
    // The machine value is read only when the user value is absent, so a user value that names a
    // missing file ends the registry step.
    if (!IsAbsent(user)) {
        if (ResolveIniFileName(session, user, looked)) {
            return session.currentFile;
        }
    } else {
        const std::string machine = registry.ReadValue(kTcKeyMachine, "IniFileName");
        if (!IsAbsent(machine) && ResolveIniFileName(session, machine, looked)) {
            return session.currentFile;
        }
    }
    // The remembered path is expanded before its existence is tested.
    const std::string userDefined =
        session.paths().ExpandPath(session.settings().text(Setting::UserDefinedWincmd));
    tried(userDefined);
    if (session.FileExists(userDefined)) {
        session.currentFile = userDefined;
        return userDefined;
    }
    return std::nullopt;
}

std::optional<std::string> TcOwnIniFile(Session& session) {
    const std::string fromEnvironment = EnvironmentValue(session, "Commander_INI");
    // Commander_INI is returned expanded even when no such file exists.
    if (!fromEnvironment.empty()) {
        return session.paths().ExpandPath(fromEnvironment);
    }
    cRegistry registry(session.platform().registry());
    std::string value = registry.ReadValue(kTcKeyUser, "IniFileName");
    if (IsAbsent(value)) {
        value = registry.ReadValue(kTcKeyMachine, "IniFileName");
    }
    // An empty value counts as none, like an absent one.
    if (IsAbsent(value) || value.empty()) {
        return std::nullopt;
    }
    return IniFileNamePath(session, value);
}

std::string FindWincmdIni(Session& session) {
    // A file named before (on the command line) that does not exist is the first place looked.
    std::vector<std::string> looked;
    // A file named before but missing is listed first among the places looked.
    if (!session.currentFile.empty() && !IsAbsent(session.currentFile) &&
        !session.FileExists(session.currentFile)) {
        looked.push_back(session.currentFile);
    }
    if (auto found = FindExistingWincmdIni(session, &looked)) {
        return *found;
    }
    std::string where = session.getString(str::kLookedForItIn);
    // With nothing tried, the message explains where settings are looked for instead of listing
    // paths.
    if (looked.empty()) {
        where = session.getString(str::kWhereSettingsAreLookedFor);
    }
    for (const std::string& path : looked) {
        where += "\n" + path;
    }
    std::string chosen;
    if (const auto choice = AskForFile(
            session, str::kSettingsFileNotFound, PromptIcon::Warning, "Wincmd.ini",
            "Wincmd.ini (*.ini)|*.ini|" + FileFilter(session.getString, {{str::kAllFiles, "*.*"}}),
            where)) {
        chosen = *choice;
    } else {
        // Cancelled: a fresh file in the temporary folder, so there is something to edit.
        chosen = session.TempFolder() + "wincmd.ini";
        // The two keys are written so that the fresh file exists and holds something before it is
        // edited.
        session.profile().WriteValue("Configuration", "firstmnu", "512", chosen);
        session.profile().WriteValue("Configuration", "PanelsVertical", "0", chosen);
    }
    // The chosen path is remembered folded, while currentFile holds the expanded form.
    RememberPath(session, Setting::UserDefinedWincmd, chosen);
    session.currentFile = session.paths().ExpandPath(chosen);
    return session.currentFile;
}

std::optional<std::string> FindExistingTotalcmdInc(Session& session) {
    const std::string inFolder = session.paths().tcFolder() + "Totalcmd.inc";
    if (session.FileExists(inFolder)) {
        return inFolder;
    }
    // The remembered path is reloaded from the settings file before it is read, so a change there
    // since start-up counts.
    session.load(Setting::TotalcmdIncFile);
    const std::string remembered =
        session.paths().ExpandPath(session.settings().text(Setting::TotalcmdIncFile));
    if (!IsAbsent(remembered) && session.FileExists(remembered)) {
        return remembered;
    }
    return std::nullopt;
}

std::string FindTotalcmdInc(Session& session) {
    if (auto found = FindExistingTotalcmdInc(session)) {
        return *found;
    }
    const auto choice =
        AskForFile(session, str::kCommandListNotFound, PromptIcon::Information, "Totalcmd.inc",
                   FileFilter(session.getString,
                              {{str::kCommandListFiles, "*.inc"}, {str::kAllFiles, "*.*"}}));
    if (!choice) {
        // A cancelled dialog gives an empty path and remembers nothing.
        return {};
    }
    RememberPath(session, Setting::TotalcmdIncFile, *choice);
    return *choice;
}

std::string FindMainMenuFile(Session& session, bool companion) {
    // The MainMenu key is read from the current settings file; when it is absent or empty,
    // "WCMD_ENG.MNU" is used.
    std::string file = session.paths().ExpandPath(session.profile().ReadValue(
        "Configuration", "MainMenu", AbsentMarker(), session.currentFile));
    if (IsAbsent(file) || file.empty()) {
        file = "WCMD_ENG.MNU";
    }
    // A bare name would be looked up in the process's current folder, which means nothing
    // here: such a name is taken from the Language folder.
    if (FolderOf(file) == file || !session.FileExists(file)) {
        // "WCMD_ENG.MNU" becomes the Total Commander folder plus "Language\WCMD_ENG.MNU"; for the
        // companion, the extension is then replaced by ".ini".
        file = session.paths().tcFolder() + "Language\\" + file;
    }
    return companion ? StripExtension(file) + ".ini" : file;
}

std::string DialogStartFolder(const Session& session, const std::string& wanted) {
    if (!wanted.empty() && !IsAbsent(wanted)) {
        return wanted;
    }
    const std::string& current = session.currentFile;
    // With no file being edited, the result is empty and the dialog picks its own start.
    return current.empty() || IsAbsent(current) ? std::string() : FolderOf(current);
}

void BuildSearchFolders(Session& session) {
    // The list is rebuilt from scratch, with each PATH entry expanded, in PATH order.
    session.searchFolders.clear();
    for (const std::string& folder : SplitSearchPath(EnvironmentValue(session, "path"))) {
        session.searchFolders.push_back(session.paths().ExpandPath(folder));
    }
}

std::optional<std::string> FindHelpFile(Session& session) {
    // The existence test goes through the session, so the search sees files the same way as every
    // other lookup here.
    return ChooseHelpFile(HelpFolders(session.paths().programFolder()),
                          session.settings().flag(Setting::UseDefaultLanguage),
                          session.languageFile,
                          [&session](const std::string& path) { return session.FileExists(path); });
}

}  // namespace vexlo
