/*
 * Tests the row helpers over a CommandList. CategoryRecords lists the record numbers a category
 * covers, and FilteredRecords keeps the commands that hold every word of a filter, optionally only
 * the unused ones. FindNextRow steps through a row list looking for a search text. All three run
 * over one six-record list with two categories.
 */
#include "core/commands/CommandRows.h"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

using Rows = std::vector<std::size_t>;

// 1 [File] 2 cm_Copy 3 cm_CopyNames 4 [Misc] 5 cm_About 6 cm_ÄnderungÖffnen
CommandList SmallList() {
    CommandList list;
    list.addCommandFile(
        "[_____File_____]=0\r\ncm_Copy=3101;Copy files\r\ncm_CopyNames=2017;Copy names to "
        "clipboard\r\n[_____Misc_____]=0\r\ncm_About=690;About Total Commander\r\n"
        "cm_\xC3\x84nderung=701;\xC3\x96"
        "ffnen\r\n");
    list.buildCategories();
    return list;
}

// The second argument is the header's record number, or 0 for the whole list. A category runs from
// the record after its header up to the next header, excluding that header. An empty list yields
// no rows.
TEST(CommandRowsTest, CategoryListsItsRecordsUpToTheNextHeader) {
    const CommandList list = SmallList();
    EXPECT_EQ(CategoryRecords(list, 0), (Rows{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(CategoryRecords(list, 1), (Rows{2, 3}));
    EXPECT_EQ(CategoryRecords(list, 4), (Rows{5, 6})) << "the last category runs to the end";
    EXPECT_TRUE(CategoryRecords(CommandList(), 0).empty());
}

TEST(CommandRowsTest, FilterKeepsCommandsHoldingEveryWord) {
    CommandList list = SmallList();
    // Marked Used so that the unusedOnly cases drop cm_Copy.
    list.setStatus(2, CommandStatus::Used);
    const struct {
        const char* filter;
        bool unusedOnly;
        Rows rows;
    } cases[] = {
        {"", false, {2, 3, 5, 6}},  // every command, no headers
        {"copy", false, {2, 3}},
        {"COPY  clip", false, {3}},  // every word, in any order of the fields
        {"clip copy", false, {3}},
        {"310", false, {2}},       // the code
        {"cm_about", false, {5}},  // the name
        {"misc", false, {}},       // headers are never listed
        {"\xC3\xB6"
         "ffnen",
         false,
         {6}},  // case folding beyond ASCII
        {"copy", true, {3}},
        {"", true, {3, 5, 6}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FilteredRecords(list, c.filter, c.unusedOnly), c.rows)
            << c.filter << " unused only " << c.unusedOnly;
    }
}

// FindNextRow searches the rows after the given position, counting positions from 1. It returns
// the position of the next match, or 0 when none follows, so the call after a miss starts again
// from the top.
TEST(CommandRowsTest, FindNextWalksTheListedRowsAndStartsAgainAfterAMiss) {
    const CommandList list = SmallList();
    const Rows all = CategoryRecords(list, 0);
    std::size_t position = 0;
    std::vector<std::size_t> hits;
    for (int i = 0; i < 4; ++i) {
        position = FindNextRow(list, all, "COPY", position);
        hits.push_back(position);
    }
    EXPECT_EQ(hits, (Rows{2, 3, 0, 2})) << "positions are rows + 1; 0 after the last hit";

    // In a shorter list the positions are that list's rows.
    const Rows misc = CategoryRecords(list, 4);
    // In the Misc rows cm_About is first, so a hit on it is position 1. No copy command lies in
    // these rows, hence 0.
    EXPECT_EQ(FindNextRow(list, misc, "total", 0), 1u);
    EXPECT_EQ(FindNextRow(list, misc, "copy", 0), 0u);
    EXPECT_EQ(FindNextRow(list, all, "", 3), 4u) << "empty text matches the next row";
    EXPECT_TRUE(RecordContains(list.record(1), "file")) << "a header's line counts too";
}

}  // namespace
}  // namespace vexlo
