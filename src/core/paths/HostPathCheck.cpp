/*
 * Detects host paths holding a backslash, which cannot be stored in Total Commander's notation,
 * and builds the message refusing them.
 */
#include "core/paths/HostPathCheck.h"

#include "core/i18n/Placeholders.h"
#include "core/i18n/StringIds.h"
#include "core/i18n/cDefaultStrings.h"

namespace vexlo {

bool HasNoTcForm(std::string_view hostPath) {
    return hostPath.find('\\') != std::string_view::npos;
}

std::string NoTcFormMessage(std::string_view hostPath) {
    return InsertText(cDefaultStrings::GetDefaultString(str::kHostPathWithoutTcForm), hostPath);
}

}  // namespace vexlo
