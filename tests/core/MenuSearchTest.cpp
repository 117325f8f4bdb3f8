/*
 * Tests searching a menu's titles and commands, the find-next loop, the search history and the
 * find options. The fixture reads a small start menu from wincmd.ini. Its find helper wraps
 * FindString: it returns the hit slot and checks that a miss reports the slot one past the last
 * used one. History and options live in a settings ini file with one section per mode and are
 * written through the session, so the tests count disk replaces and read that file back.
 */
#include "core/editor/MenuSearch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/editor/StructureEditing.h"
#include "core/editor/Workspace.h"
#include "core/ini/AbsentMarker.h"
#include "support/ReadDocument.h"

namespace vexlo {
namespace {

// The settings file where search history and options are written and read back.
constexpr const char* kSettingsHost = "/prog/vexlo tc editors.ini";

// Slot order: 1 My Note, 2 Notepad, 3 the submenu, 4 an item in it, 5 the submenu's end,
// 6 an entry without a command.
const char* const kMenu =
    "[user]\r\n"
    "menu1=My Note\r\ncmd1=notepad.exe\r\n"
    "menu2=Notepad\r\ncmd2=notepad.exe C:\\notes.txt\r\n"
    "menu3=-&Tools && more\r\n"
    "menu4=Save && &Exit\r\ncmd4=cm_Exit\r\n"
    "menu5=--\r\n"
    "menu6=Nothing to run\r\n";

class MenuSearchTest : public testing::Test, public test::ReadDocumentFixture {
protected:
    MenuSearchTest() {
        platform.disk.addFolder("/tc");
        platform.disk.addFolder("/prog");
        platform.disk.put("/tc/wincmd.ini", kMenu);
        read(ProgramMode::StartMenu);
    }
    // Besides returning the slot, this checks two things: a miss reports lastUsed() + 1, and a
    // hit's slot is the slot the document holds for that node.
    std::optional<std::size_t> find(const std::string& text, SearchColumn column, bool wholeWord,
                                    std::size_t start = 0) {
        const SearchHit hit = FindString(*context, text, start, column, wholeWord);
        if (hit.node == nullptr) {
            EXPECT_EQ(static_cast<long>(hit.slot), document.table().lastUsed() + 1);
            return std::nullopt;
        }
        EXPECT_EQ(document.slotOf(*hit.node), hit.slot);
        return hit.slot;
    }
    std::string settings() { return platform.disk.get(kSettingsHost).value_or(""); }
};

TEST_F(MenuSearchTest, FindsTitlesAndCommandsInSlotOrder) {
    constexpr auto kTitle = SearchColumn::Title;
    constexpr auto kCommand = SearchColumn::Command;
    struct Case {
        const char* text;
        SearchColumn column;
        bool wholeWord;
        std::size_t start;
        std::optional<std::size_t> slot;
    };
    // Title matches work on both the shown form (no leading "-", a single "&" dropped, "&&" shown
    // as "&") and the stored text. Hits come in slot order, starting at the start slot.
    const Case cases[] = {
        {"Note", kTitle, true, 0, 1},   // "My Note", not "Notepad"
        {"note", kTitle, false, 0, 1},  // ignoring case, any part
        {"note", kTitle, false, 2, 2},  // from the start slot on
        {"NOTEPAD", kTitle, true, 0, 2},
        {"Note", kTitle, true, 2, std::nullopt},
        {"Tools", kTitle, true, 0, 3},  // a submenu without its "-" and "&"
        {"-&Tools", kTitle, false, 0, 3},
        {"Tools & more", kTitle, false, 0, 3},
        {"Save & Exit", kTitle, false, 0, 4},  // "&&" shows as "&"
        {"Exit", kTitle, true, 0, 4},
        {"Save && &Exit", kTitle, false, 0, 4},
        {"--", kTitle, false, 0, std::nullopt},   // the end of a submenu is no entry
        {"510", kTitle, false, 0, std::nullopt},  // the root
        {"notes.txt", kCommand, false, 0, 2},     // any part of the command
        {"notepad.exe", kCommand, true, 1, 1},
        {"notepad.exe", kCommand, false, 2, 2},
        {"cm_exit", kCommand, true, 0, 4},
        {"Note", kCommand, true, 0, std::nullopt},
        {"Nothing", kCommand, false, 0, std::nullopt},
        {"xyz", kTitle, false, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(find(c.text, c.column, c.wholeWord, c.start), c.slot)
            << c.text << " from " << c.start;
    }
}

TEST_F(MenuSearchTest, TheAbsentMarkerIsNeverMatched) {
    const std::string& marker = AbsentMarker();
    ASSERT_EQ(document.table()[6].Cmd, marker);
    // No command of the menu holds a digit: only the marker could.
    for (const std::string& text : {marker, marker.substr(3, 6), marker.substr(9, 6)}) {
        EXPECT_EQ(find(text, SearchColumn::Command, false), std::nullopt) << text;
    }
}

TEST_F(MenuSearchTest, EntriesAddedLaterComeAfterThoseReadAndRemovedOnesNeverCome) {
    // A new first entry of the menu is found last: slots keep the order of creation.
    MenuNode& first = *document.root().firstChild();
    // The new command is placed before the first entry in the tree but takes a fresh slot after
    // those already read.
    AddPlan added = PlanAddCommand(*context, first, NodeRelation::Before);
    added.apply(*context);
    ASSERT_EQ(document.root().firstChild(), added.node);
    document.setField(added.slot, &MenuItemRecord::Title, "Another note");
    // children[2] is Notepad, because the added node now comes first.
    DeletePlan removed = PlanDelete(*context, *document.root().children[2]);  // Notepad
    removed.apply(*context);

    std::vector<std::size_t> hits;
    // Each later search starts one past the previous hit, so the loop stops at the first miss.
    for (std::optional<std::size_t> slot = find("note", SearchColumn::Title, false); slot;
         slot = find("note", SearchColumn::Title, false, *slot + 1)) {
        hits.push_back(*slot);
    }
    // Notepad (slot 2) is gone and the new entry comes last by its slot, even though it is first
    // in the tree.
    EXPECT_EQ(hits, (std::vector<std::size_t>{1, added.slot}));

    // Reverting the delete brings Notepad back in its old slot 2.
    removed.revert(*context);
    EXPECT_EQ(find("notepad", SearchColumn::Title, false), 2U) << "back after an undo";
    added.revert(*context);
    EXPECT_EQ(find("another", SearchColumn::Title, false), std::nullopt);
}

TEST_F(MenuSearchTest, FindNextGoesOnAndStartsAgainAfterTheMessage) {
    MenuSearch search;
    search.load(*session);
    // With no search text set, FindNextString only beeps.
    search.FindNextString(*context);
    EXPECT_EQ(platform.answers.beeps(), 1) << "no text";

    search.setText("note");
    std::vector<std::string> found;
    // Four calls: two hits, then a miss that shows the not-found message and returns null, then a
    // start from the top again.
    for (int i = 0; i < 4; ++i) {
        MenuNode* node = search.FindNextString(*context);
        found.push_back(node != nullptr ? node->text : "-");
    }
    EXPECT_EQ(found, (std::vector<std::string>{"My Note", "Notepad", "-", "My Note"}));
    ASSERT_EQ(platform.answers.shown().size(), 1U);
    // The message is the looked-up string followed by the search text in quotes.
    EXPECT_EQ(platform.answers.shown()[0].text, "[259] \"note\"");
    EXPECT_EQ(platform.answers.shown()[0].icon, PromptIcon::Information);

    // Any change of the values starts at the top again.
    search.setWholeWord(true);
    // Changing whole word restarts at the top, so the next result is the first match, not the one
    // after the last.
    EXPECT_EQ(search.FindNextString(*context)->text, "My Note");
    search.setColumn(SearchColumn::Command);
    search.setText("cm_Exit");
    EXPECT_EQ(search.FindNextString(*context)->text, "Save && &Exit");
}

// remember refuses an empty text and any text already present in another case, wherever it is in
// the list. An accepted text goes in front and the list is cut to kSearchHistorySize.
TEST_F(MenuSearchTest, HistoryKeepsTwentyTextsNewestFirstWithoutCaseDuplicates) {
    MenuSearch search;
    search.load(*session);
    for (int i = 1; i <= 21; ++i) {
        const int writes = platform.disk.replaces();
        EXPECT_TRUE(search.remember(*session, "text " + std::to_string(i)));
        // Each accepted text rewrites the stored history with one replace of the settings file.
        EXPECT_EQ(platform.disk.replaces(), writes + 1) << "one write for the whole history";
    }
    EXPECT_FALSE(search.remember(*session, "TEXT 21"));
    EXPECT_FALSE(search.remember(*session, "Text 5"));
    EXPECT_FALSE(search.remember(*session, ""));
    ASSERT_EQ(search.history().size(), kSearchHistorySize);
    EXPECT_EQ(search.history().front(), "text 21");
    EXPECT_EQ(search.history().back(), "text 2") << "the oldest was dropped";
    // historyIndexOf also ignores case and returns -1 for a text that is not kept.
    EXPECT_EQ(search.historyIndexOf("TEXT 20"), 1);
    EXPECT_EQ(search.historyIndexOf("text 1"), -1);

    // Read back as written, blanks at the ends included.
    search.clearHistory(*session);
    search.remember(*session, " Note ");
    search.remember(*session, "second");
    MenuSearch again;
    again.load(*session);
    EXPECT_EQ(again.history(), (std::vector<std::string>{"second", " Note "}));
    // Two texts are stored as Find1 and Find2 only, so no Find3 is written.
    EXPECT_EQ(settings().find("Find3"), std::string::npos) << settings();

    // Entries a hand left with gaps and duplicates are read once, in order.
    platform.disk.put(kSettingsHost,
                      "[StartMenuEditor]\r\nFind1=a\r\nFind3=b\r\nFind4=A\r\nFind20=c\r\n"
                      "Find21=d\r\n");
    again.load(*session);
    EXPECT_EQ(again.history(), (std::vector<std::string>{"a", "b", "c"}));

    const int writes = platform.disk.replaces();
    again.clearHistory(*session);
    EXPECT_EQ(platform.disk.replaces(), writes + 1);
    EXPECT_TRUE(again.history().empty());
    // clearHistory removes the keys it reads with one write and leaves Find21 in place.
    EXPECT_EQ(settings(), "[StartMenuEditor]\r\nFind21=d\r\n");
}

// Options are three comma-separated fields: a number that may be negative, the column (0 title, 1
// command) and whole word (0 or 1). Blanks around the fields are allowed. Any bad, missing or
// out-of-range field gives the default options.
TEST(FindOptionsTest, ReadAndWritten) {
    struct Case {
        const char* text;
        FindOptions options;
    };
    const Case cases[] = {
        {"0,0,0", {0, SearchColumn::Title, false}},
        {"3,1,1", {3, SearchColumn::Command, true}},
        {"-1,0,1", {-1, SearchColumn::Title, true}},
        {" 2 , 1 , 0 ", {2, SearchColumn::Command, false}},
        {"", {}},
        {"x,7,2", {}},
        {"-4", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseFindOptions(c.text), c.options) << c.text;
    }
    EXPECT_EQ(FormatFindOptions({-1, SearchColumn::Command, true}), "-1,1,1");
    // Default options are written as "0,0,0", the same text that parses back to them.
    EXPECT_EQ(FormatFindOptions({}), "0,0,0");
}

// Each mode has its history and options; a mode set-up reads them again, and the options of
// the mode left are kept when the find window was used in it.
TEST(MenuSearchModesTest, EachModeHasItsOwnHistoryAndOptions) {
    test::TestPlatform platform;
    platform.disk.addFolder("/prog");
    platform.disk.put(kSettingsHost,
                      "[StartMenuEditor]\r\nFind1=start\r\nFindOptions=0,1,1\r\n"
                      "[DirectoryMenuEditor]\r\nFind1=dir\r\n");
    Workspace workspace(platform);
    // Setting up StartMenu loads that mode's history and options, and the loaded column becomes
    // the current one.
    workspace.setUpMode(ProgramMode::StartMenu, true);
    MenuSearch& search = workspace.search();
    EXPECT_EQ(search.history(), std::vector<std::string>{"start"});
    EXPECT_EQ(search.loadedOptions(), (FindOptions{0, SearchColumn::Command, true}));
    EXPECT_EQ(search.column(), SearchColumn::Command);

    // With the window marked as used, leaving the mode stores its options with the column now
    // chosen (Title). Whole word is kept from the loaded options.
    search.windowLoaded = true;
    search.setText("new");
    search.remember(workspace.session(), "new");
    search.setColumn(SearchColumn::Title);
    workspace.setUpMode(ProgramMode::DirectoryMenu, true);
    EXPECT_EQ(search.history(), std::vector<std::string>{"dir"});
    EXPECT_EQ(search.loadedOptions(), FindOptions{});
    // A mode set-up clears the search text.
    EXPECT_TRUE(search.text().empty());
    search.remember(workspace.session(), "other");

    workspace.setUpMode(ProgramMode::StartMenu, true);
    EXPECT_EQ(search.history(), (std::vector<std::string>{"new", "start"}));
    EXPECT_EQ(search.loadedOptions(), (FindOptions{0, SearchColumn::Title, true}));
    workspace.setUpMode(ProgramMode::DirectoryMenu, true);
    EXPECT_EQ(search.history(), (std::vector<std::string>{"other", "dir"}));
    // The directory options stay default; only the history texts remembered there are kept.
    EXPECT_EQ(search.loadedOptions(), FindOptions{}) << "the window was not used here";
}

// Mode 3: the file nodes are no hits, the commands below them are.
TEST(MenuSearchExtendedTest, FileNodesAreNoHits) {
    test::ReadDocumentFixture fixture;
    fixture.platform.disk.addFolder("/tc");
    fixture.platform.disk.put("/tc/wincmd.ini", "");
    // In ExtendedCommands mode the menu comes from Usercmd.ini, whose section name becomes a
    // command node under a file node.
    fixture.platform.disk.put("/tc/Usercmd.ini", "[em_usercmd]\r\ncmd=cm_List\r\n");
    fixture.read(ProgramMode::ExtendedCommands);
    DocumentContext& context = *fixture.context;
    const SearchHit hit = FindString(context, "usercmd", 0, SearchColumn::Title, false);
    ASSERT_NE(hit.node, nullptr);
    EXPECT_EQ(hit.node->text, "em_usercmd");
    // The file node's text holds "usercmd.ini" but is skipped, so this search finds nothing.
    EXPECT_EQ(FindString(context, "usercmd.ini", 0, SearchColumn::Title, false).node, nullptr);
}

}  // namespace
}  // namespace vexlo
