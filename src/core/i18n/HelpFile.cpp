/*
 * Finds the help page by trying candidate file names in candidate folders, asking the caller's
 * existence test for each path. The one-folder overload only wraps its folder in a vector. Names
 * form the outer loop, so the language's page in any folder wins over "Readme.html" in the first
 * folder. HelpFolders builds the folder list from the program folder.
 */
#include "core/i18n/HelpFile.h"

namespace vexlo {

namespace {

// The language's name from its file: without folder and last extension.
std::string LanguageName(const std::string& languageFile) {
    // Only backslashes separate folders: "C:\Lang\Deutsch.lng" gives "Deutsch", and "a.b.lng"
    // gives "a.b". A name without a dot stays whole.
    const std::size_t slash = languageFile.rfind('\\');
    std::string language =
        slash == std::string::npos ? languageFile : languageFile.substr(slash + 1);
    const std::size_t dot = language.rfind('.');
    if (dot != std::string::npos) {
        language.erase(dot);
    }
    return language;
}

}  // namespace

std::optional<std::string> ChooseHelpFile(
    const std::string& programFolder, bool useDefaultLanguage, const std::string& languageFile,
    const std::function<bool(const std::string&)>& fileExists) {
    return ChooseHelpFile(std::vector<std::string>{programFolder}, useDefaultLanguage, languageFile,
                          fileExists);
}

std::optional<std::string> ChooseHelpFile(
    const std::vector<std::string>& folders, bool useDefaultLanguage,
    const std::string& languageFile, const std::function<bool(const std::string&)>& fileExists) {
    std::vector<std::string> names;
    // With the default language in use, only "Readme.html" is tried.
    if (!useDefaultLanguage) {
        names.push_back("Readme " + LanguageName(languageFile) + ".html");
    }
    names.emplace_back("Readme.html");
    for (const std::string& name : names) {
        for (const std::string& folder : folders) {
            std::string candidate = folder + name;
            if (fileExists(candidate)) {
                return candidate;
            }
        }
    }
    return std::nullopt;
}

std::vector<std::string> HelpFolders(const std::string& programFolder) {
    std::vector<std::string> folders{programFolder};
    // The parent: up to the "\" before the last name; a drive's root has none.
    const std::size_t end = programFolder.find_last_not_of('\\');
    // Trailing backslashes are skipped first. So "C:\Tools\bin\" gives the prefix "C:\Tools\" and
    // the extra folder "C:\Tools\share\vexlo-tc-editors\help\". "C:\" has no backslash before its
    // last name, so it gets only itself.
    const std::size_t slash =
        end == std::string::npos ? std::string::npos : programFolder.rfind('\\', end);
    if (slash != std::string::npos) {
        folders.push_back(programFolder.substr(0, slash + 1) + "share\\vexlo-tc-editors\\help\\");
    }
    return folders;
}

}  // namespace vexlo
