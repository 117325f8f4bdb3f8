/*
 * Fills "%i" and "%s" markers in translated texts. It replaces either the first marker per call or
 * every "%s" in one left-to-right pass.
 */
#include "core/i18n/Placeholders.h"

namespace vexlo {

namespace {

std::string ReplaceFirst(std::string_view text, char lower, char upper,
                         std::string_view replacement) {
    std::string result(text);
    // The loop reads the original and edits the copy, stopping at the first match so positions
    // never shift. A "%" as the last character is no marker.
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

std::string FillText(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string result;
    const std::string_view* next = values.begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Example: "Cannot save %s: %s" with {"a.ini", "denied"} gives "Cannot save a.ini:
        // denied". With one value, the second "%s" stays.
        if (next != values.end() && text[i] == '%' && i + 1 < text.size() &&
            (text[i + 1] == 's' || text[i + 1] == 'S')) {
            result += *next++;
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

}  // namespace vexlo
