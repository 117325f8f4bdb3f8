#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vexlo {

// The help file to open: "Readme <language>.html" in the program folder for the language
// file in use (its name without folder and last extension), else "Readme.html" there.
// Nothing when the chosen file does not exist. `programFolder` is in Total Commander's
// notation and ends in "\"; `fileExists` tests a path in that notation.
std::optional<std::string> ChooseHelpFile(
    const std::string& programFolder, bool useDefaultLanguage, const std::string& languageFile,
    const std::function<bool(const std::string&)>& fileExists);

// The same over several folders, in their order: the language's help in any of them comes
// before "Readme.html" in any.
std::optional<std::string> ChooseHelpFile(
    const std::vector<std::string>& folders, bool useDefaultLanguage,
    const std::string& languageFile, const std::function<bool(const std::string&)>& fileExists);

// The folders that may hold the help, each ending in "\": the program's own (where a build
// puts it), then "share\vexlo-tc-editors\help\" beside the program's parent folder (where an
// installation puts it, the program lying in "bin\"). `programFolder` ends in "\".
std::vector<std::string> HelpFolders(const std::string& programFolder);

}  // namespace vexlo
