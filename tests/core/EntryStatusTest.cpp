/*
 * Checks how a Start menu entry is numbered, described and counted after the fixture reads a
 * wincmd.ini put on an in-memory disk, and what the Directory menu mode reports for an entry. The
 * constructor lays out the disk, and each test calls read() with a mode before it inspects the
 * document's tree.
 */
#include "core/editor/EntryStatus.h"

#include <gtest/gtest.h>

#include "support/ReadDocument.h"

namespace vexlo {
namespace {

class EntryStatusTest : public testing::Test, public test::ReadDocumentFixture {
protected:
    EntryStatusTest() {
        platform.disk.addFolder("/tc");
        platform.disk.put("/tc/tool.exe", "MZ");
        // The [user] section nests Calc and -Empty inside -Tools, and the two -- lines close Empty
        // and Tools without becoming nodes. Only Tool's command names a file put on this disk, so
        // Calc and Gone are the broken links.
        platform.disk.put("/tc/wincmd.ini",
                          "[user]\r\nmenu1=-Tools\r\nmenu2=Calc\r\ncmd2=Z:\\nowhere\\calc.exe\r\n"
                          "menu3=-Empty\r\nmenu4=--\r\nmenu5=--\r\nmenu6=-\r\nmenu7=Tool\r\n"
                          "cmd7=Z:\\tc\\tool.exe\r\nmenu8=Gone\r\ncmd8=Z:\\nowhere\\gone.exe\r\n"
                          "[DirMenu]\r\nmenu1=Home\r\ncmd1=cd Z:\\tc\r\n");
    }
    // top(i) is the i-th node directly below the root.
    MenuNode& top(std::size_t index) { return *document.root().children[index]; }
};

TEST_F(EntryStatusTest, EntriesAreNumberedAsTheSectionWouldBeSaved) {
    read(ProgramMode::StartMenu);
    const MenuNode& tools = top(0);
    struct Case {
        const MenuNode* node;
        std::optional<std::size_t> number;
    };
    // Numbers follow the menuN keys: the -- lines use 4 and 5 without nodes, so the lone - after
    // them is 6, and the root has no number.
    const Case cases[] = {
        {&tools, 1},
        {tools.children[0].get(), 2},
        {tools.children[1].get(), 3},
        {&top(1), 6},
        {&top(2), 7},
        {&top(3), 8},
        {&document.root(), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SavedEntryNumber(document.root(), *c.node), c.number) << c.node->text;
    }
    // Tool is the third of the four top-level nodes and entry 7, which gives cm_usermenu7 and code
    // 707.
    EntryStatus status = StatusOfEntry(*context, top(2));
    EXPECT_EQ(status.position, 3U);
    EXPECT_EQ(status.siblings, 4U);
    EXPECT_EQ(status.commandName, "cm_usermenu7");
    EXPECT_EQ(status.code, 707);
    // With the code range ending at 706, entry 7's code 707 falls outside it, so no code is given.
    session->settings().setInteger(Setting::StartMenuCodeEnd, 706);
    EXPECT_FALSE(StatusOfEntry(*context, top(2)).code) << "beyond the code range";

    // All eight menuN keys count as used, the closing -- lines included.
    EXPECT_EQ(CountEntries(*context).used, 8);
    EXPECT_EQ(CountEntries(*context).limit, 199);
    EXPECT_EQ(CountBrokenLinks(document.root()), 2U);
    const MenuNode* first = NextBrokenLink(document.root(), nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "Calc");
    EXPECT_EQ(NextBrokenLink(document.root(), first)->text, "Gone");
    // Searching on from the last broken link wraps around to the first.
    EXPECT_EQ(NextBrokenLink(document.root(), &top(3)), first) << "from the top again";
    EXPECT_EQ(FileEncodingName(*session, session->currentFile), "windows-1252");
}

TEST_F(EntryStatusTest, OtherModesTellWhatTheyHave) {
    read(ProgramMode::DirectoryMenu);
    // In the Directory menu only the entry number is filled in; there is no command name and no
    // code.
    EntryStatus status = StatusOfEntry(*context, top(0));
    EXPECT_EQ(status.entryNumber, 1U);
    EXPECT_TRUE(status.commandName.empty());
    EXPECT_FALSE(status.code);
}

}  // namespace
}  // namespace vexlo
