/*
 * Parses whole numbers and splits text. ParseWholeNumber trims blanks and one leading '+', then
 * std::from_chars must use up every remaining character. SplitAt cuts at each separator, and
 * SplitCommaList trims its parts and drops the empty ones.
 */
#include "core/text/Parse.h"

#include <charconv>

#include "core/text/Blanks.h"

namespace vexlo {

std::optional<long> ParseWholeNumber(std::string_view text) {
    text = TrimBlanks(text);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An empty text after trimming, a partial parse such as "12x", and a value out of range all
    // give nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // When end is npos, end - start is huge and substr clamps it, so the last part runs to the
        // end. "a,,b" yields "a", "", "b", and an empty text yields one empty part.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

std::vector<std::string> SplitCommaList(std::string_view text) {
    std::vector<std::string> items;
    for (const std::string_view part : SplitAt(text, ',')) {
        if (const std::string_view item = TrimBlanks(part); !item.empty()) {
            items.emplace_back(item);
        }
    }
    return items;
}

}  // namespace vexlo
