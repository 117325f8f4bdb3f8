/*
 * Tests CommandList, the list of command records read from definition lines, together with its
 * helpers CategoryName and LeadingNumber. Lines are added one at a time or as a whole file.
 * buildCategories then derives the category table from the header records. Records are numbered
 * from 1, and category 0 is All, starting at record index 0. Later tests cover lookup by name and
 * by decimal or $-hex code, hex formatting, applying translation text to descriptions and
 * captions, adding extended-command blocks from an IniFile, and marking the commands a
 * MenuItemTable uses.
 */
#include "core/commands/CommandList.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/ini/IniFile.h"
#include "core/menu/MenuItemTable.h"

namespace vexlo {
namespace {

// Expected outcome for one line: whether a record is kept, and if so its name, code, description
// and status.
struct LineCase {
    const char* line;
    bool kept;
    const char* name;
    const char* code;
    const char* description;
    CommandStatus status;
};

// A line of the form name=code;description gives a command record with trimmed fields, while blank
// lines and ; comments give none. A bracketed header, or any line that does not parse as a
// command, becomes a Category record whose description is the whole line. The xyz and CD rows show
// that a name without the cm_ prefix ends at its first space.
TEST(CommandListTest, ReadsEachKindOfLine) {
    const LineCase cases[] = {
        {"cm_Foo=100;Foo", true, "cm_Foo", "100", "Foo", CommandStatus::Unused},
        {"CM_foo=100", true, "CM_foo", "100", "", CommandStatus::Unused},
        {"cm_Bar", true, "cm_Bar", "", "", CommandStatus::Unused},
        {"  cm_Tab\t=\t300 ;  Spaced out \t", true, "cm_Tab", "300", "Spaced out",
         CommandStatus::Unused},
        {"; comment", false, "", "", "", CommandStatus::Unused},
        {"", false, "", "", "", CommandStatus::Unused},
        {" \t ", false, "", "", "", CommandStatus::Unused},
        {"[___Misc___]=0", true, "", "", "[___Misc___]=0", CommandStatus::Category},
        {"[___Misc___]", true, "", "", "[___Misc___]", CommandStatus::Category},
        {"xyz 1=-5;Neg", true, "xyz", "-5", "Neg", CommandStatus::Unused},
        {"CD <directory>=-2;Switch", true, "CD", "-2", "Switch", CommandStatus::Unused},
        // A "cm_" line keeps its whole name, even a pseudo-command's.
        {"CM_WAIT <time>=-12;Wait", true, "CM_WAIT <time>", "-12", "Wait", CommandStatus::Unused},
        {"stray text", true, "", "", "stray text", CommandStatus::Category},
        {"odd=5;not a command", true, "", "", "odd=5;not a command", CommandStatus::Category},
        // ";" before "=": no code, the description after the ";".
        {"cm_X;d=1", true, "cm_X;d", "", "d=1", CommandStatus::Unused},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh list for each case, so record(1) is the one record this line produced.
        CommandList list;
        list.addCommandLine(c.line);
        ASSERT_EQ(list.count(), c.kept ? 1U : 0U);
        if (c.kept) {
            const CommandRecord& record = list.record(1);
            EXPECT_EQ(record.Name, c.name);
            EXPECT_EQ(record.Code, c.code);
            EXPECT_EQ(record.Description, c.description);
            EXPECT_EQ(record.Status, c.status);
        }
    }
}

// Line ends may be CRLF, LF or a lone CR. Of the eight lines, the comment and the empty line drop
// out, leaving 6 records: Misc header 1, cm_A 2, cm_B 3, Other header 4, cm_C 5 and the
// unbracketed text 6.
TEST(CommandListTest, ReadsAnyLineEndAndBuildsCategories) {
    CommandList list;
    list.addCommandFile(
        "[_____Misc_____]=0\r\ncm_A=1;A\ncm_B=2;B\r; note\r\n\r\n[__Other__]=0\ncm_C=3;C\nno "
        "bracket");
    ASSERT_EQ(list.count(), 6U);
    list.buildCategories();
    ASSERT_EQ(list.categories().size(), 3U);
    EXPECT_EQ(list.categories()[0].Caption, "All");
    EXPECT_EQ(list.categories()[0].RecordIndex, 0U);
    EXPECT_EQ(list.categories()[1].Caption, "Misc");
    EXPECT_EQ(list.categories()[1].RecordIndex, 1U);
    EXPECT_EQ(list.categories()[2].Caption, "Other");
    EXPECT_EQ(list.categories()[2].RecordIndex, 4U);
    // Record 6 has Category status, but CategoryName of an unbracketed line is empty, so
    // buildCategories gives it no entry and only three categories exist.
    EXPECT_TRUE(list.record(6).isHeader()) << "a header, but no category";
}

// CategoryName strips the brackets and the underscore padding, then trims spaces. A header missing
// its closing bracket, or holding nothing but underscores, gives an empty name. A header missing
// only the opening bracket still gives its name.
TEST(CommandListTest, CategoryNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"[_____Misc_____]=0", "Misc"},
        {"[____Usercmd.ini____]", "Usercmd.ini"},
        {"[__ Two words __]", "Two words"},
        {"[___Misc___", ""},
        {"[______]", ""},
        {"Misc]", "Misc"},
    };
    for (const auto& [header, caption] : cases) {
        EXPECT_EQ(CategoryName(header), caption) << header;
    }
}

// LeadingNumber reads an optional sign and then digits, skipping spaces between them, so "1 2" is
// 12 and "- 5" is -5. It stops at the first other character and gives 0 when no digit follows the
// sign, as with "--5". Overflow clamps to LONG_MAX or LONG_MIN.
TEST(CommandListTest, LeadingNumbers) {
    const std::pair<const char*, long> cases[] = {
        {"701", 701},
        {" -5", -5},
        {"- 5", -5},
        {"12abc", 12},
        {"1 2", 12},
        {"abc", 0},
        {"", 0},
        {"+7", 7},
        {"0701", 701},
        {"--5", 0},
        {"99999999999999999999", LONG_MAX},
        {"-99999999999999999999", LONG_MIN},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(LeadingNumber(text), value) << text;
    }
}

// Six records: header 1, cm_Foo 2 with code 701 (hex 2BD, since 2*256+11*16+13 = 701), two records
// sharing code 2200 at 3 and 4, a pseudo-command with a negative code at 5, and cm_Plain with an
// empty code at 6.
CommandList Sample() {
    CommandList list;
    list.addCommandFile(
        "[_____Misc_____]=0\n"
        "cm_Foo=701;Foo\n"
        "cm_Twin=2200;First\n"
        "cm_Twin2=2200;Second\n"
        "notepad.exe=-3;Pseudo\n"
        "cm_Plain=;No code\n");
    list.buildCategories();
    return list;
}

// findCommand returns a record number, or 0 when nothing matches. Names compare without regard to
// case. A cm_ name must match the whole text, while a name like notepad.exe matches the first word
// of the text. A number matches the code as text, and $ plus hex digits matches the code's value.
// With duplicate codes the lowest record number wins.
TEST(CommandListTest, FindsCommandsByNameCodeAndHex) {
    const CommandList list = Sample();
    const std::pair<const char*, std::size_t> cases[] = {
        {"cm_foo", 2},
        {"CM_FOO", 2},
        {"cm_Foo x", 0},  // a name is matched whole
        {"701", 2},
        {"$2BD", 2},
        {"$2bd", 2},
        {"0701", 0},  // codes compare as text
        {"2200", 3},  // the first of two
        {"notepad.exe file", 5},
        {"NOTEPAD.EXE", 5},
        {"-3", 5},
        {"cm_Plain", 6},
        {"cm_Missing", 0},
        {"em_none", 0},
        {"$", 0},
    };
    for (const auto& [command, number] : cases) {
        EXPECT_EQ(list.findCommand(command), number) << command;
    }
}

// hexCode writes $ and uppercase hex: 701 gives $2BD, an empty code counts as 0, and -3 appears as
// its 32-bit two's complement.
TEST(CommandListTest, HexCodes) {
    CommandList list = Sample();
    EXPECT_EQ(list.hexCode(2), "$2BD");
    EXPECT_EQ(list.hexCode(6), "$0");
    EXPECT_EQ(list.hexCode(5), "$FFFFFFFD");
}

// Translation lines are key=value, with both sides trimmed and the surrounding quotes removed from
// the value. A numeric key sets the description of the first record with that code. A key naming a
// category caption, in any case, renames the caption and rewrites the header line inside its
// padding. Misc=Again finds no caption left to rename, because MISC already renamed it. Lines with
// an empty key or with no = change nothing.
TEST(CommandListTest, TranslationSetsDescriptionsAndCaptions) {
    CommandList list = Sample();
    list.applyTranslation(
        "2200=\"Erste\"\r\n"
        " 701 = Fuu \r\n"
        "all=Alle\r\n"
        "MISC=Verschiedenes\r\n"
        "Misc=Again\r\n"
        "=empty key\r\n"
        "no equals sign\r\n"
        "\"quoted=\"\r\n");
    EXPECT_EQ(list.record(3).Description, "Erste");
    EXPECT_EQ(list.record(4).Description, "Second") << "only the first record with the code";
    EXPECT_EQ(list.record(2).Description, "Fuu");
    EXPECT_EQ(list.categories()[0].Caption, "Alle");
    EXPECT_EQ(list.categories()[1].Caption, "Verschiedenes");
    EXPECT_EQ(list.record(1).Description, "[_____Verschiedenes_____]=0");
}

// addExtendedBlock adds a header record, then one Unchecked record for each em_ section, described
// by its menu value or else its cmd. A section without cmd keeps an empty description even when it
// has a menu value. Non-em_ sections are skipped, and a section differing only in case from one
// already listed is not added again.
TEST(CommandListTest, ExtendedBlocksListEachCommandOnce) {
    CommandList list;
    const IniFile file = IniFile::Parse(
        "[em_edit]\r\ncmd=notepad.exe\r\nmenu=Edit it\r\n"
        "[em_run]\r\ncmd=run.bat\r\n"
        "[em_nocmd]\r\nmenu=Only a menu\r\n"
        "[other]\r\ncmd=x\r\n"
        "[EM_EDIT]\r\ncmd=again\r\n",
        CodePage::Windows1252());
    list.addExtendedBlock("[____Usercmd.ini____]", &file);
    // A null file still adds its header record, so the count is 5: two headers and three commands.
    list.addExtendedBlock("[____wcmd_eng.ini____]", nullptr);
    ASSERT_EQ(list.count(), 5U);
    EXPECT_EQ(list.record(1).Description, "[____Usercmd.ini____]");
    EXPECT_EQ(list.record(2).Name, "em_edit");
    EXPECT_EQ(list.record(2).Description, "Edit it");
    EXPECT_EQ(list.record(2).Status, CommandStatus::Unchecked);
    EXPECT_EQ(list.record(3).Description, "run.bat");
    EXPECT_EQ(list.record(4).Name, "em_nocmd");
    EXPECT_EQ(list.record(4).Description, "");
    EXPECT_TRUE(list.record(5).isHeader()) << "a missing file still gets its header";
    list.buildCategories();
    EXPECT_EQ(list.categories().back().Caption, "wcmd_eng.ini");
}

// checkExistedCommands marks as Used each command that an item's Cmd finds, using the same lookup
// as findCommand. So $2BD hits cm_Foo, and "notepad.exe %P" hits the pseudo-command by its first
// word. The item with an empty node key is passed over, so cm_Twin2 stays Unused. Headers keep
// their Category status.
TEST(CommandListTest, MarksTheCommandsADocumentUses) {
    CommandList list = Sample();
    MenuItemTable table;
    table.AddItemRecord("i1", "root");
    table.AddItemRecord("k1", "Foo");
    table.record(1).Cmd = "$2BD";
    table.AddItemRecord("", "deleted");
    table.record(2).Cmd = "cm_Twin2";
    table.AddItemRecord("k3", "Tool");
    table.record(3).Cmd = "notepad.exe %P";
    list.checkExistedCommands(table);
    EXPECT_EQ(list.record(1).Status, CommandStatus::Category);
    EXPECT_EQ(list.record(2).Status, CommandStatus::Used);
    EXPECT_EQ(list.record(4).Status, CommandStatus::Unused) << "its node was deleted";
    EXPECT_EQ(list.record(5).Status, CommandStatus::Used);
    EXPECT_EQ(list.record(6).Status, CommandStatus::Unused);
}

}  // namespace
}  // namespace vexlo
