#include "core/i18n/Placeholders.h"

namespace vexlo {

namespace {

std::string ReplaceFirst(std::string_view text, char lower, char upper,
                         std::string_view replacement) {
    std::string result(text);
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%' && (text[i + 1] == lower || text[i + 1] == upper)) {
            result.replace(i, 2, replacement);
            break;
        }
    }
    return result;
}

}  // namespace

std::string InsertNumber(std::string_view text, long number) {
    return ReplaceFirst(text, 'i', 'I', std::to_string(number));
}

std::string InsertText(std::string_view text, std::string_view value) {
    return ReplaceFirst(text, 's', 'S', value);
}

}  // namespace vexlo
