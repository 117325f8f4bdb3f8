/*
 * Tests the menu document's slot table, the item limit check, how nodes look and the order of
 * observer notifications. The table keeps one record per slot, with slot 0 for the root, and it
 * finds records by key without regard to case. The limit fixture stubs the session's string lookup
 * and fills the root with separators or submenus so that the counts can be traced. The observer
 * test records each notification as text, so that one vector comparison checks the pairing, the
 * batching and the order together.
 */
#include <gtest/gtest.h>

#include "core/ini/AbsentMarker.h"
#include "core/menu/ItemLimit.h"
#include "core/menu/MenuDocument.h"
#include "core/menu/NodeLook.h"
#include "support/TestPlatform.h"

namespace vexlo {
namespace {

TEST(MenuItemTableTest, SlotsGrowInStepsAndAreNeverReused) {
    MenuDocument document;
    MenuItemTable& table = document.table();
    // The root record has a key of another form ("i1") than the item keys ("kN") added below.
    EXPECT_EQ(table.lastUsed(), 0) << "a fresh document holds the root";
    EXPECT_EQ(table[0].NodeKey, "i1");
    // Room starts at 201 slots (0 through 200) and does not change until slot 200 is taken.
    EXPECT_EQ(table.room(), 201U);
    for (int i = 1; i < 200; ++i) {
        table.AddItemRecord("k" + std::to_string(i), "t");
    }
    // After 199 added records, slots 1 to 199 are used and slot 200 is still free, so no growth is
    // needed yet.
    EXPECT_EQ(table.room(), 201U);
    EXPECT_EQ(table.AddItemRecord("k200", "two hundred"), 200U);
    // Taking slot 200 grows the room by a step of 200, from 201 to 401.
    EXPECT_EQ(table.room(), 401U);
    EXPECT_EQ(table[1].NodeKey, "k1");
    EXPECT_EQ(table.FindItemSlot("K150"), 150U) << "keys match without regard to case";
    // A miss returns lastUsed() + 1, which is 201 here because the last used slot is 200.
    EXPECT_EQ(table.FindItemSlot("k999"), 201U) << "none: the slot after the last";
    EXPECT_TRUE(IsAbsent(table[5].Cmd));

    // An empty key hides the record from FindItemSlot but keeps the slot counted as used.
    table.setNodeKey(7, "");
    EXPECT_EQ(table.FindItemSlot("k7"), 201U) << "a deleted node's record is found no more";
    EXPECT_EQ(table.AddItemRecord("k201", "new"), 201U) << "a fresh slot, never the freed one";
    // Giving slot 9 the key of slot 3 makes a duplicate. The search runs upward from the lowest
    // slot, so slot 3 is returned until it is renamed.
    table.setNodeKey(9, "k3");
    EXPECT_EQ(table.FindItemSlot("k3"), 3U) << "the lowest slot wins";
    table.setNodeKey(3, "gone");
    EXPECT_EQ(table.FindItemSlot("k3"), 9U);

    // Slots 201 and 202 are now used, so the later misses return 203.
    EXPECT_EQ(table.AddItemRecord("k012", "leading zero"), 202U);
    // Keys are compared as text, not as numbers, so "K012" finds slot 202 and not slot 12.
    EXPECT_EQ(table.FindItemSlot("K012"), 202U) << "a leading zero makes another key";
    EXPECT_EQ(table.FindItemSlot("k12"), 12U);
    EXPECT_EQ(table.FindItemSlot("I1"), 0U) << "a key of another form";
    EXPECT_EQ(table.FindItemSlot("k"), 203U);
    // A long number that matches no key is a miss like any other (203). After the next add, the
    // same slot holds a real record.
    EXPECT_EQ(table.FindItemSlot("k123456789"), 203U);
    EXPECT_EQ(table.AddItemRecord("K123456", "a long number"), 203U);
    EXPECT_EQ(table.FindItemSlot("k123456"), 203U);
}

// Fixture: the stubbed getString returns the start-menu limit text for string 3054 and a directory
// text for any other number, so each message shows which string was asked for.
class ItemLimitTest : public testing::Test {
protected:
    ItemLimitTest() : session(platform) {
        session.getString = [](int n) {
            return std::to_string(n) == "3054"
                       ? std::string("The Start Menu cannot contain more than 199 items.")
                       : std::string("Directory 199 / 199");
        };
    }

    // Every node gets the same key "k". Only the number and kind of nodes matter to the limit
    // check.
    void fill(int separators, int submenus) {
        for (int i = 0; i < separators; ++i) {
            document.appendNode(document.root(), {"k", "-", kTagSeparator, kImageSeparator, ""});
        }
        for (int i = 0; i < submenus; ++i) {
            document.appendNode(document.root(), {"k", "s", kTagSubmenu, kImageSubmenu, ""});
        }
    }

    test::TestPlatform platform;
    Session session;
    MenuDocument document;
    ModeState mode;
};

TEST_F(ItemLimitTest, CountsTheRootAndSubmenusTwice) {
    // 198 separators plus the root still pass; storedEntries counts only the separators.
    fill(198, 0);
    EXPECT_EQ(CheckItemLimit(session, document, mode).storedEntries, 198);
    // One more separator (199 stored entries plus the root) fails and shows one information
    // message.
    fill(1, 0);
    EXPECT_FALSE(CheckItemLimit(session, document, mode));
    ASSERT_EQ(platform.answers.shown().size(), 1U);
    EXPECT_EQ(platform.answers.shown()[0].text,
              "The Start Menu cannot contain more than 199 items.");
    EXPECT_EQ(platform.answers.shown()[0].icon, PromptIcon::Information);

    // With a limit of 500, the directory text shows 499 in place of each 199, so the number shown
    // is the limit less one.
    mode.itemLimit = 500;
    mode.mode = ProgramMode::DirectoryMenu;
    document.clear("root");
    // Each submenu counts twice, once for its opening line and once for its end line, so 250
    // submenus make 500 stored entries. With the root that is 501, which is over the limit.
    fill(0, 250);
    EXPECT_FALSE(CheckItemLimit(session, document, mode));
    EXPECT_EQ(platform.answers.shown()[1].text, "Directory 499 / 499");
    // The same document passes in ExtendedCommands mode: the limit is not applied there.
    mode.mode = ProgramMode::ExtendedCommands;
    EXPECT_TRUE(CheckItemLimit(session, document, mode));
}

TEST_F(ItemLimitTest, NinetyNineSubmenusStillPass) {
    // 99 submenus make 198 stored entries, the same total as the 198 separators that passed above.
    fill(0, 99);
    EXPECT_TRUE(CheckItemLimit(session, document, mode));
}

// RestingNodeLook gives a node's colours and image by its kind alone. NodeLookFor also takes the
// selected node, which decides which menu is current.
TEST(NodeLookTest, ColoursFollowKindSelectionAndCurrentMenu) {
    Settings settings;
    MenuDocument document;
    MenuNode& submenu = document.appendNode(
        document.root(), {"k1", "Sub", kTagSubmenu, kImageSubmenu, kImageCurrentMenu});
    MenuNode& item = document.appendNode(submenu, {"k2", "Item", kTagItem, kImageProgram, ""});
    MenuNode& broken = document.appendNode(submenu, {"k3", "Broken", kTagItem, kImageBroken, ""});
    MenuNode& separator =
        document.appendNode(document.root(), {"k4", "---", kTagSeparator, kImageSeparator, ""});
    // Named so that the expected looks below read by role: the default foreground and background.
    const long fore = -2147483640L;
    const long back = -2147483643L;
    EXPECT_EQ(RestingNodeLook(separator, settings), (NodeLook{255, back, false, "i4"}));
    // A broken item keeps its own foreground and image, here and again when a sibling is selected.
    EXPECT_EQ(RestingNodeLook(broken, settings), (NodeLook{8421504, back, false, "i8"}));
    EXPECT_EQ(RestingNodeLook(item, settings), (NodeLook{fore, back, false, "i6"}));

    // Selecting an item makes its submenu the current menu: bold, "i3", current colours.
    EXPECT_EQ(NodeLookFor(submenu, &item, settings), (NodeLook{16776960, 10485760, true, "i3"}));
    // The selected item itself takes the current colours but is not bold. Only the menu that holds
    // it is bold.
    EXPECT_EQ(NodeLookFor(item, &item, settings), (NodeLook{16776960, 10485760, false, "i6"}));
    EXPECT_EQ(NodeLookFor(broken, &item, settings), (NodeLook{8421504, back, false, "i8"}));
    // A selected separator at the top level makes the root the current menu, bold with its own
    // image "i1".
    EXPECT_EQ(NodeLookFor(document.root(), &separator, settings),
              (NodeLook{16776960, 10485760, true, "i1"}));
    // The submenu is not current then, so it is shown at rest with image "i2" and not the
    // current-menu image.
    EXPECT_EQ(NodeLookFor(submenu, &separator, settings), (NodeLook{fore, back, false, "i2"}));
}

// Records the notifications a view would get.
class RecordingObserver : public MenuDocumentObserver {
public:
    std::vector<std::string> events;
    void aboutToReset() override { events.push_back("aboutToReset"); }
    void reset() override { events.push_back("reset"); }
    // Only parent key and first index are recorded; the root's key is "i1".
    void aboutToInsert(const MenuNode& parent, std::size_t first, std::size_t) override {
        events.push_back("aboutToInsert " + parent.key + " " + std::to_string(first));
    }
    void inserted(const MenuNode&, std::size_t, std::size_t) override {
        events.push_back("inserted");
    }
    void aboutToRemove(const MenuNode& parent, std::size_t first, std::size_t) override {
        events.push_back("aboutToRemove " + parent.key + " " + std::to_string(first));
    }
    void removed(const MenuNode&, std::size_t, std::size_t) override {
        events.push_back("removed");
    }
    void changedFlagChanged(bool changed) override {
        events.push_back(changed ? "changed" : "saved");
    }
};

// Each single change sends an about-to/done pair. A batch between beginReset and endReset sends
// one reset pair in place of per-node pairs.
TEST(MenuDocumentTest, ObserversSeePairsAndOneResetForABatch) {
    MenuDocument document;
    RecordingObserver observer;
    document.addObserver(&observer);
    MenuNode& a = document.appendNode(document.root(), {"k1", "a", kTagItem, kImageProgram, ""});
    document.insertNode(document.root(), 0, {"k2", "b", kTagItem, kImageProgram, ""});
    // After the insert at 0, node a sits at index 1, so its removal is reported as "aboutToRemove
    // i1 1".
    auto taken = document.takeNode(a);
    document.beginReset();
    document.appendNode(document.root(), {"k3", "c", kTagItem, kImageProgram, ""});
    document.appendNode(document.root(), {"k4", "d", kTagItem, kImageProgram, ""});
    document.endReset();
    document.SetDocumentChanged(true);
    // Setting the flag to the value it already has sends no second "changed".
    document.SetDocumentChanged(true);
    document.SetDocumentChanged(false);
    EXPECT_EQ(observer.events,
              (std::vector<std::string>{"aboutToInsert i1 0", "inserted", "aboutToInsert i1 0",
                                        "inserted", "aboutToRemove i1 1", "removed", "aboutToReset",
                                        "reset", "changed", "saved"}));
    EXPECT_EQ(taken->key, "k1");
    // findNode matches keys without regard to case, as FindItemSlot does.
    EXPECT_EQ(document.findNode("K4")->text, "d");
    // Root plus b, c and d gives 4: node a was taken out before the batch.
    EXPECT_EQ(document.countForLimit(), 4);
}

}  // namespace
}  // namespace vexlo
