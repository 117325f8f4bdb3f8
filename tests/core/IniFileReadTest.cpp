/*
 * Checks how IniFile reads text. A table of small files is looked up through value() by section
 * and key, where nullopt means "not found" and differs from an empty value. Further tests cover
 * the listing methods sectionNames, keyNames and sectionEntries. A round trip then requires
 * serialize() to give back every parsed byte, even for input that does not decode. Every parse
 * goes through a local helper that fixes the code page to Windows-1252, so 8-bit bytes decode the
 * same way in every test.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "core/ini/IniFile.h"
#include "support/CaseName.h"

namespace vexlo {
namespace {

// Fixes the code page for every parse in this file; the cp1252 and non-ASCII name cases depend on
// it for bytes above 0x7F.
IniFile Parse(std::string_view bytes) {
    return IniFile::Parse(std::string(bytes), CodePage::Windows1252());
}

// One lookup: what names the case in test listings, and expected is nullopt where the key must not
// be found, which is not the same as an empty string.
struct ValueCase {
    const char* what;
    std::string file;
    std::string section;
    std::string key;
    std::optional<std::string> expected;
};

// Short names in test listings.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.what;
}

class IniFileValue : public testing::TestWithParam<ValueCase> {};

TEST_P(IniFileValue, ReadsLikeTheProfileFunctions) {
    const ValueCase& c = GetParam();
    // Streams c.what so that a failing row names its case, not just its parameter index.
    EXPECT_EQ(Parse(c.file).value(c.section, c.key), c.expected) << c.what;
}

// The empty section name addresses the lines above the first header, as the "lines before first
// header" case shows.
const std::string kNoSection = "";

// Names are compared without case and trimmed on both sides, the caller's too. One matching pair
// of quotes is stripped. A ; or # starts no comment but becomes part of the key name. The first of
// equal keys or sections wins, so j in the second [A] is never found. Cases holding NUL bytes
// build std::string with an explicit length so that the literal is not cut short.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniFileValue,
    testing::Values(
        ValueCase{"plain", "[a]\r\nk=v\r\n", "a", "k", "v"},
        ValueCase{"names ignore case", "[Sec]\nKey=v\n", "sEC", "kEY", "v"},
        ValueCase{"blanks around name, = and value", "[a]\n \t k \t= \t v w \t\n", "a", "k", "v w"},
        ValueCase{"caller's names are trimmed too", "[a]\nk=v\n", " a ", " k\t", "v"},
        ValueCase{"double quotes removed", "[a]\nk=\" v \"\n", "a", "k", " v "},
        ValueCase{"single quotes removed", "[a]\nk='v'\n", "a", "k", "v"},
        ValueCase{"mixed quotes kept", "[a]\nk=\"v'\n", "a", "k", "\"v'"},
        ValueCase{"one quote kept", "[a]\nk=\"\n", "a", "k", "\""},
        ValueCase{"only one pair removed", "[a]\nk=\"\"v\"\"\n", "a", "k", "\"v\""},
        ValueCase{"= inside value is data", "[a]\nk=x=y\n", "a", "k", "x=y"},
        ValueCase{"; after value is data", "[a]\nk=v ; note\n", "a", "k", "v ; note"},
        ValueCase{"# is ordinary", "[a]\n#k=v\n", "a", "#k", "v"},
        ValueCase{"comment found by its name", "[a]\n;menu1=x\n", "a", ";menu1", "x"},
        ValueCase{"comment not found without ;", "[a]\n;menu1=x\n", "a", "menu1", std::nullopt},
        ValueCase{"empty value", "[a]\nk=\n", "a", "k", ""},
        ValueCase{"empty key name", "[a]\n=v\n", "a", "", "v"},
        ValueCase{"line without = is no key", "[a]\nk\n", "a", "k", std::nullopt},
        ValueCase{"first of equal keys", "[a]\nk=1\nK=2\n", "a", "k", "1"},
        ValueCase{"first of equal sections", "[a]\nk=1\n[A]\nk=2\nj=3\n", "a", "j", std::nullopt},
        ValueCase{"missing key", "[a]\nk=1\n", "a", "x", std::nullopt},
        ValueCase{"missing section", "[a]\nk=1\n", "b", "k", std::nullopt},
        ValueCase{"header name trimmed", "[ \tSec \t]\nk=v\n", "Sec", "k", "v"},
        ValueCase{"header runs to the last ]", "[a]b]\nk=v\n", "a]b", "k", "v"},
        ValueCase{"text after ] ignored", "[a] junk\nk=v\n", "a", "k", "v"},
        ValueCase{"indented header", "  [a]\nk=v\n", "a", "k", "v"},
        ValueCase{"[ without ] is no header", "[a\nk=v\n", "a", "k", std::nullopt},
        ValueCase{"[ without ] stays in its section", "[b]\n[a=1\n", "b", "[a", "1"},
        ValueCase{"lines before first header", "k=top\n[a]\nk=v\n", kNoSection, "k", "top"},
        ValueCase{"blank lines invisible", "[a]\n\n   \n\t\nk=v\n", "a", "k", "v"},
        ValueCase{"CR-only line ends", "[a]\rk=v\rj=w", "a", "j", "w"},
        ValueCase{"no final line break", "[a]\nk=v", "a", "k", "v"},
        ValueCase{"mixed line ends", "[a]\r\nk=v\nj=w\rl=x\r\n", "a", "l", "x"},
        ValueCase{"a value ends at a NUL", std::string("[a]\nk=v \0w\n", 11), "a", "k", "v"},
        ValueCase{"a value ends at a UTF-16 NUL",
                  std::string("\xFF\xFE[\0a\0]\0\n\0k\0=\0v\0\0\0w\0", 20), "a", "k", "v"},
        ValueCase{"UTF-16 BE", std::string("\xFE\xFF\0[\0a\0]\0\n\0k\0=\x00\xE9\x65\xE5", 18), "a",
                  "k", "\xC3\xA9\xE6\x97\xA5"},
        ValueCase{"cp1252 text decoded", "[a]\nk=caf\xE9\n", "a", "k", "caf\xC3\xA9"},
        ValueCase{"non-ASCII names ignore case", "[\xC4pfel]\nk=v\n", "\xC3\xA4PFEL", "K", "v"},
        ValueCase{"UTF-8 value mark in 8-bit file", "[a]\nk=\xEF\xBB\xBF\xE6\x97\xA5\xE9\n", "a",
                  "k", "\xE6\x97\xA5\xEF\xBF\xBD"},
        ValueCase{"value mark inside quotes", "[a]\nk=\"\xEF\xBB\xBF x \"\n", "a", "k", " x "}),
    test::CaseName<ValueCase>);

// Section names keep file order and case-differing duplicates. The unnamed top part is not listed,
// ";[hidden]" is no header, and "[three] x" lists as "three" because text after ] is dropped.
TEST(IniFileLists, SectionNamesKeepFileOrderAndDuplicates) {
    const IniFile file = Parse("top=1\n[One]\n[two]\nk=v\n[ONE]\n;[hidden]\n[three] x\n");
    EXPECT_EQ(file.sectionNames(), (std::vector<std::string>{"One", "two", "ONE", "three"}));
}

// "A" finds [a] without case, " K2 " is trimmed to "K2", and "=empty" gives the empty name. The
// ;c=2 line, blank lines and lines without = are skipped, and listing stops at [b]. An unknown
// section gives an empty list rather than failing.
TEST(IniFileLists, KeyNamesLeaveOutCommentsAndLinesWithoutEquals) {
    const IniFile file = Parse("[a]\nk1=1\n;c=2\n\nplain line\n K2 = 2\n=empty\n[b]\nx=1\n");
    EXPECT_EQ(file.keyNames("A"), (std::vector<std::string>{"k1", "K2", ""}));
    EXPECT_TRUE(file.keyNames("missing").empty());
}

// Entries are the non-blank, non-comment lines, trimmed at both ends and with blanks around =
// removed (" k1 = \"1\" " gives k1="1"). Quotes stay, and lines without = are included. The
// unnamed part is empty here because the file opens with a header.
TEST(IniFileLists, SectionEntriesAsStored) {
    const IniFile file = Parse("[a]\n k1 = \"1\" \n;comment=x\n\n  plain line  \n=v\n[b]\nx=1\n");
    EXPECT_EQ(file.sectionEntries("a"), (std::vector<std::string>{"k1=\"1\"", "plain line", "=v"}));
    EXPECT_EQ(file.sectionEntries(""), std::vector<std::string>{});
}

// Lines above the first header are reachable by the name "" through sectionEntries, while
// sectionNames leaves that part out.
TEST(IniFileLists, UnnamedPartIsReachableButNotListed) {
    const IniFile file = Parse("a=1\nfree text\n[s]\n");
    EXPECT_EQ(file.sectionEntries(""), (std::vector<std::string>{"a=1", "free text"}));
    EXPECT_EQ(file.sectionNames(), std::vector<std::string>{"s"});
}

// serialize must return the input byte for byte in several cases: empty input, input without a
// final break, input with NULs, UTF-16 with an odd byte count or a lone surrogate in either byte
// order, and bytes after a UTF-8 mark that are not valid UTF-8.
TEST(IniFileLists, ParseAndSerializeKeepEveryByte) {
    const std::vector<std::string> inputs = {
        "",
        "\r\n",
        "no line break",
        "[a]\r\nk=v\r\n\r\n[b]\nj = w \r; c\r\n",
        std::string("\0\0[a]\0=\0\n\xFF\xFE", 12),
        "\xFF\xFE[\0a\0]\0\r\0\n\0k\0=\0v\0",
        "\xFF\xFE[\0a\0\x00\xD8]\0\r\0",                       // unpaired surrogate
        "\xFF\xFE[\0a\0]",                                     // odd byte count
        std::string("\xFE\xFF\0[\0a\0]\0\r\0\n\xD8\x00", 14),  // big-endian, stray surrogate
        "\xFE\xFF\0[\0a\0]\0",                                 // big-endian, odd byte count
        "\xEF\xBB\xBF[a]\nk=\xFF\n",
        "\n\n\r\r\r\n",
    };
    for (const std::string& input : inputs) {
        EXPECT_EQ(Parse(input).serialize(), input);
    }
}

}  // namespace
}  // namespace vexlo
