/*
 * Exercises the text helpers the rest of the program builds on: UTF-8 checking and repair,
 * UTF-16LE conversion, case folding and case-insensitive comparison, a single-byte code page,
 * whole-number and list parsing, and environment variable expansion. Most tests are tables of
 * inputs and expected results walked in a loop, so a new case is one more row. The case tests hold
 * FoldCase, EqualsIgnoreCase and CompareIgnoreCase to the same answers, so a change in one must be
 * matched in the others.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/paths/ExpandEnvironment.h"
#include "core/text/CaseFold.h"
#include "core/text/CodePage.h"
#include "core/text/Parse.h"
#include "core/text/Utf8.h"

namespace vexlo {
namespace {

// A byte that cannot start or continue a sequence becomes one replacement character each; the
// overlong pair, the surrogate and the four-byte sequence past the range give one per byte, as the
// count of copies in each expected string shows.
TEST(Utf8, InvalidSequencesBecomeReplacementCharacters) {
    struct Case {
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"\xC3\xA9", "\xC3\xA9"},
        {"\xC3", "\xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SanitizeUtf8(c.input), c.expected);
        // A string counts as valid exactly when sanitizing leaves it unchanged, so the same table
        // checks IsValidUtf8 without a column of its own.
        EXPECT_EQ(IsValidUtf8(c.input), c.input == c.expected);
    }
    // LeadingCodePoints counts characters, not bytes: asking for 2 returns the first two
    // characters, five bytes in all, and drops the trailing x.
    EXPECT_EQ(LeadingCodePoints("\xC3\xA9\xE6\x97\xA5x", 2), "\xC3\xA9\xE6\x97\xA5");
    // The stray last byte counts as one code point, so two well-formed characters and one invalid
    // byte give 3.
    EXPECT_EQ(CodePointCount("\xC3\xA9\xF0\x9F\x98\x80\xFF"), 3U);
}

TEST(Utf8, Utf16RoundTripAndBrokenInput) {
    const std::string text = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80";
    // The text mixes one-, two-, three- and four-byte characters, so the round trip also covers
    // characters that need two UTF-16 units.
    EXPECT_EQ(Utf16LeToUtf8(Utf8ToUtf16Le(text)), text);
    // An unpaired leading surrogate unit becomes one replacement character, and the ordinary unit
    // after it is still decoded.
    EXPECT_EQ(Utf16LeToUtf8(std::string("\x00\xD8"
                                        "a\x00",
                                        4)),
              "\xEF\xBF\xBD"
              "a");
    // A trailing surrogate unit with no leading unit before it is replaced the same way.
    EXPECT_EQ(Utf16LeToUtf8(std::string("a\x00\x00\xDC", 4)), "a\xEF\xBF\xBD");
    // An odd byte count leaves half a unit at the end, which becomes a replacement character
    // rather than being dropped.
    EXPECT_EQ(Utf16LeToUtf8(std::string("a\x00"
                                        "b",
                                        3)),
              "a\xEF\xBF\xBD");
}

// Pairs that differ only in case must compare equal and fold to the same string in Latin,
// Cyrillic, Greek and Polish text.
TEST(CaseFold, ScriptsUsedInMenus) {
    const std::pair<std::string, std::string> equal[] = {
        {"Menu", "mENU"},
        {"\xC3\x84pfel", "\xC3\xA4PFEL"},          // Ä / ä
        {"\xD0\x9C\xD0\x81", "\xD0\xBC\xD1\x91"},  // МЁ / мё
        {"\xCE\xA3\xCE\x86", "\xCF\x83\xCE\xAC"},  // ΣΆ / σά
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "\xC5\x82\xC3\x93"
         "D\xC5\xB9"},  // Łódź
    };
    for (const auto& [a, b] : equal) {
        EXPECT_TRUE(EqualsIgnoreCase(a, b)) << a << " / " << b;
        EXPECT_EQ(FoldCase(a), FoldCase(b));
    }
    // A prefix is not equal, and a string that starts the same but is longer compares greater.
    EXPECT_FALSE(EqualsIgnoreCase("menu1", "menu10"));
    // Case is ignored in ordering too: a sorts before B although capital letters come first in
    // byte order.
    EXPECT_LT(CompareIgnoreCase("a", "B"), 0);
    EXPECT_GT(CompareIgnoreCase("menu10", "Menu1"), 0);
}

// FoldCase maps capitals to small letters and leaves anything without a simple lower-case form as
// it is, including bytes that are not UTF-8 and the empty string; the final sigma and the micro
// sign are folded to the ordinary small letters.
TEST(CaseFold, FoldsToLowerCase) {
    struct Case {
        std::string name;
        std::string folded;
    };
    const Case cases[] = {
        {"TotalCmd.EXE", "totalcmd.exe"},
        {"\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9"},  // ÉTÉ
        {"\xC3\x97\xC3\x9F", "\xC3\x97\xC3\x9F"},    // × ß stay
        {"\xC5\x81\xC3\x93"
         "D\xC5\xB9",
         "\xC5\x82\xC3\xB3"
         "d\xC5\xBA"},                                             // ŁÓDŹ
        {"\xC4\xB0", "\xC4\xB0"},                                  // İ stays
        {"\xC5\xB8", "\xC3\xBF"},                                  // Ÿ
        {"\xC2\xB5", "\xCE\xBC"},                                  // micro sign to μ
        {"\xCE\x91\xCE\xA3\xCE\x86", "\xCE\xB1\xCF\x83\xCE\xAC"},  // ΑΣΆ
        {"\xCF\x82", "\xCF\x83"},                                  // final sigma
        {"\xD0\x9F\xD0\x81\xD0\xAF", "\xD0\xBF\xD1\x91\xD1\x8F"},  // ПЁЯ
        {"\xD2\x90", "\xD2\x91"},                                  // Ґ
        {"\xEF\xBC\xA1", "\xEF\xBD\x81"},                          // full-width A
        {"\xE4\xB8\xAD", "\xE4\xB8\xAD"},                          // 中
        {"a\xFF\xC3", "a\xFF\xC3"},                                // not UTF-8
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FoldCase(c.name), c.folded) << c.name;
    }
}

// Which letters Windows takes for the same when it ignores case: those its upper-case table
// maps to one capital. It has no capital for ß, ı or ſ, and İ is a capital of its own.
TEST(CaseFold, EqualWhereWindowsUpperCaseIsEqual) {
    struct Case {
        std::string a;
        std::string b;
        bool equal;
    };
    const Case cases[] = {
        {"Program Files", "PROGRAM files", true},
        {"\xCF\x82", "\xCF\x83", true},          // ς σ
        {"\xCF\x82", "\xCE\xA3", true},          // ς Σ
        {"\xCF\x83", "\xCE\xA3", true},          // σ Σ
        {"\xC3\xBF", "\xC5\xB8", true},          // ÿ Ÿ
        {"\xC3\xA0", "\xC3\x80", true},          // à À
        {"\xC2\xB5", "\xCE\xBC", true},          // µ μ
        {"\xC2\xB5", "\xCE\x9C", true},          // µ Μ
        {"\xCE\xAC", "\xCE\x86", true},          // ά Ά
        {"\xC4\xBA", "\xC4\xB9", true},          // ĺ Ĺ
        {"\xC5\x91", "\xC5\x90", true},          // ő Ő
        {"\xC5\xBE", "\xC5\xBD", true},          // ž Ž
        {"\xD1\x91", "\xD0\x81", true},          // ё Ё
        {"\xD2\x91", "\xD2\x90", true},          // ґ Ґ
        {"\xEF\xBD\x81", "\xEF\xBC\xA1", true},  // ａ Ａ
        {"i", "I", true},
        {"\xC3\x9F", "ss", false},            // ß
        {"\xC3\x9F", "SS", false},            // ß
        {"\xC3\x9F", "\xE1\xBA\x9E", false},  // ß ẞ
        {"\xC4\xB1", "I", false},             // ı
        {"\xC4\xB1", "i", false},             // ı
        {"\xC4\xB0", "i", false},             // İ
        {"\xC4\xB0", "I", false},             // İ
        {"\xC5\xBF", "s", false},             // ſ
        {"\xC5\xBF", "S", false},             // ſ
        {"\xC3\x97", "\xC3\xB7", false},      // × ÷
        {"\xEF\xBD\x81", "a", false},         // ａ a
        {"Program Files", "Program_Files", false},
        {"menu1", "menu10", false},
        {"\xFF", "\xFE", false},          // bytes that are not UTF-8
        {"\xFF", "\xEF\xBF\xBD", false},  // an invalid byte is no U+FFFD
    };
    // Each row is checked four ways: direct equality, equality of the folded strings, comparison
    // against zero, and that swapping the arguments negates the result, which keeps the ordering
    // antisymmetric.
    for (const auto& c : cases) {
        EXPECT_EQ(EqualsIgnoreCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(FoldCase(c.a) == FoldCase(c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(CompareIgnoreCase(c.a, c.b) == 0, c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(CompareIgnoreCase(c.a, c.b), -CompareIgnoreCase(c.b, c.a));
    }
}

// The Windows-1252 page is available without loading anything; encode fails on characters the page
// lacks and on input that is not UTF-8.
TEST(CodePageTest, Windows1252IsBuiltIn) {
    const auto page = CodePage::Windows1252();
    EXPECT_EQ(page->decode("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
    std::string bytes;
    EXPECT_TRUE(page->encode("caf\xC3\xA9 \xE2\x82\xAC", bytes));
    EXPECT_EQ(bytes, "caf\xE9 \x80");
    EXPECT_FALSE(page->encode("\xE6\x97\xA5", bytes));
    EXPECT_FALSE(page->encode("\xFF", bytes)) << "not UTF-8";
    // Decoding all 256 byte values and encoding the result must give back the same bytes, so every
    // byte value needs a mapping that encode reverses.
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        all.push_back(static_cast<char>(byte));
    }
    ASSERT_TRUE(page->encode(page->decode(all), bytes));
    EXPECT_EQ(bytes, all) << "every byte survives";
}

// Only optional blanks around one signed decimal number are accepted; a lone sign, inner blanks,
// trailing units, hex, fractions and values too large for long give no value.
TEST(Parse, WholeNumbers) {
    struct Case {
        std::string text;
        std::optional<long> value;
    };
    const Case cases[] = {
        {"42", 42},
        {" \t-7 ", -7},
        {"+5", 5},
        {"007", 7},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"+", std::nullopt},
        {"4 2", std::nullopt},
        {"12px", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseWholeNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(Parse, Lists) {
    using Parts = std::vector<std::string_view>;
    // SplitAt keeps empty parts, so n separators give n+1 parts and an empty string gives one
    // empty part.
    EXPECT_EQ(SplitAt("a,,b,", ','), (Parts{"a", "", "b", ""}));
    EXPECT_EQ(SplitAt("", ','), (Parts{""}));
    EXPECT_EQ(SplitAt("no separator", ','), (Parts{"no separator"}));

    using Items = std::vector<std::string>;
    // SplitCommaList trims blanks and tabs from each item and drops the items left empty.
    EXPECT_EQ(SplitCommaList(" cd , OpenTabs,,\t,cm_List "), (Items{"cd", "OpenTabs", "cm_List"}));
    EXPECT_EQ(SplitCommaList(" , "), Items{});
}

// Knows only COMMANDER_PATH, matched without regard to case, so tests can tell known variables
// from unknown ones.
class FixedEnvironment : public Environment {
public:
    std::optional<std::string> variable(const std::string& name) override {
        if (EqualsIgnoreCase(name, "COMMANDER_PATH")) {
            return "C:\\tc";
        }
        return std::nullopt;
    }
};

TEST(ExpandEnvironment, KnownVariablesOnly) {
    FixedEnvironment environment;
    const std::pair<std::string, std::string> cases[] = {
        {"%Commander_Path%\\wincmd.ini", "C:\\tc\\wincmd.ini"},
        {"%UNKNOWN%\\x", "%UNKNOWN%\\x"},
        {"100%", "100%"},
        {"%%commander_path%", "%C:\\tc"},
        {"a%unknown%commander_path%", "a%unknownC:\\tc"},
        {"%", "%"},
    };
    // When the name between two percent signs is unknown or empty, only the opening % is copied
    // and the scan resumes at the closing one, which may open the next name: so %%commander_path%
    // keeps one % and expands the rest, and in a%unknown%commander_path% the % that closes unknown
    // opens the known name.
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(ExpandEnvironmentVariables(input, environment), expected) << input;
    }
}

}  // namespace
}  // namespace vexlo
