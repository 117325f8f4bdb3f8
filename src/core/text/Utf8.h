#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vexlo {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends the UTF-8 form of a code point (invalid code points become U+FFFD).
void AppendUtf8(std::string& out, char32_t codePoint);

// Decodes the code point at `pos` and advances `pos` past it. An invalid sequence yields
// U+FFFD and advances by one byte. `pos` must be below text.size().
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

bool IsValidUtf8(std::string_view text);

// The text with every invalid sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view text);

// Number of code points (invalid bytes count one each).
std::size_t CodePointCount(std::string_view text);

// The first `count` code points of the text.
std::string_view LeadingCodePoints(std::string_view text, std::size_t count);

// UTF-16 LE bytes to UTF-8; unpaired surrogates and a trailing odd byte become U+FFFD.
std::string Utf16LeToUtf8(std::string_view bytes);

// UTF-8 to UTF-16 LE bytes (invalid UTF-8 sequences become U+FFFD).
std::string Utf8ToUtf16Le(std::string_view text);

}  // namespace vexlo
