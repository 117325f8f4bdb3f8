#pragma once

#include <string>
#include <string_view>

namespace vexlo {

// Letter case as Windows ignores it when it compares names (files, registry keys and values,
// variables, INI sections and keys): two letters are equal when Windows' upper-case table gives
// them the same capital. Covers ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic and the
// full-width Latin letters; the folded form is the lower-case one (ς, σ and Σ all fold to σ).
// Letters without a single capital there stay as they are: ß, ı, İ, ſ.
char32_t FoldCase(char32_t codePoint);

// The folded form of a UTF-8 text; texts that compare equal ignoring case fold equally. Bytes
// that are not UTF-8 are kept as they are.
std::string FoldCase(std::string_view text);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Whether `text` begins with `prefix`, ignoring case.
inline bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// Compares folded code points: negative, zero or positive like strcmp. A byte that is not
// UTF-8 equals only itself.
int CompareIgnoreCase(std::string_view a, std::string_view b);

}  // namespace vexlo
