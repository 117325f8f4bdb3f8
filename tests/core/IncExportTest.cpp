/*
 * Tests exporting a menu as numbered command entries. BuildIncExportPreview turns a MenuDocument
 * and IncExportOptions into a header plus name=code;description lines. The Prefix and Category
 * helpers clean up dialog input. RewriteTotalcmdInc replaces the previously exported block in an
 * existing file's bytes. The rewrite tests build previews with Block and rules with BlockRulesFor,
 * then check the output bytes, the lines written and removed, and the notes for code clashes,
 * range limits and titles the code page cannot hold.
 */
#include "core/commands/IncExport.h"

#include <gtest/gtest.h>

#include "core/commands/IncRewrite.h"
#include "core/ini/AbsentMarker.h"
#include "support/MenuTestSupport.h"

namespace vexlo {
namespace {

using Lines = std::vector<std::string>;

// Notepad, a separator, Tools { Calc }, an empty submenu Empty, Last.
void BuildSampleMenu(MenuDocument& document) {
    // Nodes are appended in the order shown. Items get a node key and a record with the same
    // title, linked through setNodeKey. Submenus get a key but no record, and the separator gets
    // neither.
    document.clear("root");
    auto item = [&](MenuNode& parent, const std::string& title) {
        MenuNode& node = document.appendNode(parent, {"", title, kTagItem, kImageProgram, ""});
        node.key = document.reserveNodeKey();
        const std::size_t slot = document.addRecord(title);
        document.setNodeKey(slot, node.key);
    };
    auto submenu = [&](const std::string& title) -> MenuNode& {
        MenuNode& node =
            document.appendNode(document.root(), {"", title, kTagSubmenu, kImageSubmenu, ""});
        node.key = document.reserveNodeKey();
        return node;
    };
    item(document.root(), "Notepad");
    document.appendNode(document.root(), {"", "-", kTagSeparator, kImageSeparator, ""});
    item(submenu("Tools"), "Calc");
    submenu("Empty");
    item(document.root(), "Last");
}

// By default only items are listed, but entry numbers count every node in saved order. Notepad is
// 1, the separator 2, Tools 3, Calc 4, Tools' end 5, Empty 6 and 7, and Last 8, which gives codes
// 701, 704 and 708.
TEST(IncExportTest, PreviewNumbersEntriesAsTheSavedSection) {
    MenuDocument document;
    BuildSampleMenu(document);
    IncExportOptions options;
    IncExportPreview preview = BuildIncExportPreview(document, options);
    EXPECT_EQ(preview.lines(),
              (Lines{"[________________User________________]", "cm_usermenu1=701;Notepad",
                     "cm_usermenu4=704;Calc", "cm_usermenu8=708;Last"}));
    ASSERT_EQ(preview.items.size(), 3U);
    EXPECT_EQ(preview.items[1].entry, 4U);
    EXPECT_EQ(preview.items[2].entry, 8U) << "the empty submenu takes two numbers";

    // With commandsOnly off, separators and submenu starts and ends get lines too.
    // codeInDescription appends the code after four spaces. Only entry 7, the empty submenu's end,
    // still has no line.
    options.commandsOnly = false;
    options.codeInDescription = true;
    options.prefix = "cm_Tools";
    options.codeStart = 801;
    preview = BuildIncExportPreview(document, options);
    EXPECT_EQ(preview.lines(),
              (Lines{"[________________User________________]", "cm_Tools1=801;Notepad    801",
                     "cm_Tools2=802;---", "cm_Tools3=803;---------------- Tools",
                     "cm_Tools4=804;Calc    804", "cm_Tools5=805;---------------- Tools",
                     "cm_Tools6=806;---------------- Empty", "cm_Tools8=808;Last    808"}));

    // A menu holding only its root is flagged emptyMenu and previews just the category header.
    MenuDocument empty;
    empty.clear("root");
    preview = BuildIncExportPreview(empty, IncExportOptions{});
    EXPECT_TRUE(preview.emptyMenu);
    EXPECT_EQ(preview.lines().size(), 1U);
}

// PrefixFromBox adds cm_ unless the text already starts with it in any case, and falls back to
// cm_usermenu when empty. PrefixBoxInput turns the blank into an underscore and drops the digit,
// '=' and ';'. CategoryFromBox trims blanks and pads a bare name with four underscores on each
// side inside brackets. It completes a name typed with only the opening bracket and uses the
// default when only blanks remain.
TEST(IncExportTest, DialogBoxesFollowTheirRules) {
    EXPECT_EQ(PrefixFromBox("my_tools"), "cm_my_tools");
    EXPECT_EQ(PrefixFromBox("cm_Tools"), "cm_Tools");
    EXPECT_EQ(PrefixFromBox("CM_x"), "CM_x");
    EXPECT_EQ(PrefixFromBox(""), "cm_usermenu");
    EXPECT_EQ(PrefixBoxInput("my tools1=;_"), "my_tools_");
    EXPECT_EQ(CategoryFromBox("  Mine ", "[x]"), "[____Mine____]");
    EXPECT_EQ(CategoryFromBox("[Mine", "[x]"), "[Mine____]");
    EXPECT_EQ(CategoryFromBox("[Mine]", "[x]"), "[Mine]");
    EXPECT_EQ(CategoryFromBox("   ", "[x]"), "[x]");
}

// A preview with entries 1..n called "cm_usermenuN" and the given descriptions.
IncExportPreview Block(const Lines& descriptions, long codeStart = 701) {
    IncExportPreview preview;
    // The category comes from the default options, so it matches the header that the default rules
    // look for.
    preview.category = IncExportOptions{}.category;
    preview.emptyMenu = descriptions.empty();
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        preview.entries.push_back({"cm_usermenu" + std::to_string(i + 1),
                                   codeStart + static_cast<long>(i), descriptions[i]});
    }
    return preview;
}

// Uses Windows-1252 with no progress reporting. The default rules are those for default options
// with the cm_usermenu prefix and the default category.
IncRewrite Rewrite(const std::string& bytes, const IncExportPreview& preview,
                   const IncBlockRules& rules = BlockRulesFor(IncExportOptions{}, "cm_usermenu",
                                                              IncExportOptions{}.category)) {
    NoProgress progress;
    return RewriteTotalcmdInc(bytes, CodePage::Windows1252(), preview, rules, progress);
}

// The User section holds two old entries spelled cm_UserMenu. The first rewrite test expects them
// to be removed despite the different case.
const char* const kStock =
    "[_____Misc_____]=0\r\ncm_About=990;About\r\n\r\n"
    "[________________User________________]=0\r\ncm_UserMenu1=701;Start first\r\n"
    "cm_UserMenu2=702;Second item\r\n\r\n[_____Tabs_____]=0\r\ncm_OpenNewTab=3001;Open\r\n";

// The old header and its two entries are removed (3 lines), and the blank lines around them stay.
// The new block goes at the end with the file's CRLF endings. A repeat run gives the same bytes,
// and an empty preview removes the block without writing a header.
TEST(IncExportTest, OldBlockGoesAndNewBlockEndsTheFile) {
    const IncRewrite first = Rewrite(kStock, Block({"Notepad", "Calc"}));
    EXPECT_EQ(first.bytes,
              "[_____Misc_____]=0\r\ncm_About=990;About\r\n\r\n\r\n[_____Tabs_____]=0\r\n"
              "cm_OpenNewTab=3001;Open\r\n[________________User________________]=0\r\n"
              "cm_usermenu1=701;Notepad\r\ncm_usermenu2=702;Calc\r\n");
    EXPECT_EQ(first.removedLines, 3U);
    EXPECT_EQ(first.written, (Lines{"[________________User________________]=0",
                                    "cm_usermenu1=701;Notepad", "cm_usermenu2=702;Calc"}));
    EXPECT_TRUE(first.notes.empty());
    EXPECT_EQ(Rewrite(first.bytes, Block({"Notepad", "Calc"})).bytes, first.bytes)
        << "a second export changes nothing";
    EXPECT_EQ(Rewrite(first.bytes, Block({})).bytes,
              "[_____Misc_____]=0\r\ncm_About=990;About\r\n\r\n\r\n[_____Tabs_____]=0\r\n"
              "cm_OpenNewTab=3001;Open\r\n")
        << "an empty menu takes the block away";
}

// In these cases the appended lines follow the last line's CRLF or LF. CRLF is added when the last
// line has no ending and is used for an empty file. A leading UTF-8 mark stays in front.
TEST(IncExportTest, LineEndsEncodingAndFileEdgesAreKept) {
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"LF file", "a=1;x\n[H]=0\nb=2;y\n", "a=1;x\n[H]=0\nb=2;y\n[U]=0\ncm_usermenu1=701;N\n"},
        {"no end on the last line", "[H]=0\r\nb=2;y",
         "[H]=0\r\nb=2;y\r\n[U]=0\r\ncm_usermenu1=701;N\r\n"},
        {"mixed ends keep their own", "a=1\n[H]=0\r\nb=2\r\n",
         "a=1\n[H]=0\r\nb=2\r\n[U]=0\r\ncm_usermenu1=701;N\r\n"},
        {"empty file", "", "[U]=0\r\ncm_usermenu1=701;N\r\n"},
        {"no header at all", "a=1;x\r\n", "a=1;x\r\n[U]=0\r\ncm_usermenu1=701;N\r\n"},
        {"UTF-8 mark stays first", "\xEF\xBB\xBF[H]=0\r\n",
         "\xEF\xBB\xBF[H]=0\r\n[U]=0\r\ncm_usermenu1=701;N\r\n"},
    };
    for (const Case& c : cases) {
        IncExportPreview preview = Block({"N"});
        preview.category = "[U]";
        EXPECT_EQ(Rewrite(c.before, preview).bytes, c.after) << c.name;
    }
}

TEST(IncExportTest, OnlyOldExportLinesAreRecognised) {
    const std::string file =
        "[H]=0\r\ncm_usermenu3=703;mine\r\ncm_UserMenu4=5000;other code\r\n"
        "cm_usermenuX=704;not digits\r\ncm_List=705;internal\r\nem_x=706;x\r\n"
        "cm_old7=707;exported with another prefix\r\n";
    IncExportOptions options;
    // By code, cm_usermenu3=703 and cm_old7=707 are removed because each code fits its number
    // under the default start. cm_UserMenu4=5000, the non-digit suffix and the other names stay.
    IncBlockRules byCode = BlockRulesFor(options, "cm_old", options.category);
    IncExportPreview preview = Block({"A"});
    const IncRewrite rewrite = Rewrite(file, preview, byCode);
    EXPECT_EQ(rewrite.bytes,
              "[H]=0\r\ncm_UserMenu4=5000;other code\r\ncm_usermenuX=704;not digits\r\n"
              "cm_List=705;internal\r\nem_x=706;x\r\n"
              "[________________User________________]=0\r\ncm_usermenu1=701;A\r\n");
    EXPECT_EQ(rewrite.removedLines, 2U) << "the [H] header keeps lines: it stays";

    options.identifyByCode = false;
    const IncRewrite byName = Rewrite(file, preview, BlockRulesFor(options, "cm_old", "[x]"));
    EXPECT_EQ(byName.removedLines, 3U) << "by name the code does not matter";
    EXPECT_EQ(byName.bytes.find("cm_UserMenu4"), std::string::npos);
}

// codeEnd 702 allows only entries 1 and 2. cm_Mine already holds 702, so entry 2 gets a CodeClash
// note naming both lines, yet it is still written. The two entries past the range share a single
// BeyondRange note.
TEST(IncExportTest, ClashesAndTheCodeRangeAreReported) {
    using Kind = IncRewriteNote::Kind;
    const std::string file = "[H]=0\r\ncm_Mine=702;my own\r\ncm_Far=900;far\r\n";
    IncExportOptions options;
    options.codeEnd = 702;
    const IncRewrite inRange =
        Rewrite(file, Block({"A", "B", "C", "D"}), BlockRulesFor(options, "cm_usermenu", "[x]"));
    ASSERT_EQ(inRange.notes.size(), 2U);
    EXPECT_EQ(inRange.notes[0].kind, Kind::CodeClash);
    EXPECT_EQ(inRange.notes[0].line, "cm_Mine=702;my own");
    EXPECT_EQ(inRange.notes[0].entry, "cm_usermenu2");
    EXPECT_EQ(inRange.notes[1].kind, Kind::BeyondRange);
    EXPECT_EQ(inRange.notes[1].count, 2U);
    EXPECT_EQ(inRange.written.size(), 3U) << "header and entries 1 and 2";

    // Codes above the range are written only where no other line uses them.
    options.rangeOnly = false;
    // Starting at 899, entry 2 would take 900, which cm_Far holds, so it is left out with a
    // NotWritten note. Starting at 702 instead makes entry 1 clash with cm_Mine.
    IncExportPreview far = Block({"A", "B"}, 899);
    const IncRewrite above = Rewrite(file, far, BlockRulesFor(options, "cm_usermenu", "[x]"));
    EXPECT_EQ(above.written,
              (Lines{"[________________User________________]=0", "cm_usermenu1=899;A"}));
    ASSERT_EQ(above.notes.size(), 1U);
    EXPECT_EQ(above.notes[0].kind, Kind::NotWritten) << "cm_Far holds 900";
    far = Block({"A", "B"}, 702);
    const IncRewrite clash = Rewrite(file, far, BlockRulesFor(options, "cm_usermenu", "[x]"));
    EXPECT_EQ(clash.notes.front().kind, Kind::CodeClash);
}

// Windows-1252 can hold the first title as a single byte but not the second, so entry 2's name
// stands in as its description and one TitleReplaced note is made. In a UTF-16 LE file the
// original bytes stay as a prefix, and the file ends with one 16-bit unit for the title followed
// by a 16-bit CR and LF.
TEST(IncExportTest, TitlesTheCodePageCannotHoldAreDescribedByTheirName) {
    const IncRewrite rewrite = Rewrite("[H]=0\r\n", Block({"caf\xC3\xA9", "\xE6\x97\xA5"}));
    EXPECT_EQ(rewrite.bytes,
              "[H]=0\r\n[________________User________________]=0\r\n"
              "cm_usermenu1=701;caf\xE9\r\ncm_usermenu2=702;cm_usermenu2\r\n");
    ASSERT_EQ(rewrite.notes.size(), 1U);
    EXPECT_EQ(rewrite.notes[0].kind, IncRewriteNote::Kind::TitleReplaced);
    // A UTF-16 file holds every title.
    const std::string utf16 = std::string("\xFF\xFE[\0H\0]\0\r\0\n\0", 12);
    const IncRewrite wide = Rewrite(utf16, Block({"\xE6\x97\xA5"}));
    EXPECT_TRUE(wide.notes.empty());
    EXPECT_EQ(wide.bytes.substr(0, utf16.size()), utf16);
    EXPECT_EQ(wide.bytes.substr(wide.bytes.size() - 6), std::string("\xE5\x65\r\0\n\0", 6));
}

}  // namespace
}  // namespace vexlo
