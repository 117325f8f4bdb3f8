#include "core/editor/ShortcutKeys.h"

#include <gtest/gtest.h>

#include "core/i18n/cDefaultStrings.h"
#include "core/ini/AbsentMarker.h"
#include "support/ReadDocument.h"

namespace vexlo {
namespace {

TEST(ShortcutKeysTest, NamesOfTheKeys) {
    const auto text = [](int number) { return cDefaultStrings::GetDefaultString(number); };
    const std::pair<int, const char*> cases[] = {
        {0, "(none)"},
        {1, "Ctrl+Alt+F1"},
        {12, "Ctrl+Alt+F12"},
        {13, "Ctrl+Alt+Shift+F1"},
        {24, "Ctrl+Alt+Shift+F12"},
        {25, "(none)"},
    };
    for (const auto& [number, name] : cases) {
        EXPECT_EQ(ShortcutKeyText(number, text), name) << number;
    }
}

class ShortcutKeyTest : public testing::Test, public test::ReadDocumentFixture {
protected:
    ShortcutKeyTest() {
        platform.disk.addFolder("/tc");
        // Two entries of one title; a deleted entry's key must not count.
        platform.disk.put("/tc/wincmd.ini",
                          "[user]\r\nmenu1=Same\r\ncmd1=a\r\nkey1=3\r\nmenu2=Same\r\ncmd2=b\r\n"
                          "menu3=Other\r\ncmd3=c\r\nkey3=30\r\nmenu4=Gone\r\ncmd4=d\r\nkey4=5\r\n");
        read(ProgramMode::StartMenu);
        document.setNodeKey(4, "");  // "Gone" was deleted
    }
    MenuNode& entry(std::size_t index) { return *document.root().children.at(index); }
    std::string key(std::size_t slot) { return document.table()[slot].Key; }
};

TEST_F(ShortcutKeyTest, UsedKeysAreThoseOfEntriesStillThere) {
    const auto used = UsedShortcutKeys(document.table());
    EXPECT_TRUE(used[3]);
    EXPECT_FALSE(used[5]) << "deleted";
    EXPECT_FALSE(used[0]);
    EXPECT_EQ(ShortcutKeyOf(document.table()[3]), 0) << "30 is no key";
}

TEST_F(ShortcutKeyTest, AConflictIsAskedAboutByEntryNotByTitle) {
    // Yes: the key moves from the first "Same" to the second, as one change undone together.
    platform.answers.queueAnswer(PromptAnswer::Yes);
    KeyChangePlan moved = PlanShortcutKey(*context, entry(1), 3);
    ASSERT_EQ(platform.answers.shown().size(), 1U);
    EXPECT_EQ(platform.answers.shown()[0].text, "[3059]\nSame\n\n[3060]\nSame");
    EXPECT_EQ(key(2), AbsentMarker()) << "planning changes nothing";
    moved.apply(*context);
    EXPECT_EQ(key(1), AbsentMarker());
    EXPECT_EQ(key(2), "3");
    moved.revert(*context);
    EXPECT_EQ(key(1), "3");
    EXPECT_EQ(key(2), AbsentMarker());

    // No: nothing changes at all.
    platform.answers.queueAnswer(PromptAnswer::No);
    EXPECT_TRUE(PlanShortcutKey(*context, entry(1), 3).empty());
    EXPECT_EQ(key(1), "3");

    // A deleted entry's key and an unused one are taken without a question.
    KeyChangePlan free = PlanShortcutKey(*context, entry(2), 5);
    ASSERT_EQ(free.changes.size(), 1U);
    free.apply(*context);
    EXPECT_EQ(key(3), "5");
    EXPECT_EQ(platform.answers.shown().size(), 2U);
    // The same key again, or none for an entry without one: nothing to do.
    EXPECT_TRUE(PlanShortcutKey(*context, entry(0), 3).empty());
    EXPECT_TRUE(PlanShortcutKey(*context, entry(1), 0).empty());
    KeyChangePlan cleared = PlanShortcutKey(*context, entry(0), 0);
    cleared.apply(*context);
    EXPECT_EQ(key(1), AbsentMarker());
}

}  // namespace
}  // namespace vexlo
