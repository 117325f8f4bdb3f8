/*
 * Builds a file dialog filter: each kind becomes its translated description with its patterns in
 * parentheses, then the bare patterns.
 */
#include "core/i18n/FileFilters.h"

namespace vexlo {

std::string FileFilter(const std::function<std::string(int)>& text,
                       std::initializer_list<std::pair<int, const char*>> kinds) {
    std::string filter;
    for (const auto& [number, patterns] : kinds) {
        // The "|" goes only between kinds, so an empty list gives an empty string.
        if (!filter.empty()) {
            filter += '|';
        }
        filter += text(number) + " (" + patterns + ")|" + patterns;
    }
    return filter;
}

}  // namespace vexlo
