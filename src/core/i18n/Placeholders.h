#pragma once

#include <string>
#include <string_view>

namespace vexlo {

// Replaces the first "%i" (or "%I") of a text with the number in decimal. Later ones stay,
// so a text with several is filled by one call each, in order.
std::string InsertNumber(std::string_view text, long number);

// Replaces the first "%s" (or "%S") of a text with the value, which is inserted as it is.
std::string InsertText(std::string_view text, std::string_view value);

}  // namespace vexlo
