/*
 * Tests reading and saving the extended command files, Usercmd.ini and its companion, through the
 * CommandFiles fixture, which holds an in-memory disk, a document and helpers such as read(),
 * save(), command() and file(). read() builds one file node per file with a child for each
 * section. save() writes each file back: sections whose values still match the old file are copied
 * byte for byte, and only edited ones are rewritten in the fixed key order. The tests cover
 * quoting, kept comments and unknown keys, encodings and line ends, files changed by another
 * program, write failures and command names.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/files/ExtendedCommands.h"
#include "core/ini/AbsentMarker.h"
#include "core/ini/IniEncoding.h"
#include "core/text/Utf8.h"
#include "support/CaseName.h"
#include "support/CommandFiles.h"
#include "support/MenuTestSupport.h"

namespace vexlo {
namespace {

using test::kCompanion;
using test::kCompanionTc;
using test::kUsercmd;
using test::kUsercmdTc;

// Adds nothing to CommandFiles; the parameterised fixtures below derive from it so they share its
// helpers.
class ExtendedCommandsTest : public testing::Test, public test::CommandFiles {};

// ---- Reading ----

const char* const kThreeSectionsOneWithoutPrefix =
    "[em_edit]\r\n"
    "cmd=  \"notepad.exe\"  \r\n"
    "param=\"\"%P%N\"\"\r\n"
    "path=C:\\work\r\n"
    "iconic=-1\r\n"
    "menu=Edit the file\r\n"
    "button=notepad.exe,2\r\n"
    "[plain name]\r\n"
    "cmd=cm_List\r\n"
    "[em_last]\r\n";

// Sections become children in file order whether or not their name starts with em_.
TEST_F(ExtendedCommandsTest, ReadsEverySectionInFileOrderBelowItsFileNode) {
    platform.disk.put(kUsercmd, kThreeSectionsOneWithoutPrefix);
    platform.disk.put(kCompanion, "[em_menu]\r\ncmd=cm_Exit\r\n");
    const ReadResult result = read();

    EXPECT_EQ(outline(),
              "Usercmd.ini/\n  em_edit\n  plain name\n  em_last\nwcmd_my.ini/\n  em_menu\n");
    EXPECT_EQ(fileMemory.companionFile, kCompanionTc);
    EXPECT_EQ(document.root().text, "[512]");
    for (const MenuNode* fileNode : {&usercmdNode(), &companionNode()}) {
        EXPECT_EQ(fileNode->tag, "t3");
        EXPECT_EQ(fileNode->image, "i2");
        EXPECT_EQ(fileNode->selectedImage, "i3");
        EXPECT_EQ(record(*fileNode).Title, fileNode->text);
        EXPECT_EQ(record(*fileNode).NodeKey, fileNode->key);
    }
    EXPECT_EQ(usercmdNode().key, "Usercmd.ini");
    EXPECT_EQ(companionNode().key, "Wcmd_Eng.ini");

    // Cmd loses its surrounding blanks and one pair of quotes, while Param, wrapped in doubled
    // quotes, keeps the inner pair.
    const MenuItemRecord& edit = record(command(0));
    EXPECT_EQ(command(0).key, "k1");
    EXPECT_EQ(command(0).tag, "t2");
    EXPECT_EQ(edit.NodeKey, "k1");
    EXPECT_EQ(edit.Title, "em_edit");
    EXPECT_EQ(edit.Cmd, "notepad.exe") << "trimmed, one pair of quotes removed";
    EXPECT_EQ(edit.Param, "\"%P%N\"");
    EXPECT_EQ(edit.Path, "C:\\work");
    EXPECT_EQ(edit.Iconic, "-1");
    EXPECT_EQ(edit.Menu, "Edit the file");
    EXPECT_EQ(edit.Button, "notepad.exe,2");
    // Keys the section does not hold read as absent; em_last, a bare header, has them all absent.
    EXPECT_TRUE(IsAbsent(edit.Key));
    EXPECT_TRUE(IsAbsent(edit.ShortcutsKey));
    EXPECT_TRUE(IsAbsent(edit.AliasCmd));
    const MenuItemRecord& last = record(command(2));
    EXPECT_EQ(last.NodeKey, "k3");
    EXPECT_TRUE(IsAbsent(last.Cmd));
    EXPECT_TRUE(IsAbsent(last.Menu));
    EXPECT_EQ(companionNode().firstChild()->key, "k4") << "the counter runs on across files";

    // The first command is selected and the root and the Usercmd.ini node are expanded; reading
    // alone leaves the document unchanged.
    EXPECT_EQ(result.selected, &command(0));
    EXPECT_TRUE(document.root().expanded);
    EXPECT_TRUE(usercmdNode().expanded);
    EXPECT_FALSE(document.changed());
    EXPECT_EQ(progress.caption, "[3250]");
    EXPECT_EQ(progress.maximum, 100);
    // The four steps match the four sections read.
    EXPECT_EQ(progress.steps, 4);
}

// With neither file on disk both file nodes still appear, empty, and the Usercmd.ini node is
// selected because there is no command to select.
TEST_F(ExtendedCommandsTest, MissingFilesGiveFileNodesWithoutChildren) {
    const ReadResult result = read();
    EXPECT_EQ(outline(), "Usercmd.ini/\nwcmd_my.ini/\n");
    EXPECT_EQ(result.selected, &usercmdNode());
    EXPECT_FALSE(document.changed());
}

// ---- The written format ----

struct QuotingCase {
    // value is what the record holds; written is how it must appear after cmd=.
    const char* value;
    const char* written;
};

// A value with a blank at either end is enclosed in quotes, and one that starts and ends with a
// quote gets one more pair, so reading, which removes one pair, restores it; a lone quote counts
// as both and ends up as three. A quote at one end only, or inside, stays as it is.
TEST_F(ExtendedCommandsTest, WritesSixKeysInOrderQuotedAndEachSectionEndsWithAnEmptyLine) {
    read();
    const std::vector<QuotingCase> quoting = {
        {"plain", "plain"},
        {" leading blank", "\" leading blank\""},
        {"trailing blank ", "\"trailing blank \""},
        {"\"enclosed\"", "\"\"enclosed\"\""},
        {"\"", "\"\"\""},
        {"\"opening only", "\"opening only"},
        {"inner \"quotes\" stay", "inner \"quotes\" stay"},
    };
    for (std::size_t i = 0; i < quoting.size(); ++i) {
        // Each quoting case becomes its own command, em_q0, em_q1 and so on, so each written line
        // can be checked.
        record(addCommand(usercmdNode(), "em_q" + std::to_string(i))).Cmd = quoting[i].value;
    }
    MenuItemRecord& full = record(addCommand(usercmdNode(), "em_full"));
    full.Button = "tc.ico";  // set first, written last
    full.Menu = "Tip";
    full.Iconic = "1";
    full.Path = "";  // empty: left out
    full.Param = "%P";
    full.Cmd = "cm_List";
    // A command with no values is written as its header alone.
    addCommand(usercmdNode(), "em_nothing");

    ASSERT_EQ(save(), SaveResult::Saved);
    std::string expected;
    for (std::size_t i = 0; i < quoting.size(); ++i) {
        expected += "[em_q" + std::to_string(i) + "]\r\ncmd=" + quoting[i].written + "\r\n\r\n";
    }
    // Keys follow the order cmd, param, path, iconic, menu, button whatever order they were set
    // in; each section ends with an empty line, and the file ends with one more line break.
    expected +=
        "[em_full]\r\ncmd=cm_List\r\nparam=%P\r\niconic=1\r\nmenu=Tip\r\nbutton=tc.ico\r\n\r\n"
        "[em_nothing]\r\n\r\n"
        "\r\n";
    EXPECT_EQ(file(kUsercmd), expected);
    EXPECT_EQ(file(kCompanion), "\r\n") << "a file node without commands";
    EXPECT_FALSE(document.changed());
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(progress.caption, "[3251]");
    // The 9 matches the nine sections written, as does the step count.
    EXPECT_EQ(progress.maximum, 1 + 2 + 9 + 2);
    EXPECT_EQ(progress.steps, 9);

    // Reading the saved file back gives each value again, which checks the quoting against the
    // reader.
    read();
    for (std::size_t i = 0; i < quoting.size(); ++i) {
        EXPECT_EQ(record(command(i)).Cmd, quoting[i].value) << "read back";
    }
}

// ---- What a save keeps of the old file ----

const char* const kCommentsAndUnknownKeys =
    "; my own commands\r\n"
    "\r\n"
    "[em_edit]\r\n"
    "; opens the editor\r\n"
    "button=notepad.exe\r\n"
    "Color=red\r\n"
    "cmd=notepad.exe\r\n"
    ";cmd=wordpad.exe\r\n"
    "\r\n"
    "\r\n"
    "[em_exit]\r\n"
    "cmd=cm_Exit\r\n";

// A file that was read and not edited is copied back byte for byte, with its comment, unknown key
// and blank lines. The second read and save writes nothing, because the companion now already
// holds what would be written.
TEST_F(ExtendedCommandsTest, SavingWithoutEditsChangesNoByteAndWritesNothing) {
    platform.disk.put(kUsercmd, kCommentsAndUnknownKeys);
    read();
    const int replaces = platform.disk.replaces();
    ASSERT_EQ(save(), SaveResult::Saved);
    EXPECT_EQ(file(kUsercmd), kCommentsAndUnknownKeys);
    EXPECT_EQ(file(kCompanion), "\r\n") << "a missing file is made, holding a line break";
    EXPECT_EQ(platform.disk.replaces(), replaces + 1) << "only the missing file is written";
    read();
    ASSERT_EQ(save(), SaveResult::Saved);
    EXPECT_EQ(platform.disk.replaces(), replaces + 1);
}

// Only the edited section is rewritten. Its known keys come first in the fixed order, then its
// comments and unknown keys in their old order, and it ends with one empty line instead of two.
// The opening comment and the untouched em_exit stay as they were.
TEST_F(ExtendedCommandsTest, AChangedCommandIsWrittenInTheFormatWithItsOtherLines) {
    platform.disk.put(kUsercmd, kCommentsAndUnknownKeys);
    read();
    record(command(0)).Cmd = "wordpad.exe";
    ASSERT_EQ(save(), SaveResult::Saved);
    const std::string edited =
        "; my own commands\r\n"
        "\r\n"
        "[em_edit]\r\n"
        "cmd=wordpad.exe\r\n"
        "button=notepad.exe\r\n"
        "; opens the editor\r\n"
        "Color=red\r\n"
        ";cmd=wordpad.exe\r\n"
        "\r\n"
        "[em_exit]\r\n"
        "cmd=cm_Exit\r\n";
    EXPECT_EQ(file(kUsercmd), edited);
    ASSERT_EQ(save(), SaveResult::Saved);
    EXPECT_EQ(file(kUsercmd), edited) << "a second save changes no byte";

    // Restoring the old value makes the section match the file again, so its old bytes are copied
    // back.
    record(command(0)).Cmd = "notepad.exe";
    ASSERT_EQ(save(), SaveResult::Saved);
    EXPECT_EQ(file(kUsercmd), kCommentsAndUnknownKeys) << "changed back: as it was";
}

// The lone CR after the note counts as a line end when reading, so em_b stays a section. The
// rewritten em_a uses the file's LF ends for all its lines and adds its empty line, which leaves
// em_b on a line of its own.
TEST_F(ExtendedCommandsTest, ALoneCarriageReturnInAFileOfLineFeedsReadsTheSameAfterASave) {
    platform.disk.put(kUsercmd, "[em_a]\ncmd=a\n; note\r[em_b]\ncmd=b\n");
    read();
    record(command(0)).Cmd = "a2";
    ASSERT_EQ(save(), SaveResult::Saved);
    EXPECT_EQ(file(kUsercmd), "[em_a]\ncmd=a2\n; note\n\n[em_b]\ncmd=b\n");
    read();
    EXPECT_EQ(outline(), "Usercmd.ini/\n  em_a\n  em_b\nwcmd_my.ini/\n");
    EXPECT_EQ(record(command(1)).Cmd, "b");
}

// Removing em_exit drops its whole section. EM_Edit still matches em_edit although the case
// differs, so the section keeps its comment, unknown key and commented-out line, while the emptied
// Button loses its line.
TEST_F(ExtendedCommandsTest, DeletedCommandsLoseTheirSectionAndNamesMatchIgnoringCase) {
    platform.disk.put(kUsercmd, kCommentsAndUnknownKeys);
    read();
    document.takeNode(command(1));
    command(0).text = "EM_Edit";
    record(command(0)).Title = "EM_Edit";
    record(command(0)).Button = "";
    ASSERT_EQ(save(), SaveResult::Saved);
    EXPECT_EQ(file(kUsercmd),
              "; my own commands\r\n"
              "\r\n"
              "[EM_Edit]\r\n"
              "cmd=notepad.exe\r\n"
              "; opens the editor\r\n"
              "Color=red\r\n"
              ";cmd=wordpad.exe\r\n"
              "\r\n"
              "\r\n");
}

// Sections that each keep their own spelling: blanks after a value, a key in capitals, LF ends
// in a file of CR LF, one name twice, no line end at the end.
const char* const kSectionsOfTheirOwn =
    "; my commands\r\n"
    "\r\n"
    "[em_one]\r\n"
    "menu=One  \r\n"
    "CMD = one.exe\r\n"
    "\r\n"
    "[em_two]\n"
    "cmd=two.exe\n"
    "; note\n"
    "[em_one]\r\n"
    "cmd=other.exe\r\n"
    "\r\n"
    "\r\n"
    "[em_last]\r\n"
    "cmd=last.exe";

// One edit of kSectionsOfTheirOwn, together with the whole file expected after it.
struct EditCase {
    // Describes the case; PrintTo prints it.
    const char* what;
    // Makes an edit and returns what takes it back.
    std::function<std::function<void()>(test::CommandFiles&)> edit;
    // The full file expected after the edit is saved.
    std::string after;
};

// Lets gtest print a case by its description instead of its bytes.
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.what;
}

class ExtendedCommandsEditTest : public ExtendedCommandsTest,
                                 public testing::WithParamInterface<EditCase> {};

// Each edit is saved twice to show that saving its own output changes nothing, and is then undone.
// The file must then come back byte for byte, so the sections the edit did not touch are not
// reformatted.
TEST_P(ExtendedCommandsEditTest, ChangesOnlyTheEditedSectionAndUndoGivesTheFileBack) {
    const EditCase& c = GetParam();
    platform.disk.put(kUsercmd, kSectionsOfTheirOwn);
    read();
    const std::function<void()> undo = c.edit(*this);
    ASSERT_EQ(save(), SaveResult::Saved);
    EXPECT_EQ(file(kUsercmd), c.after);
    ASSERT_EQ(save(), SaveResult::Saved);
    EXPECT_EQ(file(kUsercmd), c.after) << "a second save";
    undo();
    ASSERT_EQ(save(), SaveResult::Saved);
    EXPECT_EQ(file(kUsercmd), kSectionsOfTheirOwn) << "undone";
}

// Moves a command of Usercmd.ini to another place; returns what moves it back.
std::function<void()> Move(test::CommandFiles& f, std::size_t from, std::size_t to) {
    // takeNode removes the node and hands over ownership, and putNode inserts it at index to among
    // the Usercmd.ini children.
    std::unique_ptr<MenuNode> node = f.document.takeNode(f.command(from));
    f.document.putNode(f.usercmdNode(), to, std::move(node));
    // After the move the node sits at index to, so the undo takes it from there and puts it back
    // at from; the lambda holds f by reference and must run while the fixture lives.
    return [&f, from, to] {
        f.document.putNode(f.usercmdNode(), from, f.document.takeNode(f.command(to)));
    };
}

// Sets a value of a command; returns what sets it back.
std::function<void()> Set(test::CommandFiles& f, std::size_t index,
                          std::string MenuItemRecord::*field, std::string value) {
    // std::exchange stores the new value and returns the old one, which the undo keeps as a copy.
    std::string was = std::exchange(f.record(f.command(index)).*field, std::move(value));
    return [&f, index, field, was] { f.record(f.command(index)).*field = was; };
}

// Adds em_new running new.exe at a place; returns what deletes it again.
std::function<void()> AddNew(test::CommandFiles& f, std::size_t index) {
    // insertCommand puts em_new at index, so the undo deletes whatever sits at that index.
    f.record(f.insertCommand(f.usercmdNode(), index, "em_new")).Cmd = "new.exe";
    return [&f, index] { f.document.takeNode(f.command(index)); };
}

// A rewritten section takes the file's CR LF ends for its own lines but leaves kept lines such as
// the LF note as they were; it loses trailing blanks and key spelling and puts cmd first. Of the
// two sections named em_one, the first command matches the first section. A last line without a
// line end gets one when something follows it or it is rewritten. Added sections are written in
// the format, deleted ones disappear with their comments, and moved ones keep their bytes.
INSTANTIATE_TEST_SUITE_P(
    Edits, ExtendedCommandsEditTest,
    testing::Values(
        EditCase{"a value",
                 [](test::CommandFiles& f) { return Set(f, 1, &MenuItemRecord::Cmd, "2.exe"); },
                 "; my commands\r\n\r\n[em_one]\r\nmenu=One  \r\nCMD = one.exe\r\n\r\n"
                 "[em_two]\r\ncmd=2.exe\r\n; note\n\r\n"
                 "[em_one]\r\ncmd=other.exe\r\n\r\n\r\n[em_last]\r\ncmd=last.exe"},
        EditCase{"a tooltip typed into the last command",
                 [](test::CommandFiles& f) { return Set(f, 3, &MenuItemRecord::Menu, "Last"); },
                 "; my commands\r\n\r\n[em_one]\r\nmenu=One  \r\nCMD = one.exe\r\n\r\n"
                 "[em_two]\ncmd=two.exe\n; note\n[em_one]\r\ncmd=other.exe\r\n\r\n\r\n"
                 "[em_last]\r\ncmd=last.exe\r\nmenu=Last\r\n\r\n\r\n"},
        EditCase{"the first of two equal names changed",
                 [](test::CommandFiles& f) { return Set(f, 0, &MenuItemRecord::Cmd, "first.exe"); },
                 "; my commands\r\n\r\n[em_one]\r\ncmd=first.exe\r\nmenu=One\r\n\r\n"
                 "[em_two]\ncmd=two.exe\n; note\n[em_one]\r\ncmd=other.exe\r\n\r\n\r\n"
                 "[em_last]\r\ncmd=last.exe"},
        EditCase{"a rename",
                 [](test::CommandFiles& f) {
                     // Only the node text changes, yet the section is written as [em_2] and
                     // rewritten like an edited value.
                     f.command(1).text = "em_2";
                     return [&f] { f.command(1).text = "em_two"; };
                 },
                 "; my commands\r\n\r\n[em_one]\r\nmenu=One  \r\nCMD = one.exe\r\n\r\n"
                 "[em_2]\r\ncmd=two.exe\r\n; note\n\r\n"
                 "[em_one]\r\ncmd=other.exe\r\n\r\n\r\n[em_last]\r\ncmd=last.exe"},
        EditCase{"a command added between two", [](test::CommandFiles& f) { return AddNew(f, 1); },
                 "; my commands\r\n\r\n[em_one]\r\nmenu=One  \r\nCMD = one.exe\r\n\r\n"
                 "[em_new]\r\ncmd=new.exe\r\n\r\n"
                 "[em_two]\ncmd=two.exe\n; note\n[em_one]\r\ncmd=other.exe\r\n\r\n\r\n"
                 "[em_last]\r\ncmd=last.exe"},
        EditCase{"a command added after a last line without a line end",
                 [](test::CommandFiles& f) { return AddNew(f, 4); },
                 "; my commands\r\n\r\n[em_one]\r\nmenu=One  \r\nCMD = one.exe\r\n\r\n"
                 "[em_two]\ncmd=two.exe\n; note\n[em_one]\r\ncmd=other.exe\r\n\r\n\r\n"
                 "[em_last]\r\ncmd=last.exe\r\n[em_new]\r\ncmd=new.exe\r\n\r\n\r\n"},
        EditCase{"a command deleted",
                 [](test::CommandFiles& f) {
                     // std::function must be copyable, so the taken unique_ptr is held in a
                     // shared_ptr that the undo lambda shares.
                     auto taken = std::make_shared<std::unique_ptr<MenuNode>>(
                         f.document.takeNode(f.command(1)));
                     return
                         [&f, taken] { f.document.putNode(f.usercmdNode(), 1, std::move(*taken)); };
                 },
                 "; my commands\r\n\r\n[em_one]\r\nmenu=One  \r\nCMD = one.exe\r\n\r\n"
                 "[em_one]\r\ncmd=other.exe\r\n\r\n\r\n[em_last]\r\ncmd=last.exe"},
        EditCase{"the last command moved first",
                 [](test::CommandFiles& f) { return Move(f, 3, 0); },
                 "; my commands\r\n\r\n[em_last]\r\ncmd=last.exe\r\n"
                 "[em_one]\r\nmenu=One  \r\nCMD = one.exe\r\n\r\n"
                 "[em_two]\ncmd=two.exe\n; note\n[em_one]\r\ncmd=other.exe\r\n\r\n\r\n"},
        EditCase{"the second of two equal names moved first",
                 [](test::CommandFiles& f) { return Move(f, 2, 0); },
                 "; my commands\r\n\r\n[em_one]\r\ncmd=other.exe\r\n\r\n\r\n"
                 "[em_one]\r\nmenu=One  \r\nCMD = one.exe\r\n\r\n"
                 "[em_two]\ncmd=two.exe\n; note\n[em_last]\r\ncmd=last.exe"}),
    test::CaseName<EditCase>);

// Puts the little-endian byte order mark FF FE in front of the UTF-16LE form of the text.
std::string Utf16(std::string_view text) {
    return "\xFF\xFE" + Utf8ToUtf16Le(text);
}

// Deleting the only command leaves the lines that came before the first section, or a single line
// break in the file's own ending and encoding when there were none. Putting the command back and
// saving again must give the original bytes.
TEST_F(ExtendedCommandsTest, AFileSavedWithoutCommandsGetsItsLinesBackWithThem) {
    struct Case {
        std::string before;
        std::string empty;  // with every command deleted
    };
    const std::vector<Case> cases = {
        {"[em_a]\r\ncmd=a\r\n", "\r\n"},
        {"\r\n\r\n[em_a]\ncmd=a\n", "\r\n\r\n"},
        {"[em_a]\ncmd=a\n", "\n"},
        {"; mine\r\n[em_a]\r\ncmd=a", "; mine\r\n"},
        {Utf16("[em_a]\r\ncmd=a\r\n"), Utf16("\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        platform.disk.put(kUsercmd, c.before);
        read();
        auto taken = document.takeNode(command(0));
        ASSERT_EQ(save(), SaveResult::Saved);
        EXPECT_EQ(file(kUsercmd), c.empty);
        document.putNode(usercmdNode(), 0, std::move(taken));
        ASSERT_EQ(save(), SaveResult::Saved);
        EXPECT_EQ(file(kUsercmd), c.before);
    }
}

// One encoding or line-end style: the file before the save, the Param set on em_a, and the whole
// file expected after it.
struct KeptFileCase {
    const char* what;
    std::string before;
    std::string param;  // given to the first command
    std::string after;
};

void PrintTo(const KeptFileCase& c, std::ostream* os) {
    *os << c.what;
}

// Swaps each byte pair of the little-endian form, byte order mark included, which gives big-endian
// UTF-16 with FE FF in front.
std::string Utf16Be(std::string_view text) {
    std::string bytes = Utf16(text);
    SwapUtf16ByteOrder(bytes);
    return bytes;
}

class ExtendedCommandsFileTest : public ExtendedCommandsTest,
                                 public testing::WithParamInterface<KeptFileCase> {};

// Adding a param rewrites the section; the file must keep its encoding, byte order mark and line
// ends, and reading it again must give the same Param.
TEST_P(ExtendedCommandsFileTest, KeepsEncodingAndLineEnds) {
    const KeptFileCase& c = GetParam();
    platform.disk.put(kUsercmd, c.before);
    read();
    record(command(0)).Param = c.param;
    ASSERT_EQ(save(), SaveResult::Saved);
    EXPECT_EQ(file(kUsercmd), c.after);
    read();
    EXPECT_EQ(record(command(0)).Param, c.param) << "read back";
}

// A file that is not valid UTF-8 is read in the code page. An é the code page holds is written as
// one byte, while text it cannot hold is written as UTF-8 after the bytes EF BB BF, and an
// unchanged value keeps those bytes. Of a key given twice only the first line is kept. New lines
// take the most common line end, and a last line without one gets it.
INSTANTIATE_TEST_SUITE_P(
    Files, ExtendedCommandsFileTest,
    testing::Values(
        KeptFileCase{"utf16 stays utf16", Utf16("[em_a]\r\ncmd=x\r\n"), "Größe → 大",
                     Utf16("[em_a]\r\ncmd=x\r\nparam=Größe → 大\r\n\r\n\r\n")},
        KeptFileCase{"utf16 big endian stays big endian", Utf16Be("[em_a]\r\ncmd=x\r\n"), "Größe",
                     Utf16Be("[em_a]\r\ncmd=x\r\nparam=Größe\r\n\r\n\r\n")},
        KeptFileCase{"utf8 with bom", "\xEF\xBB\xBF[em_a]\r\ncmd=x\r\n", "→",
                     "\xEF\xBB\xBF[em_a]\r\ncmd=x\r\nparam=→\r\n\r\n\r\n"},
        KeptFileCase{"utf8 without bom", "[em_ä]\ncmd=x\n", "→", "[em_ä]\ncmd=x\nparam=→\n\n\n"},
        KeptFileCase{"code page with value mark for what it lacks", "[em_a]\r\ncmd=caf\xE9\r\n",
                     "é→", "[em_a]\r\ncmd=caf\xE9\r\nparam=\xEF\xBB\xBFé→\r\n\r\n\r\n"},
        KeptFileCase{"unchanged value keeps its value mark",
                     "[em_a]\r\ncmd=\xEF\xBB\xBF"
                     "café\r\n",
                     "p",
                     "[em_a]\r\ncmd=\xEF\xBB\xBF"
                     "café\r\nparam=p\r\n\r\n\r\n"},
        KeptFileCase{"a repeated key counts once", "[em_a]\r\ncmd=x\r\nCMD=shadowed\r\n", "p",
                     "[em_a]\r\ncmd=x\r\nparam=p\r\n\r\n\r\n"},
        KeptFileCase{"code page holds it", "[em_a]\r\ncmd=x\r\n", "é",
                     "[em_a]\r\ncmd=x\r\nparam=\xE9\r\n\r\n\r\n"},
        KeptFileCase{"lf stays lf", "[em_a]\ncmd=x\n;note\n", "p",
                     "[em_a]\ncmd=x\nparam=p\n;note\n\n\n"},
        KeptFileCase{"mixed ends: the most common, kept lines their own",
                     "[em_a]\r\ncmd=x\r\n;lf note\n", "p",
                     "[em_a]\r\ncmd=x\r\nparam=p\r\n;lf note\n\r\n\r\n"},
        KeptFileCase{"last line without a line end", "[em_a]\r\ncmd=x\r\n;note", "p",
                     "[em_a]\r\ncmd=x\r\nparam=p\r\n;note\r\n\r\n\r\n"}),
    test::CaseName<KeptFileCase>);

// ---- Saving: other programs, failures ----

TEST_F(ExtendedCommandsTest, UnchangedDocumentIsNotWritten) {
    // SaveExtendedCommands on an unedited document returns Unchanged and writes nothing, so,
    // unlike the save() in the test above, it does not create the missing companion.
    platform.disk.put(kUsercmd, kCommentsAndUnknownKeys);
    read();
    const int replaces = platform.disk.replaces();
    EXPECT_EQ(SaveExtendedCommands(context()), SaveResult::Unchanged);
    EXPECT_EQ(platform.disk.replaces(), replaces);
    EXPECT_EQ(file(kCompanion), "<none>");
}

TEST_F(ExtendedCommandsTest, ASaveThatWouldWriteTheSameBytesDoesNotWrite) {
    const std::string saved = "[em_a]\r\ncmd=x\r\n\r\n\r\n";
    platform.disk.put(kUsercmd, saved);
    platform.disk.put(kCompanion, "\r\n");
    read();
    const int replaces = platform.disk.replaces();
    platform.disk.failReplaces(1);  // a full disk does not matter
    EXPECT_EQ(save(), SaveResult::Saved);
    // No replace was made, so the failure queued for the next replace was never reached.
    EXPECT_EQ(platform.disk.replaces(), replaces);
    EXPECT_EQ(file(kUsercmd), saved);
}

// changeBehindTheScenes alters Usercmd.ini after it was read, so the save asks before overwriting
// it. Answering No cancels only that file: the companion is still handled, the other program's
// text stays and the document stays changed. Answering Yes writes the document's version, which
// drops the other program's em_new.
TEST_F(ExtendedCommandsTest, FileChangedByAnotherProgramIsWrittenOnlyWhenTheUserAgrees) {
    platform.disk.put(kUsercmd, "[em_a]\r\ncmd=x\r\n");
    platform.disk.put(kCompanion, "[em_b]\r\ncmd=y\r\n\r\n\r\n");
    read();
    record(command(0)).Cmd = "mine";
    const std::string theirs = "[em_a]\r\ncmd=theirs\r\n[em_new]\r\n";
    platform.disk.changeBehindTheScenes(kUsercmd, theirs);

    platform.answers.queueAnswer(PromptAnswer::No);
    EXPECT_EQ(save(), SaveResult::Cancelled);
    EXPECT_EQ(file(kUsercmd), theirs);
    EXPECT_EQ(file(kCompanion), "[em_b]\r\ncmd=y\r\n\r\n\r\n") << "the other file is saved";
    EXPECT_TRUE(document.changed());
    ASSERT_EQ(shown().size(), 1U);
    EXPECT_EQ(shown()[0].kind, "ask");
    EXPECT_EQ(shown()[0].title, "Vexlo TC Editors");
    EXPECT_EQ(shown()[0].text, std::string(kUsercmdTc) + " was changed");
    EXPECT_EQ(shown()[0].icon, PromptIcon::Warning);

    platform.answers.queueAnswer(PromptAnswer::Yes);
    EXPECT_EQ(save(), SaveResult::Saved);
    EXPECT_EQ(file(kUsercmd), "[em_a]\r\ncmd=mine\r\n\r\n\r\n");
    EXPECT_FALSE(document.changed());
    EXPECT_EQ(shown().size(), 2U) << "the companion was not asked about";

    EXPECT_EQ(save(), SaveResult::Saved);
    EXPECT_EQ(shown().size(), 2U) << "what was saved is the new baseline";
}

// The other program writes while the save replaces the file, once before and once after the
// rename. Either way the change is found, and the question comes only after the progress has
// closed, as duringProgress shows.
TEST_F(ExtendedCommandsTest, AWriteOfAnotherProgramDuringTheSaveIsAskedAboutAfterTheProgress) {
    // Gives the fake prompts progress.running so each shown prompt can record whether progress was
    // running.
    platform.answers.watchProgress(&progress.running);
    const std::string theirs = "[em_a]\r\ncmd=x\r\n[em_theirs]\r\ncmd=y\r\n";
    for (const auto window : {test::MemoryFileSystem::Window::BeforeRename,
                              test::MemoryFileSystem::Window::AfterRename}) {
        // Each round starts from a fresh file and a fresh read, so the previous round's save does
        // not carry over.
        platform.disk.put(kUsercmd, "[em_a]\r\ncmd=x\r\n");
        read();
        record(command(0)).Cmd = "mine";
        platform.disk.changeDuringNextReplace(kUsercmd, theirs, window);
        const std::size_t before = shown().size();
        platform.answers.queueAnswer(PromptAnswer::No);
        EXPECT_EQ(save(), SaveResult::Cancelled);
        EXPECT_EQ(file(kUsercmd), theirs) << "what the other program wrote stays";
        ASSERT_EQ(shown().size(), before + 1);
        EXPECT_EQ(shown().back().text, std::string(kUsercmdTc) + " was changed");
        EXPECT_FALSE(shown().back().duringProgress);

        platform.answers.queueAnswer(PromptAnswer::Yes);
        EXPECT_EQ(save(), SaveResult::Saved);
        EXPECT_EQ(file(kUsercmd), "[em_a]\r\ncmd=mine\r\n\r\n\r\n");
    }
}

// arrange breaks the Usercmd.ini save after the edits are made; reason is the last line expected
// in the error message.
struct FailureCase {
    const char* what;
    std::function<void(ExtendedCommandsTest&)> arrange;
    const char* reason;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.what;
}

class ExtendedCommandsFailureTest : public ExtendedCommandsTest,
                                    public testing::WithParamInterface<FailureCase> {};

// A failure on Usercmd.ini leaves that file as it was and the document changed, yet the companion
// with its new em_b is still written; one error message names the file and gives the reason.
TEST_P(ExtendedCommandsFailureTest, IsReportedAndTheOtherFileIsStillWritten) {
    const FailureCase& c = GetParam();
    const std::string before = "[em_a]\r\ncmd=x\r\n";
    platform.disk.put(kUsercmd, before);
    read();
    record(command(0)).Cmd = "y";
    addCommand(companionNode(), "em_b");
    c.arrange(*this);

    EXPECT_EQ(save(), SaveResult::Failed);
    EXPECT_EQ(file(kUsercmd), before);
    EXPECT_EQ(file(kCompanion), "[em_b]\r\n\r\n\r\n");
    EXPECT_TRUE(document.changed());
    ASSERT_EQ(shown().size(), 1U);
    EXPECT_EQ(shown()[0].kind, "message");
    EXPECT_EQ(shown()[0].icon, PromptIcon::Error);
    // The file is named once, in Total Commander's notation.
    EXPECT_EQ(shown()[0].text, std::string("[3927]\n") + kUsercmdTc + "\n" + c.reason);
}

// The line-break case comes from the data rather than the disk: a value holding a line break
// cannot be written as a one-line value, so its save fails.
INSTANTIATE_TEST_SUITE_P(
    Failures, ExtendedCommandsFailureTest,
    testing::Values(FailureCase{"read only",
                                [](ExtendedCommandsTest& fixture) {
                                    fixture.platform.disk.setReadOnly(kUsercmd);
                                },
                                "the file is read-only"},
                    FailureCase{"disk full",
                                [](ExtendedCommandsTest& fixture) {
                                    fixture.platform.disk.failReplaces(1);
                                },
                                "No space left on device"},
                    FailureCase{"unreadable",
                                [](ExtendedCommandsTest& fixture) {
                                    fixture.platform.disk.setUnreadable(kUsercmd);
                                },
                                "Permission denied"},
                    FailureCase{"line break in a value",
                                [](ExtendedCommandsTest& fixture) {
                                    fixture.record(fixture.command(0)).Param = "a\nb";
                                },
                                "the param of \"em_a\" holds a line break"}),
    test::CaseName<FailureCase>);

// ---- Names ----

struct NameCase {
    const char* text;
    const char* name;
};

// The prefix em_ is added unless the text already starts with em_ in any case, and each blank then
// becomes an underscore. The check comes before the blanks are replaced, which is why e m_ still
// gets the prefix; em alone and em-x get it too.
TEST(ExtendedCommandName, PrefixAndUnderscores) {
    const std::vector<NameCase> cases = {
        {"my tool", "em_my_tool"},  {"em_x", "em_x"},    {"EM_Tool", "EM_Tool"},
        {"Em_a b  c", "Em_a_b__c"}, {"", "em_"},         {"em", "em_em"},
        {" lead", "em__lead"},      {"e m_", "em_e_m_"}, {"em-x", "em_em-x"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(MakeExtendedCommandName(c.text), c.name) << c.text;
    }
}

// Usercmd.ini is placed in the current file's folder; a bare file name has no folder, so the bare
// name comes back.
TEST_F(ExtendedCommandsTest, UsercmdFileIsInTheCurrentFilesFolder) {
    Session& session = context().session;
    EXPECT_EQ(UsercmdFile(session), kUsercmdTc);
    session.currentFile = "wincmd.ini";
    EXPECT_EQ(UsercmdFile(session), "Usercmd.ini");
}

}  // namespace
}  // namespace vexlo
