/*
 * Checks before an addition whether the document may take more lines, and tells the user the limit
 * when it cannot; ReplaceLimit writes the shown limit into the translated message.
 */
#include "core/menu/ItemLimit.h"

#include "core/Version.h"
#include "core/i18n/StringIds.h"
#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

// Every "199" of the text replaced by the number.
std::string ReplaceLimit(std::string text, long shown) {
    const std::string number = std::to_string(shown);
    std::size_t at = 0;
    while ((at = text.find("199", at)) != std::string::npos) {
        text.replace(at, 3, number);
        // Moving past the inserted number keeps a number that itself contains "199" from being
        // matched again.
        at += number.size();
    }
    return text;
}

}  // namespace

ItemLimitCheck CheckItemLimit(Session& session, const MenuDocument& document, const ModeState& mode,
                              long adding) {
    if (mode.mode == ProgramMode::ExtendedCommands) {
        return {};
    }
    const long count = document.countForLimit();
    // With itemLimit 200 and adding 1, a count of 199 fits (199 < 200) and 200 is refused; pasting
    // 3 lines onto 198 gives 200 and is refused too.
    if (count + adding - 1 >= mode.itemLimit) {
        const int message =
            mode.mode == ProgramMode::DirectoryMenu ? str::kDirectoryMenuFull : str::kStartMenuFull;
        session.platform().prompts().showMessage(
            kProgramName, ReplaceLimit(session.getString(message), mode.itemLimit - 1),
            PromptIcon::Information);
        return {false, std::nullopt};
    }
    // The stored count leaves out the root's line.
    return {true, count - 1};
}

}  // namespace vexlo
