#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo {

// A whole number written in decimal, with an optional sign and blanks around it; nothing
// otherwise (also when it does not fit a long).
std::optional<long> ParseWholeNumber(std::string_view text);

// The parts of the text between separators, empty ones included; one part when there is no
// separator. The parts point into `text`.
std::vector<std::string_view> SplitAt(std::string_view text, char separator);

// A comma-separated list, each element trimmed; empty elements dropped.
std::vector<std::string> SplitCommaList(std::string_view text);

}  // namespace vexlo
