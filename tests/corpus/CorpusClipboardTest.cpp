/*
 * Runs every published menu and command file in the corpus folder through the clipboard. For each
 * node that has entries, the copied text must parse back into entries that give the same text, and
 * pasting those entries must copy back to that same text. Each file gets a fresh fixture with an
 * empty wincmd.ini and the file placed where the mode reads it. The whole test is skipped when the
 * corpus folder is absent.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/editor/EntryClipboard.h"
#include "support/ReadDocument.h"
#include "support/TempFolder.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = VEXLO_CORPUS_DIR;

// Every entry of the published menus and command files, with everything below it, reads back
// from its clipboard text as the same entries, and so does its pasted copy.
void CheckEveryEntry(ProgramMode mode, const fs::path& folder, const char* target) {
    for (const auto& file : fs::directory_iterator(folder)) {
        test::ReadDocumentFixture fixture;
        fixture.platform.disk.addFolder("/tc");
        fixture.platform.disk.put("/tc/wincmd.ini", "");
        fixture.platform.disk.put(target, test::ReadBytes(file.path().string()));
        DocumentContext& context = fixture.read(mode);
        std::vector<MenuNode*> nodes;
        // Nodes are gathered first, so the walk is finished before any paste changes the document.
        fixture.document.forEachNode([&](MenuNode& node) {
            if (!CopyEntries(context, node).empty()) {
                nodes.push_back(&node);
            }
        });
        for (MenuNode* node : nodes) {
            const std::string text = EntriesText(mode, CopyEntries(context, *node));
            const auto entries = ParseEntriesText(*fixture.session, mode, text);
            ASSERT_TRUE(entries.has_value()) << file.path() << "\n" << text;
            EXPECT_EQ(EntriesText(mode, *entries), text) << file.path();
            PastePlan plan = PlanPaste(context, *node, *entries);
            if (plan.refused()) {
                continue;  // the item limit
            }
            plan.apply(context);
            // Mode 3 names the copy anew.
            std::vector<ClipEntry> copied = CopyEntries(context, *plan.first());
            if (mode == ProgramMode::ExtendedCommands) {
                copied.front().title = entries->front().title;
            }
            EXPECT_EQ(EntriesText(mode, copied), text) << file.path();
            // Each paste is undone, so the next node is copied from the document as it was read.
            plan.revert(context);
        }
    }
}

TEST(CorpusClipboardTest, EntriesOfPublishedFilesReadBackFromTheirText) {
    if (!fs::is_directory(kCorpus)) {
        GTEST_SKIP() << "no corpus at " << kCorpus;
    }
    CheckEveryEntry(ProgramMode::StartMenu, kCorpus / "wincmd", "/tc/wincmd.ini");
    CheckEveryEntry(ProgramMode::DirectoryMenu, kCorpus / "wincmd", "/tc/wincmd.ini");
    CheckEveryEntry(ProgramMode::ExtendedCommands, kCorpus / "usercmd", "/tc/Usercmd.ini");
}

}  // namespace
}  // namespace vexlo
