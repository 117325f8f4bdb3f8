#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vexlo {

// The help file to open: "Readme <language>.html" in the program folder for the language
// file in use (its name without folder and last extension), else "Readme.html" there.
// Nothing when the chosen file does not exist. `programFolder` is in Total Commander's
// notation and ends in "\"; `fileExists` tests a path in that notation.
std::optional<std::string> ChooseHelpFile(
    const std::string& programFolder, bool useDefaultLanguage, const std::string& languageFile,
    const std::function<bool(const std::string&)>& fileExists);

}  // namespace vexlo
