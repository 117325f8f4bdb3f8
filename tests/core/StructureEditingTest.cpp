/*
 * Tests the planned edits on the menu tree: adding, deleting, moving, sorting and renaming nodes,
 * and dropping nodes or files onto them. Each Plan* function returns a plan object with apply and
 * revert, and the fixture's helpers apply the plan as the window would, except when the plan is
 * refused or empty. undo() reverts, reapplies and reverts again, so each plan must survive
 * repeated apply and revert with the same keys and records. context() must be called before
 * planning, because it builds the DocumentContext that ties session, document, mode state,
 * classifier, progress and file memory together. Outline and Snapshot turn the tree and the record
 * table into strings for comparison.
 */
#include "core/editor/StructureEditing.h"

#include <gtest/gtest.h>

#include "core/editor/TreeDrop.h"
#include "core/text/CaseFold.h"
#include "support/TestPlatform.h"

namespace vexlo {
namespace {

// Every hook does nothing, so operations that report progress run without any window.
class NullProgress : public Progress {
public:
    void start(const std::string&, long) override {}
    void step() override {}
    void finish() override {}
};

// The tree as text: one line per node, two blanks per level, submenus with "/".
void Outline(const MenuNode& node, int depth, std::string& out) {
    // The walk is depth-first in child order. Separators print as "-" whatever their text, so the
    // outline shows the structure rather than separator text.
    for (const auto& child : node.children) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ');
        out += child->isSeparator() ? "-" : child->text + (child->isSubmenu() ? "/" : "");
        out += "\n";
        Outline(*child, depth + 1, out);
    }
}

// Everything an undo has to restore: every node's fields and every record's key and texts.
void Snapshot(const MenuNode& node, std::string& out) {
    // Every field an edit may touch goes into the string, expanded state included. Each child's
    // parent pointer is checked as well, so an edit that moves a node without reparenting it fails
    // here.
    out += node.key + "|" + node.text + "|" + node.tag + "|" + node.image + "|" +
           node.selectedImage + (node.expanded ? "|+" : "|-") + "{";
    for (const auto& child : node.children) {
        EXPECT_EQ(child->parent, &node);
        Snapshot(*child, out);
    }
    out += "}";
}

class StructureEditingTest : public testing::Test {
protected:
    // Each call replaces the session, mode state, classifier and context, while document and
    // platform persist. Tests therefore reach the context through *context_ after the call, since
    // a reference from an earlier call points to a destroyed object.
    DocumentContext& context(ProgramMode mode = ProgramMode::StartMenu) {
        session_ = std::make_unique<Session>(platform);
        mode_ = SetUpMode(*session_, mode, true);
        classifier_ = std::make_unique<ItemClassifier>(*session_, mode_, icons_, nullptr);
        context_ = std::make_unique<DocumentContext>(
            DocumentContext{*session_, document, mode_, *classifier_, progress_, fileMemory});
        return *context_;
    }
    // Adds a node as a reader would: the next key and a record.
    MenuNode& add(MenuNode& parent, const char* tag, const std::string& text) {
        // The key comes from document.nextNodeNumber(), so buildMenu's nodes get k1 to k6 in the
        // order they are added. The record title is "-" for a separator, "-" plus the text for a
        // submenu and the text itself otherwise.
        const std::string key = "k" + std::to_string(document.nextNodeNumber());
        const bool submenu = std::string(tag) == kTagSubmenu;
        MenuNode& node = document.appendNode(parent, {key, text, tag, "i5", submenu ? "i3" : ""});
        const bool separator = std::string(tag) == kTagSeparator;
        document.table().AddItemRecord(key, separator ? "-" : submenu ? "-" + text : text);
        return node;
    }
    MenuNode& item(MenuNode& parent, const std::string& text) {
        return add(parent, kTagItem, text);
    }
    MenuNode& submenu(MenuNode& parent, const std::string& text) {
        return add(parent, kTagSubmenu, text);
    }
    MenuNode& separator(MenuNode& parent) { return add(parent, kTagSeparator, "----"); }

    std::string outline() {
        std::string out;
        Outline(document.root(), 0, out);
        return out;
    }
    // `slots` limits the records shown (an undone addition keeps its slot, without a key).
    std::string snapshot(std::size_t slots = 100000) {
        std::string out;
        Snapshot(document.root(), out);
        for (std::size_t slot = 0; slot < std::min(slots, document.table().size()); ++slot) {
            const MenuItemRecord& record = document.table()[slot];
            out += "\n" + record.NodeKey + "|" + record.Title + "|" + record.Menu;
        }
        return out;
    }
    MenuNode& node(const std::string& key) { return *document.findNode(key); }

    // A   Tools/ (B C)   -   D, keys k1 to k6.
    void buildMenu() {
        context();
        MenuNode& root = document.root();
        item(root, "A");
        MenuNode& tools = submenu(root, "Tools");
        item(tools, "B");
        item(tools, "C");
        separator(root);
        item(root, "D");
    }
    // Mode 3: the two file nodes with em_x and em_y in the first.
    void buildExtended() {
        // The file nodes take their file names as keys and do not use add(), so em_x and em_y
        // become k1 and k2, the keys the tests refer to.
        context(ProgramMode::ExtendedCommands);
        MenuNode& root = document.root();
        MenuNode& usercmd = document.appendNode(
            root, {"Usercmd.ini", "Usercmd.ini", kTagSubmenu, kImageSubmenu, kImageCurrentMenu});
        document.table().AddItemRecord(usercmd.key, "Usercmd.ini");
        document.appendNode(
            root, {"Wcmd_Eng.ini", "Wcmd_Eng.ini", kTagSubmenu, kImageSubmenu, kImageCurrentMenu});
        document.table().AddItemRecord("Wcmd_Eng.ini", "Wcmd_Eng.ini");
        item(usercmd, "em_x");
        item(usercmd, "em_y");
    }

    // Plans and applies as the window does: a refused plan is not applied.
    AddPlan applied(AddPlan plan) {
        if (!plan.refused()) {
            plan.apply(*context_);
        }
        return plan;
    }
    template <typename Plan>
    Plan applied(Plan plan) {
        plan.apply(*context_);
        return plan;
    }
    AddPlan AddCommand(DocumentContext& c, MenuNode& selected) {
        return applied(PlanAddCommand(c, selected));
    }
    AddPlan AddMenu(DocumentContext& c) { return applied(PlanAddMenu(c)); }
    AddPlan AddSubmenu(DocumentContext& c, MenuNode& s) { return applied(PlanAddSubmenu(c, s)); }
    AddPlan AddSeparator(DocumentContext& c, MenuNode& s) {
        return applied(PlanAddSeparator(c, s));
    }
    DeletePlan DeleteNode(DocumentContext& c, MenuNode& node) {
        DeletePlan plan = PlanDelete(c, node);
        // An empty plan, such as one the user declined, is returned unapplied.
        return plan.empty() ? std::move(plan) : applied(std::move(plan));
    }
    // A null node means the move was refused or had nothing to do, so nothing is applied.
    MovePlan appliedMove(MovePlan plan) { return plan.node == nullptr ? plan : applied(plan); }
    MovePlan MoveUp(DocumentContext& c, MenuNode& node) { return appliedMove(PlanMoveUp(c, node)); }
    MovePlan MoveDown(DocumentContext& c, MenuNode& node) {
        return appliedMove(PlanMoveDown(c, node));
    }
    MovePlan MoveNextTo(DocumentContext& c, MenuNode& target, MenuNode& node, NodeRelation r) {
        return appliedMove(PlanMoveNextTo(c, target, node, r));
    }
    MoveToPlan MoveTo(DocumentContext& c, MenuNode& selected, MenuNode& destination,
                      bool contents) {
        return applied(PlanMoveTo(c, selected, destination, contents));
    }
    SortPlan SortSelectedMenu(DocumentContext& c, MenuNode& selected, const TextCompare& compare) {
        return applied(PlanSortSelectedMenu(c, selected, compare));
    }
    SortPlan SortAllMenus(DocumentContext& c, const TextCompare& compare) {
        return applied(PlanSortAllMenus(c, compare));
    }
    RenamePlan RenameNode(DocumentContext& c, MenuNode& node, const std::string& text) {
        RenamePlan plan = PlanRename(c, node, text);
        // Only a plan that actually renamed is applied; a beep or a blank text returns it
        // untouched.
        return plan.renamed ? applied(std::move(plan)) : std::move(plan);
    }

    // Undoes as the window does; on the way, a redo after the undo must give the same tree
    // and records again, with the same keys and numbers.
    template <typename Plan>
    void undo(Plan& plan) {
        // The plan starts out applied and ends reverted once, so callers compare the result with
        // their snapshot from before the edit.
        const std::string done = snapshot();
        plan.revert(*context_);
        plan.apply(*context_);
        EXPECT_EQ(snapshot(), done) << "redo after undo";
        plan.revert(*context_);
    }

    // No operation sets the changed flag: the window does, from its history.
    class FlagWatch : public MenuDocumentObserver {
    public:
        void changedFlagChanged(bool) override { ++changes; }
        int changes = 0;
    };
    // TearDown fails the test if any edit touched the changed flag. It removes the observer there
    // because flagWatch_ is destroyed before document.
    void SetUp() override { document.addObserver(&flagWatch_); }
    void TearDown() override {
        EXPECT_EQ(flagWatch_.changes, 0);
        document.removeObserver(&flagWatch_);
    }

    // context_ holds references to document, progress_ and fileMemory. These are declared earlier,
    // so they are destroyed after it.
    test::TestPlatform platform;
    MenuDocument document;
    FileMemory fileMemory;
    NullProgress progress_;
    FileIconState icons_;
    std::unique_ptr<Session> session_;
    ModeState mode_;
    std::unique_ptr<ItemClassifier> classifier_;
    std::unique_ptr<DocumentContext> context_;
    FlagWatch flagWatch_;
};

enum class Kind { Command, Menu, Submenu, Separator };

// outline is the expected tree after the addition, and rename is the expected startRename.
struct AddCase {
    Kind kind;
    const char* selected;
    const char* outline;
    const char* title;  // the record's
    bool rename;
};

TEST_F(StructureEditingTest, AddsWhereTheSelectionSays) {
    // A new command is numbered after the stored lines: A 1, Tools 2, B 1, C 1, separator 1 and D
    // 1 make 7, so it is "Start Menu Item 8". A command goes after a selected item, at the end of
    // a selected submenu, or at the end of the root. A new submenu goes after the selected item. A
    // Menu always goes at the end of the root.
    const AddCase cases[] = {
        {Kind::Command, "k2", "A\nTools/\n  B\n  C\n  Start Menu Item 8\n-\nD\n",
         "Start Menu Item 8", false},
        {Kind::Command, "k1", "A\nStart Menu Item 8\nTools/\n  B\n  C\n-\nD\n", "Start Menu Item 8",
         false},
        {Kind::Command, "i1", "A\nTools/\n  B\n  C\n-\nD\nStart Menu Item 8\n", "Start Menu Item 8",
         false},
        {Kind::Submenu, "k3", "A\nTools/\n  B\n  Submenu 1/\n  C\n-\nD\n", "-Submenu 1", true},
        {Kind::Submenu, "i1", "A\nTools/\n  B\n  C\n-\nD\nSubmenu 1/\n", "-Submenu 1", true},
        {Kind::Separator, "k2", "A\nTools/\n  B\n  C\n  -\n-\nD\n", "-", false},
        {Kind::Separator, "k6", "A\nTools/\n  B\n  C\n-\nD\n-\n", "-", false},
        {Kind::Menu, "k3", "A\nTools/\n  B\n  C\n-\nD\nMenu 1/\n", "-Menu 1", true},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.outline);
        // Clearing and resetting the counters before each case makes the new node k7 every time.
        document.clear("root");
        document.resetCounters();
        buildMenu();
        const std::string before = snapshot();
        // The slot count is taken before the addition, because after undo the new slot stays in
        // the table without a key.
        const std::size_t slots = document.table().size();
        DocumentContext& ctx = *context_;
        MenuNode& selected = node(c.selected);
        AddPlan added;
        switch (c.kind) {
            case Kind::Command:
                added = AddCommand(ctx, selected);
                break;
            case Kind::Menu:
                added = AddMenu(ctx);
                break;
            case Kind::Submenu:
                added = AddSubmenu(ctx, selected);
                break;
            case Kind::Separator:
                added = AddSeparator(ctx, selected);
                break;
        }
        ASSERT_NE(added.node, nullptr);
        EXPECT_EQ(outline(), c.outline);
        EXPECT_EQ(added.node->key, "k7");
        EXPECT_EQ(document.table()[added.slot].NodeKey, "k7");
        EXPECT_EQ(document.table()[added.slot].Title, c.title);
        EXPECT_EQ(added.startRename, c.rename);
        if (c.kind == Kind::Command) {
            EXPECT_EQ(added.node->image, kImageBroken);
        }
        if (c.kind == Kind::Separator) {
            // The separator node's text is 32 dashes, while its record title is just "-".
            EXPECT_EQ(added.node->text, std::string(32, '-'));
        }
        undo(added);
        EXPECT_EQ(snapshot(slots), before);
        EXPECT_EQ(document.table()[added.slot].NodeKey, "");
        EXPECT_EQ(document.findNode("k7"), nullptr);
    }
}

TEST_F(StructureEditingTest, CountersNumberNewMenusOnward) {
    buildMenu();
    EXPECT_EQ(AddSubmenu(*context_, document.root()).node->text, "Submenu 1");
    EXPECT_EQ(AddSubmenu(*context_, document.root()).node->text, "Submenu 2");
    // Menus also count two lines: 7 + 2 + 2 + 2 = 13, so the next item is 14.
    EXPECT_EQ(AddMenu(*context_).node->text, "Menu 1");
    // Each submenu stores two lines, so the next item is numbered after them.
    EXPECT_EQ(AddCommand(*context_, document.root()).node->text, "Start Menu Item 14");
}

TEST_F(StructureEditingTest, ItemLimitRefusesMenusEarlierThanItems) {
    // With 197 stored lines, a submenu's two lines give 199, which fits. After undo and one more
    // item, 198 plus 2 would pass 199, so menus are refused silently while an item still fits. At
    // 199 the separator is refused with the message.
    context();
    for (int i = 0; i < 197; ++i) {
        item(document.root(), "x");
    }
    // 197 stored entries: a submenu's two lines still fit.
    AddPlan submenu = AddSubmenu(*context_, document.root());
    ASSERT_NE(submenu.node, nullptr);
    undo(submenu);
    item(document.root(), "x");
    // 198: silently refused for menus, still room for an item.
    EXPECT_EQ(AddSubmenu(*context_, document.root()).node, nullptr);
    EXPECT_EQ(AddMenu(*context_).node, nullptr);
    EXPECT_TRUE(platform.answers.shown().empty());
    EXPECT_NE(AddCommand(*context_, document.root()).node, nullptr);
    // 199: every addition refused with the message.
    EXPECT_EQ(AddSeparator(*context_, document.root()).node, nullptr);
    ASSERT_EQ(platform.answers.shown().size(), 1u);
    EXPECT_EQ(platform.answers.shown()[0].text,
              "The Start Menu cannot contain more than 199 items.");
}

TEST_F(StructureEditingTest, ExtendedCommandsGetUniqueNamesInFileNodes) {
    // em_x and em_y are already in Usercmd.ini, and an item named em_Extended_Command_1 is added.
    // The new command's generated name clashes with that item, so it gets the suffix "_(2)".
    buildExtended();
    item(node("Usercmd.ini"), "em_Extended_Command_1");
    AddPlan added = AddCommand(*context_, node("Usercmd.ini"));
    ASSERT_NE(added.node, nullptr);
    EXPECT_EQ(added.node->text, "em_Extended_Command_1_(2)");
    EXPECT_EQ(document.table()[added.slot].Title, "em_Extended_Command_1_(2)");
    EXPECT_EQ(document.table()[added.slot].Menu, "Usercmd 1");
    // The number counts on from the last new item; after an item the new one follows it.
    AddPlan next = AddCommand(*context_, *added.node);
    ASSERT_NE(next.node, nullptr);
    EXPECT_EQ(next.node->text, "em_Extended_Command_2");
    EXPECT_EQ(next.node->index(), added.node->index() + 1);
    // No commands beside the file nodes, no menus or separators.
    EXPECT_EQ(AddCommand(*context_, document.root()).node, nullptr);
    EXPECT_EQ(AddSubmenu(*context_, node("Usercmd.ini")).node, nullptr);
    EXPECT_EQ(AddSeparator(*context_, node("Usercmd.ini")).node, nullptr);
    EXPECT_EQ(AddMenu(*context_).node, nullptr);
}

// Deleting an item asks nothing and selects the next sibling. In the second part the last entry
// selects the previous one: D selects the separator. Deleting B after C leaves Tools, the parent,
// selected. Deleting the root beeps and changes nothing.
TEST_F(StructureEditingTest, DeletesItemsAtOnceAndSelectsANeighbour) {
    buildMenu();
    const std::string before = snapshot();
    DeletePlan deleted = DeleteNode(*context_, node("k1"));
    EXPECT_EQ(outline(), "Tools/\n  B\n  C\n-\nD\n");
    EXPECT_EQ(deleted.select, &node("k2"));
    EXPECT_TRUE(platform.answers.shown().empty());
    undo(deleted);
    EXPECT_EQ(snapshot(), before);

    // The last entry selects its previous sibling, the only one its parent.
    EXPECT_EQ(DeleteNode(*context_, node("k6")).select, &node("k5"));
    DeleteNode(*context_, node("k4"));
    EXPECT_EQ(DeleteNode(*context_, node("k3")).select, &node("k2"));

    DeletePlan root = DeleteNode(*context_, document.root());
    EXPECT_TRUE(root.beep);
    EXPECT_EQ(root.select, &document.root());
}

// Answering No gives an empty plan, and the document stays unchanged. Answering Yes removes Tools
// with B and C, clears the keys of slots 2 to 4, keeps k1 in slot 1 and selects the separator that
// followed.
TEST_F(StructureEditingTest, DeletesANonEmptySubmenuOnlyOnYes) {
    buildMenu();
    const std::string before = snapshot();
    platform.answers.queueAnswer(PromptAnswer::No);
    DeletePlan kept = DeleteNode(*context_, node("k2"));
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(document.changed());
    ASSERT_EQ(platform.answers.shown().size(), 1u);
    EXPECT_EQ(platform.answers.shown()[0].text, "Tools Menu is not empty\nAre you sure?");
    EXPECT_EQ(platform.answers.shown()[0].icon, PromptIcon::Question);

    platform.answers.queueAnswer(PromptAnswer::Yes);
    DeletePlan deleted = DeleteNode(*context_, node("k2"));
    EXPECT_EQ(outline(), "A\n-\nD\n");
    EXPECT_EQ(deleted.select, &node("k5"));
    for (std::size_t slot : {2u, 3u, 4u}) {
        EXPECT_EQ(document.table()[slot].NodeKey, "") << slot;
    }
    EXPECT_EQ(document.table()[1].NodeKey, "k1");
    undo(deleted);
    EXPECT_EQ(snapshot(), before);
}

// A file node with no children beeps. A non-empty one asks, loses only its children, and stays in
// place, selected.
TEST_F(StructureEditingTest, FileNodesLoseOnlyTheirContents) {
    buildExtended();
    const std::string before = snapshot();
    EXPECT_TRUE(DeleteNode(*context_, node("Wcmd_Eng.ini")).beep);
    platform.answers.queueAnswer(PromptAnswer::Yes);
    DeletePlan deleted = DeleteNode(*context_, node("Usercmd.ini"));
    EXPECT_EQ(outline(), "Usercmd.ini/\nWcmd_Eng.ini/\n");
    EXPECT_EQ(deleted.select, &node("Usercmd.ini"));
    undo(deleted);
    EXPECT_EQ(snapshot(), before);
}

// Moving the first entry up or the last one down gives a null node and changes nothing. Moving a
// submenu collapses it, and undo restores its expanded state, which the snapshot records.
TEST_F(StructureEditingTest, MovesUpAndDownAmongSiblings) {
    buildMenu();
    node("k2").expanded = true;
    const std::string before = snapshot();
    EXPECT_EQ(MoveUp(*context_, node("k1")).node, nullptr);
    EXPECT_EQ(MoveDown(*context_, node("k6")).node, nullptr);
    EXPECT_FALSE(document.changed());

    MovePlan down = MoveDown(*context_, node("k2"));
    EXPECT_EQ(outline(), "A\n-\nTools/\n  B\n  C\nD\n");
    ASSERT_EQ(down.node, &node("k2"));
    EXPECT_FALSE(down.node->expanded);
    undo(down);
    EXPECT_EQ(snapshot(), before);

    MovePlan up = MoveUp(*context_, node("k4"));
    EXPECT_EQ(outline(), "A\nTools/\n  C\n  B\n-\nD\n");
    undo(up);
    EXPECT_EQ(snapshot(), before);
}

// Placing a node inside its own subtree, after its own child, or next to itself beeps and changes
// nothing. A permitted move carries the whole subtree, Inner included.
TEST_F(StructureEditingTest, MoveNextToRefusesItsOwnSubtree) {
    buildMenu();
    MenuNode& inner = submenu(node("k2"), "Inner");
    const std::string before = snapshot();
    EXPECT_TRUE(MoveNextTo(*context_, inner, node("k2"), NodeRelation::LastChild).beep);
    EXPECT_TRUE(MoveNextTo(*context_, node("k3"), node("k2"), NodeRelation::After).beep);
    EXPECT_TRUE(MoveNextTo(*context_, node("k2"), node("k2"), NodeRelation::Before).beep);
    EXPECT_EQ(snapshot(), before);

    MovePlan moved = MoveNextTo(*context_, node("k6"), node("k2"), NodeRelation::After);
    EXPECT_EQ(outline(), "A\n-\nD\nTools/\n  B\n  C\n  Inner/\n");
    undo(moved);
    EXPECT_EQ(snapshot(), before);
}

// In mode 3 a command cannot leave its file node: the first and the last entry of a file node
// cannot cross its edge, and a move into the other file node beeps. File nodes themselves cannot
// move. Moves among siblings inside one file node still work.
TEST_F(StructureEditingTest, ExtendedCommandsStayInTheirFileNode) {
    buildExtended();
    item(node("Wcmd_Eng.ini"), "em_z");
    EXPECT_EQ(MoveUp(*context_, node("k1")).node, nullptr);
    EXPECT_EQ(MoveDown(*context_, node("k2")).node, nullptr);
    EXPECT_EQ(MoveUp(*context_, node("k3")).node, nullptr);
    EXPECT_TRUE(MoveUp(*context_, node("Wcmd_Eng.ini")).beep);
    EXPECT_TRUE(
        MoveNextTo(*context_, node("Wcmd_Eng.ini"), node("k1"), NodeRelation::LastChild).beep);
    EXPECT_NE(MoveDown(*context_, node("k1")).node, nullptr);
    EXPECT_EQ(outline(), "Usercmd.ini/\n  em_y\n  em_x\nWcmd_Eng.ini/\n  em_z\n");
}

// Moving Tools into its own Inner is refused with the message, and so is moving Tools' contents
// into Tools itself.
TEST_F(StructureEditingTest, MoveToRefusesItsOwnSubmenu) {
    buildMenu();
    MenuNode& inner = submenu(node("k2"), "Inner");
    const std::string before = snapshot();
    MoveToPlan refused = MoveTo(*context_, node("k2"), inner, false);
    EXPECT_TRUE(refused.refused);
    EXPECT_TRUE(refused.moves.empty());
    EXPECT_EQ(snapshot(), before);
    ASSERT_EQ(platform.answers.shown().size(), 1u);
    EXPECT_EQ(platform.answers.shown()[0].text, "You cannot move a Menu to its own subMenu !!!");
    EXPECT_TRUE(MoveTo(*context_, node("k2"), node("k2"), true).refused);
}

// Moved nodes go first in the destination and keep their order. With contents set, Tools' children
// B and C move to the front of the root, Tools stays in place, empty, and the first moved child is
// selected. The record slot still carries its node's key.
TEST_F(StructureEditingTest, MoveToPutsNodesFirstInTheirOrder) {
    buildMenu();
    const std::string before = snapshot();
    MoveToPlan one = MoveTo(*context_, node("k6"), node("k2"), false);
    EXPECT_EQ(outline(), "A\nTools/\n  D\n  B\n  C\n-\n");
    EXPECT_EQ(one.select, &node("k6"));  // the selection follows the moved entry
    undo(one);
    EXPECT_EQ(snapshot(), before);

    MoveToPlan contents = MoveTo(*context_, node("k2"), document.root(), true);
    EXPECT_EQ(outline(), "B\nC\nA\nTools/\n-\nD\n");
    EXPECT_EQ(contents.select, &node("k3"));
    EXPECT_EQ(document.table()[document.slotOf(node("k3"))].NodeKey, "k3");
    undo(contents);
    EXPECT_EQ(snapshot(), before);

    // Ctrl with a node without children moves the node itself.
    MoveToPlan single = MoveTo(*context_, node("k1"), node("k2"), true);
    EXPECT_EQ(outline(), "Tools/\n  A\n  B\n  C\n-\nD\n");
    undo(single);
    EXPECT_EQ(snapshot(), before);
}

// The case-insensitive compare is passed as the TextCompare for the sort tests.
int Plain(const std::string& a, const std::string& b) {
    return CompareIgnoreCase(a, b);
}

// Sorting from k5, the item y, sorts its menu Mid. Sorting everything orders Alpha, beta, Mid,
// zeta, so the "&" and the leading blank play no part in the order. The separator stays after
// &zeta. previousOrders keeps one order per menu sorted: the root and Mid.
TEST_F(StructureEditingTest, SortingKeepsSeparatorsAfterTheirEntryAndTitles) {
    context();
    MenuNode& root = document.root();
    item(root, "&zeta");
    separator(root);
    item(root, " Alpha");
    MenuNode& mid = submenu(root, "Mid");
    item(mid, "y");
    item(mid, "X");
    item(root, "beta");
    const std::string before = snapshot();

    SortPlan selected = SortSelectedMenu(*context_, node("k5"), Plain);
    EXPECT_EQ(outline(), "&zeta\n-\n Alpha\nMid/\n  X\n  y\nbeta\n");
    undo(selected);
    EXPECT_EQ(snapshot(), before);

    SortPlan all = SortAllMenus(*context_, Plain);
    EXPECT_EQ(outline(), " Alpha\nbeta\nMid/\n  X\n  y\n&zeta\n-\n");
    EXPECT_EQ(all.previousOrders.size(), 2u);
    undo(all);
    EXPECT_EQ(snapshot(), before);
}

// The reversed comparator would swap the two file nodes if they were sorted, yet they keep their
// order while each one's children are sorted in descending order.
TEST_F(StructureEditingTest, SortAllInModeThreeSortsEachFileNode) {
    buildExtended();
    item(node("Usercmd.ini"), "em_a");
    item(node("Wcmd_Eng.ini"), "em_c");
    item(node("Wcmd_Eng.ini"), "em_b");
    SortAllMenus(*context_, [](const std::string& a, const std::string& b) {
        return -CompareIgnoreCase(a, b);  // the file nodes themselves must not move
    });
    EXPECT_EQ(outline(), "Usercmd.ini/\n  em_y\n  em_x\n  em_a\nWcmd_Eng.ini/\n  em_c\n  em_b\n");
}

struct RenameCase {
    const char* key;
    const char* text;
    const char* nodeText;  // afterwards
    const char* title;
    bool beep;
};

// Renaming an item changes node and record alike, and a submenu's title gets a "-" prefix. Text of
// blanks only keeps the old name without a beep. A separator or the root beeps. checkMnemonics is
// set exactly when a rename took place.
TEST_F(StructureEditingTest, RenamesInStartMenu) {
    const RenameCase cases[] = {
        {"k1", "New", "New", "New", false}, {"k2", "Sub", "Sub", "-Sub", false},
        {"k1", "   ", "A", "A", false},     {"k5", "x", "----", "-", true},
        {"i1", "x", "", "", true},
    };
    for (const RenameCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        document.clear("");
        document.resetCounters();
        buildMenu();
        const std::string before = snapshot();
        MenuNode& renamed = node(c.key);
        RenamePlan result = RenameNode(*context_, renamed, c.text);
        EXPECT_EQ(result.beep, c.beep);
        EXPECT_EQ(renamed.text, c.nodeText);
        EXPECT_EQ(document.recordOf(renamed).Title, c.title);
        EXPECT_EQ(result.renamed, result.checkMnemonics);
        if (result.renamed) {
            undo(result);
        }
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(StructureEditingTest, RenamesExtendedCommandsUniquely) {
    // Renaming em_y to "x" prefixes "em_" and, because em_x exists, adds "_(2)". The record's Menu
    // keeps the typed text with " (2)", and no mnemonic check follows. Typing "em_x" gets no
    // second prefix and still clashes. The two undos run in reverse order. Blanks become
    // underscores only in the name, and renaming a file node beeps.
    buildExtended();
    const std::string before = snapshot();
    MenuNode& second = node("k2");
    RenamePlan result = RenameNode(*context_, second, "x");
    EXPECT_EQ(second.text, "em_x_(2)");
    EXPECT_EQ(document.recordOf(second).Title, "em_x_(2)");
    EXPECT_EQ(document.recordOf(second).Menu, "x (2)");
    EXPECT_FALSE(result.checkMnemonics);
    RenamePlan again = RenameNode(*context_, second, "em_x");
    EXPECT_EQ(second.text, "em_x_(2)");
    undo(again);
    undo(result);
    EXPECT_EQ(snapshot(), before);

    RenameNode(*context_, second, "my new name");
    EXPECT_EQ(second.text, "em_my_new_name");
    EXPECT_EQ(document.recordOf(second).Menu, "my new name");
    EXPECT_TRUE(RenameNode(*context_, node("Usercmd.ini"), "x").beep);
}

}  // namespace
}  // namespace vexlo

namespace vexlo {
namespace {

// The fixture, helpers and menus are reused for drag-and-drop plans.
class TreeDropTest : public StructureEditingTest {};

// Empty is added after buildMenu, so it gets key k7. Each plan is applied and reverted directly
// and compared with the snapshot taken before the loop.
TEST_F(TreeDropTest, ANodeDropGoesBeforeItsTargetOrIntoAnEmptySubmenu) {
    buildMenu();
    submenu(document.root(), "Empty");  // k7
    struct Case {
        const char* target;
        const char* source;
        const char* outline;  // empty: nothing moves
    };
    const Case cases[] = {
        {"k2", "k1", "Tools/\n  B\n  C\nA\n-\nD\nEmpty/\n"},    // onto the next entry: swapped
        {"k1", "k6", "D\nA\nTools/\n  B\n  C\n-\nEmpty/\n"},    // onto an earlier one: before it
        {"k7", "k1", "Tools/\n  B\n  C\n-\nD\nEmpty/\n  A\n"},  // into the empty submenu
        {"k3", "k2", ""},                                       // into its own subtree
        {"k2", "k2", ""},                                       // onto itself
        {"i1", "k1", ""},                                       // onto the root
    };
    const std::string before = snapshot();
    for (const Case& c : cases) {
        MovePlan plan = PlanNodeDrop(*context_, node(c.target), node(c.source));
        if (std::string(c.outline).empty()) {
            EXPECT_EQ(plan.node, nullptr) << c.target << " " << c.source;
            continue;
        }
        ASSERT_NE(plan.node, nullptr) << c.target << " " << c.source;
        plan.apply(*context_);
        EXPECT_EQ(outline(), c.outline);
        plan.revert(*context_);
        EXPECT_EQ(snapshot(), before);
    }
}

// Each file becomes a command at the drop place, in order. A submenu target takes them at its end,
// an item or separator takes them right after itself, and the root takes them at its end. A folder
// always gets "cd " and the folder image, and with control set a plain file gets "cd " too. last()
// is the last node added.
TEST_F(TreeDropTest, DroppedFilesBecomeCommandsInTheirOrder) {
    buildMenu();
    const std::vector<DroppedFile> files = {
        {"Z:\\tc\\one.exe", false}, {"Z:\\work", true}, {"Z:\\tc\\three.txt", false}};
    const std::size_t slots = document.table().size();
    const std::string before = snapshot();
    struct Case {
        const char* target;
        bool control;
        const char* outline;
    };
    const Case cases[] = {
        {"k2", false, "A\nTools/\n  B\n  C\n  one.exe\n  work\n  three.txt\n-\nD\n"},
        {"k1", false, "A\none.exe\nwork\nthree.txt\nTools/\n  B\n  C\n-\nD\n"},
        {"k5", true, "A\nTools/\n  B\n  C\n-\none.exe\nwork\nthree.txt\nD\n"},
        {"i1", false, "A\nTools/\n  B\n  C\n-\nD\none.exe\nwork\nthree.txt\n"},
    };
    for (const Case& c : cases) {
        FileDropPlan plan = PlanFileDrop(*context_, node(c.target), files, c.control);
        // Planning must leave every slot alone, since the additions exist only in the plan until
        // apply.
        EXPECT_EQ(snapshot(slots), before) << "planning leaves the document as it was";
        ASSERT_EQ(plan.steps.size(), 3U);
        plan.apply(*context_);
        EXPECT_EQ(outline(), c.outline) << c.target;
        const auto command = [&](std::size_t i) {
            return document.recordOf(*plan.steps[i].add.node).Cmd;
        };
        EXPECT_EQ(command(0), c.control ? "cd Z:\\tc\\one.exe" : "Z:\\tc\\one.exe");
        EXPECT_EQ(command(1), "cd Z:\\work");
        EXPECT_EQ(plan.steps[1].add.node->image, kImageFolder);
        EXPECT_EQ(plan.last(), plan.steps[2].add.node);
        plan.revert(*context_);
        EXPECT_EQ(snapshot(slots), before);
    }
}

TEST_F(TreeDropTest, AFileDropAsksAboutDuplicatesAndStopsAtTheLimit) {
    // The record in slot 1 gets the same command as the first file, so that file is a duplicate
    // and is asked about; No skips it. two.exe and three.exe bring the count to 199, and four.exe
    // is refused with the limit message, so two prompts are shown.
    context();
    for (int i = 0; i < 197; ++i) {
        item(document.root(), "x");
    }
    document.table().record(1).Cmd = "Z:\\tc\\one.exe";
    const std::vector<DroppedFile> files = {{"Z:\\tc\\one.exe", false},
                                            {"Z:\\tc\\two.exe", false},
                                            {"Z:\\tc\\three.exe", false},
                                            {"Z:\\tc\\four.exe", false}};
    platform.answers.queueAnswer(PromptAnswer::No);
    FileDropPlan plan = PlanFileDrop(*context_, document.root(), files, false);
    // one.exe refused by the user; two.exe and three.exe fit; four.exe meets the limit.
    ASSERT_EQ(plan.steps.size(), 2U);
    plan.apply(*context_);
    EXPECT_EQ(document.root().children.back()->text, "three.exe");
    ASSERT_EQ(platform.answers.shown().size(), 2U);
    EXPECT_EQ(platform.answers.shown()[0].kind, "ask");
    EXPECT_EQ(platform.answers.shown()[1].text,
              "The Start Menu cannot contain more than 199 items.");
}

// A drop on the root of the extended commands has no file node to go into, so it lands at the end
// of Usercmd.ini.
TEST_F(TreeDropTest, FilesOnTheRootOfExtendedCommandsGoIntoUsercmd) {
    buildExtended();
    FileDropPlan plan =
        PlanFileDrop(*context_, document.root(), {{"Z:\\tc\\tool.exe", false}}, false);
    ASSERT_EQ(plan.steps.size(), 1U);
    plan.apply(*context_);
    EXPECT_EQ(plan.last()->parent, &node("Usercmd.ini"));
    EXPECT_EQ(node("Usercmd.ini").children.back().get(), plan.last());
}

}  // namespace
}  // namespace vexlo
