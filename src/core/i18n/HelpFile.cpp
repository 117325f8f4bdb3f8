#include "core/i18n/HelpFile.h"

namespace vexlo {

std::optional<std::string> ChooseHelpFile(
    const std::string& programFolder, bool useDefaultLanguage, const std::string& languageFile,
    const std::function<bool(const std::string&)>& fileExists) {
    if (!useDefaultLanguage) {
        const std::size_t slash = languageFile.rfind('\\');
        std::string language =
            slash == std::string::npos ? languageFile : languageFile.substr(slash + 1);
        const std::size_t dot = language.rfind('.');
        if (dot != std::string::npos) {
            language.erase(dot);
        }
        std::string localized = programFolder + "Readme " + language + ".html";
        if (fileExists(localized)) {
            return localized;
        }
    }
    std::string fallback = programFolder + "Readme.html";
    if (fileExists(fallback)) {
        return fallback;
    }
    return std::nullopt;
}

}  // namespace vexlo
