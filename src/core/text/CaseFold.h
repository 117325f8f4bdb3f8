#pragma once

#include <string>
#include <string_view>

namespace vexlo {

// Simple case folding (to lower case) for the scripts people write INI names in: Latin,
// Greek, Cyrillic, and the full-width Latin letters.
char32_t FoldCase(char32_t codePoint);

// The folded form of a UTF-8 text; texts that compare equal ignoring case fold equally.
std::string FoldCase(std::string_view text);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Compares ignoring case: negative, zero or positive like strcmp.
int CompareIgnoreCase(std::string_view a, std::string_view b);

}  // namespace vexlo
