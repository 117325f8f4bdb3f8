#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace vexlo {

// Replaces the first "%i" (or "%I") of a text with the number in decimal. Later ones stay,
// so a text with several is filled by one call each, in order.
std::string InsertNumber(std::string_view text, long number);

// Replaces the first "%s" (or "%S") of a text with the value, which is inserted as it is.
std::string InsertText(std::string_view text, std::string_view value);

// Fills every "%s" (or "%S") of a text with the values in order, in one pass: a value that
// holds "%s" itself (a path may) is never filled again. Markers beyond the values stay.
std::string FillText(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace vexlo
