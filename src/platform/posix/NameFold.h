#pragma once

#include <string>
#include <string_view>

namespace vexlo {

// Folds names for comparisons that ignore letter case, as Windows compares file, registry
// and variable names: ASCII, Latin-1 and Latin Extended-A, Greek, Cyrillic and the full-width
// Latin letters go to lower case. Bytes that are not valid UTF-8 are kept as they are.
std::string FoldName(std::string_view utf8);

bool SameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace vexlo
