#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vexlo {

// One entry of the built-in table. The text keeps backslash-n and backslash-t as two
// characters each; GetString resolves them.
struct DefaultString {
    int number = 0;
    std::string_view text;
};

// The English texts built into the program, one per string number, in ascending order: the
// original table, then the texts this program adds (numbers 3900 to 4199). Fixed for the
// whole run; language files translate the same numbers.
class cDefaultStrings {
public:
    static constexpr std::size_t kOriginalCount = 245;
    static constexpr int kFirstAddedNumber = 3900;
    static constexpr int kLastAddedNumber = 4199;

    // The default text of a number, escapes unresolved; empty when the table lacks it.
    static std::string GetDefaultString(int number);

    // Every entry in table order.
    static std::span<const DefaultString> Entries();
};

}  // namespace vexlo
