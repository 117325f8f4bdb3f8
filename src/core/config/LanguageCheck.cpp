/*
 * Returns false when the built-in texts are in use; otherwise tells whether the language file is
 * right to left, and when that file is missing, says so, switches to the built-in texts, saves
 * that choice and returns false.
 */
#include "core/config/LanguageCheck.h"

#include "core/Version.h"

namespace vexlo {

bool CheckLanguage(Session& session) {
    Settings& settings = session.settings();
    if (settings.flag(Setting::UseDefaultLanguage)) {
        return false;
    }
    if (session.texts().LanguageFileExists()) {
        return session.texts().RightToLeftLanguage();
    }
    session.platform().prompts().showMessage(kProgramName, "Cannot find language file!",
                                             PromptIcon::Error);
    settings.setFlag(Setting::UseDefaultLanguage, true);
    session.save(Setting::UseDefaultLanguage);
    session.applyLanguageSettings();
    return false;
}

}  // namespace vexlo
