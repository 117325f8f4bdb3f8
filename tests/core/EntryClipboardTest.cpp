/*
 * Tests the entry clipboard. Menu nodes or extended commands are copied into ClipEntry lists,
 * written as ini text and parsed back, and paste and cut plans are built whose apply and revert
 * act as redo and undo. Each test writes wincmd.ini or Usercmd.ini to the fixture's fake disk and
 * reads a document in one mode; nodes are then found by their text. Snapshot compares document
 * states across apply, revert and apply again, and Outline renders the tree so structure can be
 * compared. Cases cover keys and hotkeys on copy versus cut, unique names for pasted commands,
 * mapping between the menu modes and mode 3, the item limit, and refusing text of another form.
 */
#include "core/editor/EntryClipboard.h"

#include <gtest/gtest.h>

#include "core/ini/AbsentMarker.h"
#include "support/ReadDocument.h"

namespace vexlo {
namespace {

// Tools holds an item with a shortcut key and a hotkey line, a separator, an empty submenu and
// a submenu that ends together with Tools.
const char* const kMenu =
    "menu1=-Tools\r\nmenu2=Notes\r\ncmd2=notepad.exe\r\nparam2=\" x.txt\"\r\nkey2=3\r\n"
    "menu3=-\r\nmenu4=-Empty\r\nmenu5=--\r\nmenu6=-Inner\r\nmenu7=Calc\r\ncmd7=calc.exe\r\n"
    "iconic7=1\r\npath7=\r\nmenu8=--\r\nmenu9=--\r\nmenu10=Last\r\ncmd10=cm_Exit\r\n";

// The text of Tools: the numbers start at 1 and the shortcut key stays behind.
const char* const kToolsText =
    "menu1=-Tools\r\nmenu2=Notes\r\ncmd2=notepad.exe\r\nparam2=\" x.txt\"\r\n"
    "menu3=-\r\nmenu4=-Empty\r\nmenu5=--\r\nmenu6=-Inner\r\nmenu7=Calc\r\ncmd7=calc.exe\r\n"
    "path7=\r\niconic7=1\r\nmenu8=--\r\nmenu9=--\r\n";

// The tree as text, one line per node, with each item's command.
void Outline(MenuDocument& document, const MenuNode& node, int depth, std::string& out) {
    // Two spaces of indent per level; separators print as -, submenus get a trailing / and only
    // items show their command, after which the recursion prints the child's own children.
    for (const auto& child : node.children) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ');
        if (child->isSeparator()) {
            out += "-";
        } else {
            out += child->text + (child->isSubmenu() ? "/" : "");
        }
        if (child->isItem()) {
            out += " (" + PresentOrEmpty(document.recordOf(*child).Cmd) + ")";
        }
        out += "\n";
        Outline(document, *child, depth + 1, out);
    }
}

// Every node and every record that has a node, to compare the states before and after undoing
// (an undone paste keeps its slots, without keys).
std::string Snapshot(MenuDocument& document) {
    std::string out;
    document.forEachNode([&](MenuNode& node) {
        out += node.key + "|" + node.text + "|" + node.tag + "|" + node.image + "|" +
               (node.parent != nullptr ? node.parent->key : "") + "\n";
    });
    for (std::size_t slot = 0; slot < document.table().size(); ++slot) {
        const MenuItemRecord& record = document.table()[slot];
        // Skipping unbound slots lets the snapshot after an undo match the one before, even though
        // the table has grown.
        if (record.NodeKey.empty()) {
            continue;
        }
        out += record.NodeKey + "|" + record.Title + "|" + record.Key + "|" + record.ShortcutsKey +
               "\n";
    }
    return out;
}

class EntryClipboardTest : public testing::Test, public test::ReadDocumentFixture {
protected:
    // Creates the /tc folder that readMenu and readCommands write into.
    EntryClipboardTest() { platform.disk.addFolder("/tc"); }

    DocumentContext& readMenu(ProgramMode mode, const std::string& extra = "") {
        // DirectoryMenu reads a DirMenu section and the other mode reads user, so the same kMenu
        // text serves both. extra is appended after it, for example a Shortcuts section.
        const char* section = mode == ProgramMode::DirectoryMenu ? "DirMenu" : "user";
        platform.disk.put("/tc/wincmd.ini", std::string("[") + section + "]\r\n" + kMenu + extra);
        return read(mode);
    }
    // Writes an empty wincmd.ini and the given Usercmd.ini text, then reads the document in
    // ExtendedCommands mode.
    DocumentContext& readCommands(const std::string& usercmd) {
        platform.disk.put("/tc/wincmd.ini", "");
        platform.disk.put("/tc/Usercmd.ini", usercmd);
        return read(ProgramMode::ExtendedCommands);
    }
    std::string outline() {
        std::string out;
        Outline(document, document.root(), 0, out);
        return out;
    }
    // Returns the first node, in forEachNode order, whose text matches exactly; a miss fails the
    // test, so callers ask only for texts that exist.
    MenuNode& node(const std::string& text) {
        MenuNode* found = nullptr;
        document.forEachNode([&](MenuNode& each) {
            if (found == nullptr && each.text == text) {
                found = &each;
            }
        });
        EXPECT_NE(found, nullptr) << text;
        return *found;
    }
    // Applies, reverts and applies again as undo and redo do: the revert restores the state
    // before and the second apply the state of the first.
    template <typename Plan>
    void applyTwice(Plan& plan) {
        const std::string before = Snapshot(document);
        plan.apply(*context);
        const std::string after = Snapshot(document);
        plan.revert(*context);
        EXPECT_EQ(Snapshot(document), before);
        plan.apply(*context);
        EXPECT_EQ(Snapshot(document), after);
    }
    // A parse that gives nullopt fails the test and yields an empty list, so the test can go on.
    std::vector<ClipEntry> parsed(ProgramMode mode, const std::string& text) {
        auto entries = ParseEntriesText(*session, mode, text);
        EXPECT_TRUE(entries.has_value()) << text;
        return entries.value_or(std::vector<ClipEntry>{});
    }
};

class EntryClipboardMenuTest : public EntryClipboardTest,
                               public testing::WithParamInterface<ProgramMode> {};

TEST_P(EntryClipboardMenuTest, ASubmenuGoesThroughTheTextAndIsPastedAsACopy) {
    readMenu(GetParam());
    const std::vector<ClipEntry> copied = CopyEntries(*context, node("Tools"));
    const std::string text = EntriesText(GetParam(), copied);
    // The text writes fields in its own order, path before iconic, and stops at the -- that closes
    // Tools, so Last is not part of it.
    EXPECT_EQ(text, kToolsText);
    EXPECT_EQ(EntriesText(GetParam(), parsed(GetParam(), text)), text);

    const std::size_t slots = document.table().size();
    // Pasted after Last, the copy becomes the root's third child. Six new slots are added, one
    // each for Tools, Notes, the separator, Empty, Inner and Calc.
    PastePlan plan = PlanPaste(*context, node("Last"), parsed(GetParam(), text));
    ASSERT_FALSE(plan.refused());
    applyTwice(plan);
    EXPECT_EQ(outline(),
              "Tools/\n  Notes (notepad.exe)\n  -\n  Empty/\n  Inner/\n    Calc (calc.exe)\n"
              "Last (cm_Exit)\n"
              "Tools/\n  Notes (notepad.exe)\n  -\n  Empty/\n  Inner/\n    Calc (calc.exe)\n");
    EXPECT_EQ(plan.first(), document.root().children[2].get());
    EXPECT_EQ(document.table().size(), slots + 6) << "one new slot per node";
    const MenuItemRecord& notes = document.recordOf(*plan.first()->firstChild());
    EXPECT_EQ(notes.Title, "Notes");
    // The surrounding quotes of the param are gone once it is parsed back.
    EXPECT_EQ(notes.Param, " x.txt");
    EXPECT_TRUE(IsAbsent(notes.Key)) << "one key calls one entry";
    const MenuItemRecord& calc = document.recordOf(*plan.first()->lastChild()->firstChild());
    EXPECT_EQ(calc.Iconic, "1");
    EXPECT_EQ(calc.Path, "") << "empty stays empty";
    EXPECT_TRUE(IsAbsent(calc.Param)) << "absent stays absent";
    EXPECT_EQ(document.recordOf(*plan.first()).Title, "-Tools");
    // The pasted submenu gets a node key of its own, distinct from the key of the original.
    EXPECT_NE(plan.first()->key, node("Tools").key);
}

INSTANTIATE_TEST_SUITE_P(Modes, EntryClipboardMenuTest,
                         testing::Values(ProgramMode::StartMenu, ProgramMode::DirectoryMenu));

TEST_F(EntryClipboardTest, ACopyLeavesTheShortcutKeyAndHotkeyLinksBehindACutTakesThem) {
    // The Shortcuts line binds CA+1 to Notes, which also carries key2, so its record holds both a
    // key and a hotkey.
    readMenu(ProgramMode::StartMenu, "[Shortcuts]\r\nCA+1=cm_usermenu2\r\n");
    MenuNode& notes = node("Notes");
    const std::size_t slot = document.slotOf(notes);
    ASSERT_EQ(document.table()[slot].ShortcutsKey, "CA+1");

    PastePlan copy = PlanPaste(*context, node("Last"), CopyEntries(*context, notes));
    copy.apply(*context);
    const MenuItemRecord& pasted = document.recordOf(*copy.first());
    EXPECT_TRUE(IsAbsent(pasted.Key));
    for (const std::string* field :
         {&pasted.ShortcutsKey, &pasted.ShortcutsCmd, &pasted.ShortcutsWinKey, &pasted.AliasName}) {
        EXPECT_TRUE(IsAbsent(*field));
    }
    copy.revert(*context);

    // Copied by value, because the cut and the move that follow change this slot.
    const MenuItemRecord record = document.table()[slot];
    const std::size_t slots = document.table().size();
    CutPlan cut = PlanCut(*context, notes);
    ASSERT_NE(cut.node, nullptr);
    // The cut will select the node after Notes, which is the separator.
    EXPECT_EQ(cut.select, notes.nextSibling());
    applyTwice(cut);
    EXPECT_EQ(document.findNode("k2"), nullptr);
    EXPECT_EQ(document.table()[slot].NodeKey, "") << "the slot stays, without its key";

    // Pasting the cut reattaches the very node in its old slot, with its key, hotkey and param
    // intact.
    PastePlan move = PlanPasteCut(*context, node("Last"), cut.cut);
    ASSERT_FALSE(move.refused());
    applyTwice(move);
    EXPECT_EQ(move.first(), &notes) << "the very node";
    EXPECT_EQ(notes.parent, &document.root());
    // Index 2 places it after Tools and Last at the root.
    EXPECT_EQ(notes.index(), 2u);
    EXPECT_EQ(document.slotOf(notes), slot);
    EXPECT_EQ(document.table().size(), slots) << "no new slot";
    const MenuItemRecord& moved = document.table()[slot];
    EXPECT_EQ(moved.NodeKey, "k2");
    EXPECT_EQ(moved.Key, record.Key);
    EXPECT_EQ(moved.ShortcutsKey, "CA+1");
    EXPECT_EQ(moved.Param, record.Param);

    // Undone in the order of the history: the node is back where it was, with its key.
    move.revert(*context);
    cut.revert(*context);
    EXPECT_EQ(notes.parent, &node("Tools"));
    EXPECT_EQ(notes.index(), 0u);
    EXPECT_EQ(document.table()[slot].NodeKey, "k2");
}

// In mode 3 each command copies as a section of its own, closed by a blank line.
TEST_F(EntryClipboardTest, ExtendedCommandsGoAsSectionsAndArriveWithUniqueNames) {
    readCommands(
        "[em_edit]\r\ncmd=notepad.exe\r\nparam=\" %P%N\"\r\nmenu=Edit it\r\n"
        "button=notepad.exe,0\r\n\r\n[em_other]\r\ncmd=cm_List\r\n");
    const std::string text =
        EntriesText(ProgramMode::ExtendedCommands, CopyEntries(*context, node("em_edit")));
    EXPECT_EQ(text,
              "[em_edit]\r\ncmd=notepad.exe\r\nparam=\" %P%N\"\r\nmenu=Edit it\r\n"
              "button=notepad.exe,0\r\n\r\n");

    // Two of the same name in one paste: each gets a name of its own.
    const std::string twice = text + "[user]\r\nmenu1=x\r\ncmd1=x\r\n" + text;
    // The [user] menu section between the two copies parses to no entry.
    const std::vector<ClipEntry> entries = parsed(ProgramMode::ExtendedCommands, twice);
    ASSERT_EQ(entries.size(), 2u) << "a menu's section is no command";
    // Pasted after em_edit, the two copies are renamed em_edit_(2) and em_edit_(3), because
    // em_edit already exists.
    PastePlan plan = PlanPaste(*context, node("em_edit"), entries);
    applyTwice(plan);
    EXPECT_EQ(outline(),
              "Usercmd.ini/\n  em_edit (notepad.exe)\n  em_edit_(2) (notepad.exe)\n"
              "  em_edit_(3) (notepad.exe)\n  em_other (cm_List)\nWCMD_ENG.ini/\n");
    const MenuItemRecord& pasted = document.recordOf(*plan.first());
    EXPECT_EQ(pasted.Title, "em_edit_(2)");
    EXPECT_EQ(pasted.Param, " %P%N");
    EXPECT_EQ(pasted.Button, "notepad.exe,0");

    // Commands live in the file nodes only.
    const int beeps = platform.answers.beeps();
    // The root and the file nodes hold no commands themselves. Pasting on the root, or cutting a
    // file node or the root, gives a plan with beep set.
    EXPECT_TRUE(PlanPaste(*context, document.root(), entries).beep);
    EXPECT_TRUE(PlanCut(*context, node("Usercmd.ini")).beep);
    EXPECT_TRUE(PlanCut(*context, document.root()).beep);
    EXPECT_EQ(platform.answers.beeps(), beeps) << "the window sounds them";
    // Pasted on a file node: its last command.
    PastePlan last = PlanPaste(*context, *document.findNode("Wcmd_Eng.ini"), entries);
    last.apply(*context);
    EXPECT_EQ(last.place.parent, document.findNode("Wcmd_Eng.ini"));
}

TEST_F(EntryClipboardTest, ACutCommandMovedBackKeepsItsNameUnlessAnotherTookIt) {
    // em_a is cut, a new em_a is pasted in the meantime, and then the cut one is pasted into the
    // other file node. There it takes em_a_(2), in both its node text and its record title.
    readCommands("[em_a]\r\ncmd=a.exe\r\n[em_b]\r\ncmd=b.exe\r\n");
    MenuNode& a = node("em_a");
    CutPlan cut = PlanCut(*context, a);
    cut.apply(*context);
    PastePlan add = PlanPaste(*context, node("em_b"),
                              parsed(ProgramMode::ExtendedCommands, "[em_a]\r\ncmd=new.exe\r\n"));
    add.apply(*context);
    PastePlan move = PlanPasteCut(*context, *document.findNode("Wcmd_Eng.ini"), cut.cut);
    applyTwice(move);
    EXPECT_EQ(move.first(), &a);
    EXPECT_EQ(a.text, "em_a_(2)");
    EXPECT_EQ(document.recordOf(a).Title, "em_a_(2)");
    move.revert(*context);
    EXPECT_EQ(cut.cut->node->text, "em_a") << "undone, it has its own name again";
}

// Into mode 3 a submenu's items arrive flat, separators and submenus stay behind; titles
// become menu texts and names. Back out of mode 3 the menu text is the title.
TEST_F(EntryClipboardTest, FieldsMapBetweenTheModes) {
    // Converting Tools to mode 3, Notes, retitled "&Notes and more", is named em_Notes_and_more
    // with its title kept as menu. The separator, Empty and Inner stay behind, and Calc comes up
    // flat. Converting back, the menu text becomes the title, or the name when there is no menu,
    // as with em_bare. button has no field on the menu side, so it ends up absent.
    readMenu(ProgramMode::StartMenu);
    std::vector<ClipEntry> tools = CopyEntries(*context, node("Tools"));
    tools[0].children[0].title = "&Notes and more";
    const std::vector<ClipEntry> commands =
        ConvertEntries(ProgramMode::StartMenu, ProgramMode::ExtendedCommands, tools);
    EXPECT_EQ(EntriesText(ProgramMode::ExtendedCommands, commands),
              "[em_Notes_and_more]\r\ncmd=notepad.exe\r\nparam=\" x.txt\"\r\n"
              "menu=&Notes and more\r\n\r\n"
              "[em_Calc]\r\ncmd=calc.exe\r\niconic=1\r\nmenu=Calc\r\n\r\n");

    const std::vector<ClipEntry> back = ConvertEntries(
        ProgramMode::ExtendedCommands, ProgramMode::StartMenu,
        parsed(ProgramMode::ExtendedCommands, EntriesText(ProgramMode::ExtendedCommands, commands) +
                                                  "[em_bare]\r\ncmd=x.exe\r\nbutton=x.exe\r\n"));
    EXPECT_EQ(EntriesText(ProgramMode::StartMenu, back),
              "menu1=&Notes and more\r\ncmd1=notepad.exe\r\nparam1=\" x.txt\"\r\n"
              "menu2=Calc\r\ncmd2=calc.exe\r\niconic2=1\r\n"
              "menu3=em_bare\r\ncmd3=x.exe\r\n");
    EXPECT_TRUE(IsAbsent(back[2].values.Button));

    // Entries of the menu form pasted straight into mode 3 are flattened there too.
    readCommands("");
    PastePlan plan =
        PlanPaste(*context, node("Usercmd.ini"),
                  ConvertEntries(ProgramMode::StartMenu, ProgramMode::ExtendedCommands, tools));
    plan.apply(*context);
    EXPECT_EQ(outline(),
              "Usercmd.ini/\n  em_Notes_and_more (notepad.exe)\n  em_Calc (calc.exe)\n"
              "WCMD_ENG.ini/\n");
    EXPECT_EQ(document.recordOf(node("em_Calc")).Menu, "Calc");
    // Nothing but separators and an empty submenu: nothing to paste.
    EXPECT_TRUE(PlanPaste(*context, node("em_Calc"),
                          parsed(ProgramMode::StartMenu, "menu1=-\r\nmenu2=-E\r\nmenu3=--\r\n"))
                    .beep);
}

TEST_F(EntryClipboardTest, PasteRespectsTheItemLimitForAllItsLines) {
    readMenu(ProgramMode::StartMenu);
    // 10 stored lines and the root: 11. Tools takes 9 lines.
    const std::vector<ClipEntry> tools = CopyEntries(*context, node("Tools"));
    struct Case {
        long limit;
        bool fits;
    };
    // 11 lines plus the 9 of Tools makes 20. Reaching the limit exactly is allowed, one over is
    // refused, and each refusal shows exactly one message.
    for (const Case& c : {Case{20, true}, Case{19, false}}) {
        modeState.itemLimit = c.limit;
        const std::size_t messages = platform.answers.shown().size();
        PastePlan plan = PlanPaste(*context, node("Last"), tools);
        EXPECT_EQ(!plan.refused(), c.fits) << c.limit;
        EXPECT_EQ(platform.answers.shown().size(), messages + (c.fits ? 0 : 1)) << c.limit;
    }
    EXPECT_EQ(platform.answers.shown().back().text, "[3054]");

    // The cut node put back after the menu filled up meanwhile.
    modeState.itemLimit = 11;
    CutPlan cut = PlanCut(*context, node("Notes"));
    cut.apply(*context);
    PlanPaste(*context, node("Last"), parsed(ProgramMode::StartMenu, "menu1=X\r\n"))
        .apply(*context);
    EXPECT_TRUE(PlanPasteCut(*context, node("Last"), cut.cut).refused());
}

TEST_F(EntryClipboardTest, TextOfAnotherFormHoldsNoEntries) {
    // A fresh session with no document read, since parsing needs only the session and the mode.
    session = std::make_unique<Session>(platform);
    struct Case {
        ProgramMode mode;
        const char* text;
    };
    // Refused here: a command section in a menu mode, numbering that does not start at 1, lines
    // that give no item, plain words, numbered menu lines or a menu section in mode 3, and empty
    // text.
    const Case refused[] = {
        {ProgramMode::StartMenu, "[em_x]\r\ncmd=cm_List\r\n"},
        {ProgramMode::StartMenu, "menu2=skips the first\r\n"},
        {ProgramMode::DirectoryMenu, "menu1=--\r\nmenu2=--\r\n"},
        {ProgramMode::DirectoryMenu, "just some words"},
        {ProgramMode::ExtendedCommands, "menu1=A\r\ncmd1=a.exe\r\n"},
        {ProgramMode::ExtendedCommands, "[user]\r\nmenu1=A\r\n"},
        {ProgramMode::ExtendedCommands, "[DirMenu]\r\nMENU1=A\r\ncmd1=cd c:\\\r\n"},
        {ProgramMode::ExtendedCommands, ""},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(ParseEntriesText(*session, c.mode, c.text).has_value()) << c.text;
    }
    // A section copied with its header, and text in UTF-8.
    const auto withHeader = ParseEntriesText(*session, ProgramMode::StartMenu,
                                             "; mine\n[user]\nmenu1=Fä\ncmd1=x\nmenu3=gone\n");
    ASSERT_TRUE(withHeader.has_value());
    ASSERT_EQ(withHeader->size(), 1u);
    EXPECT_EQ(withHeader->front().title, "Fä");
    EXPECT_EQ(withHeader->front().values.Cmd, "x");
}

}  // namespace
}  // namespace vexlo
