/*
 * Tests IniFile::rewriteSections. It takes a list of IniSectionText entries, each either the index
 * of a section parsed from the file, kept with its bytes, or new lines with their line ends. It
 * rebuilds the sections in list order and leaves the lines above the first header where they are.
 * Each table case compares the serialized bytes, then checks that the edited object answers
 * sectionNames, sectionBytes and sectionEntries exactly as a fresh parse of those bytes does.
 * Further tests cover edits made before a rewrite, an unchanged order, and refused lists that must
 * leave the file untouched and explain why.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/ini/IniFile.h"
#include "core/ini/IniUnits.h"
#include "core/text/Utf8.h"
#include "support/CaseName.h"

namespace vexlo {
namespace {

using Lines = std::vector<std::pair<std::string, IniLineEnd>>;

// Fixes the code page to Windows-1252 for every parse here, including the case that keeps 8-bit
// bytes the code page does not know.
IniFile Parse(std::string_view bytes) {
    return IniFile::Parse(std::string(bytes), CodePage::Windows1252());
}

// Prefixes the little-endian byte order mark, so that Parse reads the rest as UTF-16 LE.
std::string Utf16(std::string_view text) {
    return "\xFF\xFE" + Utf8ToUtf16Le(text);
}

// position is the zero-based index among the file's headed sections; in kThreeSections, Kept(2) is
// [c]. The unnamed top part has no index.
IniSectionText Kept(std::size_t position) {
    return {position, {}};
}

// Without a position the lines are taken as given, so tests can build pairs that splitting never
// yields, such as a Cr line before an empty Lf line or a line holding a break.
IniSectionText Raw(Lines lines) {
    return {std::nullopt, std::move(lines)};
}

// New lines, split from text at its line ends; a last line without one keeps none.
IniSectionText New(std::string_view text, bool utf16 = false) {
    IniSectionText section;
    SplitIniLines(text, 1, [&](std::string_view raw, std::string_view end) {
        // An empty end text means the last line had no break, which maps to None.
        const IniLineEnd kind = end == "\r\n" ? IniLineEnd::CrLf
                                : end == "\n" ? IniLineEnd::Lf
                                : end == "\r" ? IniLineEnd::Cr
                                              : IniLineEnd::None;
        // With utf16 only the line text is converted, with no byte order mark, because it joins a
        // file that already has one. The end is passed only as its kind, and the file writes it in
        // UTF-16.
        section.lines.emplace_back(utf16 ? Utf8ToUtf16Le(raw) : std::string(raw), kind);
    });
    return section;
}

// before is parsed, sections is passed to rewriteSections, and after is the exact expected
// serialization.
struct RewriteCase {
    const char* what;
    std::string before;
    std::vector<IniSectionText> sections;
    std::string after;
};

void PrintTo(const RewriteCase& c, std::ostream* os) {
    *os << c.what;
}

class IniFileRewrite : public testing::TestWithParam<RewriteCase> {};

TEST_P(IniFileRewrite, KeepsTheBytesOfKeptSections) {
    const RewriteCase& c = GetParam();
    IniFile file = Parse(c.before);
    std::string error;
    ASSERT_TRUE(file.rewriteSections(c.sections, &error)) << error;
    EXPECT_EQ(file.serialize(), c.after);
    // Every case here changes the bytes, so modified() must turn true.
    EXPECT_TRUE(file.modified());

    // The file in memory answers as the written one reads.
    const IniFile written = Parse(c.after);
    // The in-memory index after the rewrite must match a parse of the written bytes, section by
    // section, so that later lookups do not use stale positions.
    const std::vector<std::string> names = written.sectionNames();
    ASSERT_EQ(file.sectionNames(), names);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(file.sectionBytes(i), written.sectionBytes(i));
        EXPECT_EQ(file.sectionEntries(names[i]), written.sectionEntries(names[i])) << names[i];
    }
}

// A comment and a blank line come before [a], and together they form the unnamed part that stays
// first. Ends mix CRLF and LF, and [c] ends in LF.
const char* const kThreeSections = "; top\r\n\r\n[a]\r\nk=1\r\n\r\n[b]\r\n;c\r\nj = 2 \r\n[c]\n";

// A kept or new last line without a break gets the file's line end once anything follows it; [b]'s
// "k=2" gains "\r\n" when [a] follows. A Cr line followed by an empty Lf line would read back as
// one CRLF end. Its Cr is therefore written as the file's line end, LF here and CRLF in a CR-only
// file, while a Cr before a non-empty line stays. A stray odd byte at the end of a UTF-16 file
// stays last.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniFileRewrite,
    testing::Values(
        RewriteCase{"kept sections in a new order",
                    kThreeSections,
                    {Kept(2), Kept(0), Kept(1)},
                    "; top\r\n\r\n[c]\n[a]\r\nk=1\r\n\r\n[b]\r\n;c\r\nj = 2 \r\n"},
        RewriteCase{"sections left out go",
                    kThreeSections,
                    {Kept(1)},
                    "; top\r\n\r\n[b]\r\n;c\r\nj = 2 \r\n"},
        RewriteCase{
            "every section goes, the lines before them stay", kThreeSections, {}, "; top\r\n\r\n"},
        RewriteCase{"new lines between kept sections",
                    "[a]\r\nk=1\r\n[b]\r\n",
                    {Kept(0), New("[n]\r\nx=1\r\n\r\n"), Kept(1)},
                    "[a]\r\nk=1\r\n[n]\r\nx=1\r\n\r\n[b]\r\n"},
        RewriteCase{"equal names are each a section of their own",
                    "[a]\nk=1\n[A]\nk=2\n",
                    {Kept(1), Kept(0)},
                    "[A]\nk=2\n[a]\nk=1\n"},
        RewriteCase{"a last section without a line end gets one when another follows",
                    "[a]\r\nk=1\r\n[b]\r\nk=2",
                    {Kept(1), Kept(0)},
                    "[b]\r\nk=2\r\n[a]\r\nk=1\r\n"},
        RewriteCase{"also when new lines follow, with the file's line end",
                    "[a]\nk=1",
                    {Kept(0), New("[b]\r\n")},
                    "[a]\nk=1\n[b]\r\n"},
        RewriteCase{"new lines without a last line end stay so at the end",
                    "[a]\r\n",
                    {Kept(0), New("[b]\nk=2")},
                    "[a]\r\n[b]\nk=2"},
        RewriteCase{"new lines without line ends get the file's where lines follow",
                    "[a]\n[b]\n",
                    {New("[n]"), Kept(1), New("[m]\r\nx=1"), Kept(0)},
                    "[n]\n[b]\n[m]\r\nx=1\n[a]\n"},
        RewriteCase{"a lone CR before an empty LF line takes the file's line end",
                    "[a]\nk=1\n",
                    {Kept(0), Raw({{"[b]", IniLineEnd::Lf},
                                   {";note", IniLineEnd::Cr},
                                   {"", IniLineEnd::Lf},
                                   {";other", IniLineEnd::Cr},
                                   {"x=1", IniLineEnd::Lf}})},
                    "[a]\nk=1\n[b]\n;note\n\n;other\rx=1\n"},
        RewriteCase{
            "in a file of CR ends it takes CR LF",
            "[a]\rk=1\r",
            {Kept(0),
             Raw({{"[b]", IniLineEnd::Cr}, {";note", IniLineEnd::Cr}, {"", IniLineEnd::Lf}})},
            "[a]\rk=1\r[b]\r;note\r\n\n"},
        RewriteCase{"UTF-16 keeps its sections and takes new lines in UTF-16",
                    Utf16("; é\r\n[a]\r\nk=é\r\n[b]\r\n"),
                    {New("[ж]\r\nv=大\r\n", true), Kept(0)},
                    Utf16("; é\r\n[ж]\r\nv=大\r\n[a]\r\nk=é\r\n")},
        RewriteCase{"a stray last byte of UTF-16 stays last",
                    Utf16("[a]\r\nk=1") + "x",
                    {Kept(0), New("[b]\r\n", true)},
                    Utf16("[a]\r\nk=1\r\n[b]\r\n") + "x"},
        RewriteCase{"8-bit bytes the code page does not know stay",
                    "[a]\r\nSetEncoding=\x81\x8D\xFF\r\n[b]\r\nk=caf\xE9\r\n",
                    {Kept(1), New("[c]\r\nv=\xEF\xBB\xBF\xE2\x86\x92\r\n"), Kept(0)},
                    "[b]\r\nk=caf\xE9\r\n[c]\r\nv=\xEF\xBB\xBF\xE2\x86\x92\r\n"
                    "[a]\r\nSetEncoding=\x81\x8D\xFF\r\n"}),
    test::CaseName<RewriteCase>);

// A section kept after setValue carries its edited line, not the bytes first read, and value()
// sees the edit.
TEST(IniFileRewriteEdited, KeptSectionsCarryTheirEdits) {
    IniFile file = Parse("[a]\nk=1\n[b]\n");
    std::string error;
    ASSERT_TRUE(file.setValue("a", "k", "one", &error)) << error;
    ASSERT_TRUE(file.rewriteSections({Kept(1), Kept(0)}, &error)) << error;
    EXPECT_EQ(file.serialize(), "[b]\n[a]\nk=one\n");
    EXPECT_EQ(file.value("a", "k"), "one");
}

// The identity order returns the same bytes, including case-differing duplicates and a last line
// without a break, and modified() stays false because nothing changed.
TEST(IniFileRewriteUnchanged, SameOrderChangesNothing) {
    const std::string bytes = "[a]\r\nk=1\r\n[A]\r\n[b]";
    IniFile file = Parse(bytes);
    std::string error;
    ASSERT_TRUE(file.rewriteSections({Kept(0), Kept(1), Kept(2)}, &error)) << error;
    EXPECT_EQ(file.serialize(), bytes);
    EXPECT_FALSE(file.modified());
}

struct RefusalCase {
    const char* what;
    std::vector<IniSectionText> sections;
    const char* reason;
};

// Refused in turn: an index past the end, an index kept twice, new text that does not open with a
// header, empty new text, a second header (trimmed " [d] " still counts), and a line holding a
// break. The error must contain the reason, and bytes and modified() must be as parsed.
TEST(IniFileRewriteRefusals, LeaveTheFileAsItWas) {
    const std::string bytes = "[a]\r\nk=1\r\n[b]\r\n";
    const std::vector<RefusalCase> cases = {
        {"no such section", {Kept(0), Kept(2)}, "section 2 of the file is not there"},
        {"kept twice", {Kept(1), Kept(1)}, "section 1 of the file is not there or is kept twice"},
        {"no header first", {New("k=1\r\n[c]\r\n")}, "do not start with its header"},
        {"no lines", {New("")}, "do not start with its header"},
        {"a second header", {New("[c]\r\nk=1\r\n [d] \r\n")}, "hold the header [d]"},
        {"a line break in a line",
         {Raw({{"[c]", IniLineEnd::CrLf}, {"k=1\n2", {}}})},
         "a line of [c] holds a line break"},
    };
    for (const RefusalCase& c : cases) {
        // Each case parses afresh, so that one refused call cannot leave state that hides a change
        // made by the next.
        IniFile file = Parse(bytes);
        std::string error;
        EXPECT_FALSE(file.rewriteSections(c.sections, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(file.serialize(), bytes) << c.what;
        EXPECT_FALSE(file.modified()) << c.what;
    }

    IniFile utf16 = Parse(Utf16("[a]\r\n"));
    std::string error;
    // A new UTF-16 line with one extra byte cannot split into whole two-byte units, and that is
    // refused as part of a character.
    EXPECT_FALSE(utf16.rewriteSections({Raw({{Utf8ToUtf16Le("[c]") + "x", {}}})}, &error));
    EXPECT_NE(error.find("a part of a character"), std::string::npos) << error;
}

}  // namespace
}  // namespace vexlo
