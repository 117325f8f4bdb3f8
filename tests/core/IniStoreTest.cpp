/*
 * Tests IniStore against an in-memory file system that counts reads and replaces, and that can
 * change, fail, lock or hide files on cue. A read parses a file once while its content is
 * unchanged. IniSnapshot holds each file's view fixed until an edit. IniBatch keeps edits in
 * memory so that each file is parsed and replaced once, when the outermost batch commits. Before
 * each write the store reads the disk again and merges changes made by another program, but it
 * gives up when that program touched a section being edited. Failures show in the return value, in
 * lastFailed and in lastError.
 */
#include <gtest/gtest.h>

#include "core/ini/IniStore.h"
#include "platform/Platform.h"
#include "support/MemoryFileSystem.h"

namespace vexlo {
namespace {

using test::MemoryFileSystem;

// Builds a SetValue edit with the fields in the order kind, section, key, value, the same order
// the brace-built DeleteKey and DeleteSection edits below use.
IniEdit Set(std::string section, std::string key, std::string value) {
    return {IniEditKind::SetValue, std::move(section), std::move(key), std::move(value)};
}

// Each test gets a fresh disk and a store over it, so the read and replace counters start at zero.
// Files are decoded as Windows-1252 unless one is given its own code page.
class IniStoreTest : public testing::Test {
protected:
    MemoryFileSystem disk;
    // The store is built from disk, so disk must be declared first: members are constructed in
    // declaration order.
    IniStore store{disk, CodePage::Windows1252()};
};

// A change made without the store is still noticed. A removed file reads as nullptr, not as an
// empty document.
TEST_F(IniStoreTest, ParsesOnceWhileTheFileIsUnchanged) {
    disk.put("/a.ini", "[s]\nk=1\n");
    EXPECT_EQ(store.read("/a.ini")->value("s", "k"), "1");
    EXPECT_EQ(store.read("/a.ini")->value("s", "k"), "1");
    // Two reads of an unchanged file cost one disk read, so the second is served from the parsed
    // copy.
    EXPECT_EQ(disk.reads(), 1);
    disk.changeBehindTheScenes("/a.ini", "[s]\nk=2\n");
    EXPECT_EQ(store.read("/a.ini")->value("s", "k"), "2");
    disk.remove("/a.ini");
    EXPECT_EQ(store.read("/a.ini"), nullptr);
}

TEST_F(IniStoreTest, ASnapshotLooksAtEachFileOnceUntilAnEdit) {
    disk.put("/a.ini", "[s]\nk=1\n");
    {
        IniSnapshot outer(store);
        EXPECT_EQ(store.read("/a.ini")->value("s", "k"), "1");
        disk.changeBehindTheScenes("/a.ini", "[s]\nk=2\n");
        {
            IniSnapshot inner(store);
            // The inner snapshot does not look at the disk again, because the file was already
            // looked at under the outer one.
            EXPECT_EQ(store.read("/a.ini")->value("s", "k"), "1") << "looked at once";
        }
        EXPECT_EQ(store.read("/a.ini")->value("s", "k"), "1");
        // An edit reads the file as it is on disk, and the next read looks again.
        EXPECT_TRUE(store.apply("/a.ini", Set("s", "j", "3")));
        // The edit merged into the k=2 content now on disk, not into the k=1 the snapshot showed.
        EXPECT_EQ(disk.get("/a.ini"), "[s]\nk=2\nj=3\n");
        disk.changeBehindTheScenes("/a.ini", "[s]\nk=4\n");
        EXPECT_EQ(store.read("/a.ini")->value("s", "k"), "4");
        disk.changeBehindTheScenes("/a.ini", "[s]\nk=5\n");
        // After the one look that follows an edit, the snapshot holds the file fixed again, so k=5
        // stays unseen.
        EXPECT_EQ(store.read("/a.ini")->value("s", "k"), "4");
    }
    EXPECT_EQ(store.read("/a.ini")->value("s", "k"), "5") << "closed: every read looks";
    IniSnapshot next(store);
    disk.changeBehindTheScenes("/a.ini", "[s]\nk=6\n");
    // A new snapshot does not inherit the earlier view; its first read looks at the disk.
    EXPECT_EQ(store.read("/a.ini")->value("s", "k"), "6") << "a new snapshot looks anew";
}

// Without a batch each apply is its own read, merge and replace, so two edits cost two replaces.
TEST_F(IniStoreTest, WritesAtOnceOutsideABatch) {
    disk.put("/a.ini", "[s]\nk=1\n");
    EXPECT_TRUE(store.apply("/a.ini", Set("s", "k", "2")));
    EXPECT_TRUE(store.apply("/a.ini", Set("s", "j", "3")));
    EXPECT_EQ(disk.get("/a.ini"), "[s]\nk=2\nj=3\n");
    EXPECT_EQ(disk.replaces(), 2);
}

// An edit that changes nothing still returns true but writes nothing and creates no file. This
// covers setting the same value, deleting an absent key, and deleting from a missing file.
TEST_F(IniStoreTest, NothingToWriteWritesNothing) {
    disk.put("/a.ini", "[s]\nk=1\n");
    EXPECT_TRUE(store.apply("/a.ini", Set("s", "k", "1")));
    EXPECT_TRUE(store.apply("/a.ini", {IniEditKind::DeleteKey, "s", "x", ""}));
    EXPECT_TRUE(store.apply("/missing.ini", {IniEditKind::DeleteKey, "s", "x", ""}));
    EXPECT_TRUE(store.apply("/missing.ini", {IniEditKind::DeleteSection, "s", "", ""}));
    EXPECT_EQ(disk.replaces(), 0);
    EXPECT_FALSE(disk.get("/missing.ini").has_value());
}

// Together the two files take 1,001 edits, yet the disk counts a single read, so /a.ini is parsed
// once, and commit replaces each file once. DeleteSection followed by new keys in [s] works on the
// in-memory copy.
TEST_F(IniStoreTest, BatchCostsOneParseAndOneWritePerFile) {
    disk.put("/a.ini", "[s]\nk=1\n");
    {
        IniBatch batch(store);
        store.apply("/a.ini", {IniEditKind::DeleteSection, "s", "", ""});
        for (int i = 0; i < 500; ++i) {
            store.apply("/a.ini", Set("s", "k" + std::to_string(i), "v"));
            store.apply("/b.ini", Set("t", "k" + std::to_string(i), "v"));
        }
        EXPECT_EQ(store.read("/a.ini")->value("s", "k499"), "v") << "reads see the batch";
        EXPECT_EQ(disk.get("/a.ini"), "[s]\nk=1\n") << "nothing written before the end";
        // Commit writes both files; /b.ini is created from nothing.
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_EQ(disk.reads(), 1);
    EXPECT_EQ(disk.replaces(), 2);
    EXPECT_EQ(store.read("/b.ini")->keyNames("t").size(), 500U);
}

// Ending the inner batch writes nothing; only the outermost commit does. A file created from
// nothing gets CRLF line ends, while edits to an existing LF file keep its LF ends.
TEST_F(IniStoreTest, NestedBatchesWriteAtTheOutermostEnd) {
    IniBatch outer(store);
    {
        IniBatch inner(store);
        store.apply("/a.ini", Set("s", "k", "1"));
    }
    EXPECT_FALSE(disk.get("/a.ini").has_value());
    EXPECT_TRUE(outer.commit());
    EXPECT_EQ(disk.get("/a.ini"), "[s]\r\nk=1\r\n");
}

// The store's parsed copy is older than the disk. apply reads the file again before writing, so
// the [tc] section added behind its back survives.
TEST_F(IniStoreTest, ChangeBehindTheStoreIsReadBeforeAWrite) {
    disk.put("/a.ini", "[s]\nk=1\n");
    ASSERT_NE(store.read("/a.ini"), nullptr);
    disk.changeBehindTheScenes("/a.ini", "[s]\nk=1\n[tc]\nwritten=by another program\n");
    EXPECT_TRUE(store.apply("/a.ini", Set("s", "k", "2")));
    EXPECT_EQ(disk.get("/a.ini"), "[s]\nk=2\n[tc]\nwritten=by another program\n");
}

// Commit reads the file as it now is and replays the batch's edits on it. DeleteSection removes
// the freshly read [s] k=1, the set adds new=x, and [tc] keeps its place ahead of [s].
TEST_F(IniStoreTest, ChangeDuringABatchIsKeptAndTheBatchReplayed) {
    disk.put("/a.ini", "[s]\nk=1\n");
    IniBatch batch(store);
    store.apply("/a.ini", {IniEditKind::DeleteSection, "s", "", ""});
    store.apply("/a.ini", Set("s", "new", "x"));
    disk.changeBehindTheScenes("/a.ini", "[tc]\nlast=dir\n[s]\nk=1\n");
    EXPECT_TRUE(batch.commit());
    EXPECT_EQ(disk.get("/a.ini"), "[tc]\nlast=dir\n[s]\nnew=x\n");
}

// Another program writes while the store replaces the file: before the last look (the replace
// sees it) or just before the rename (the write goes into the old file).
struct IntrusionCase {
    const char* what;
    // The moment during the store's replace at which the fake disk writes the other program's
    // content.
    MemoryFileSystem::Window window;
    // Whether the edit goes through an IniBatch commit or a direct apply.
    bool inBatch;
};

// Each window is tried both directly and through a batch, so both write paths are checked alike.
const IntrusionCase kIntrusions[] = {
    {"before the rename", MemoryFileSystem::Window::BeforeRename, false},
    {"after the rename", MemoryFileSystem::Window::AfterRename, false},
    {"before the rename, in a batch", MemoryFileSystem::Window::BeforeRename, true},
    {"after the rename, in a batch", MemoryFileSystem::Window::AfterRename, true},
};

// The other program only adds [tc], so the store merges it. The count of two replaces shows the
// write is made a second time over the merged content, and the cache then shows the [tc] value.
TEST(IniStoreIntrusion, AnotherProgramsWriteDuringTheReplaceIsTakenIn) {
    for (const IntrusionCase& c : kIntrusions) {
        SCOPED_TRACE(c.what);
        // A fresh disk and store for each case, so the pending change and the replace count do not
        // carry over.
        MemoryFileSystem disk;
        IniStore store(disk, CodePage::Windows1252());
        disk.put("/a.ini", "[s]\nk=1\n");
        ASSERT_NE(store.read("/a.ini"), nullptr);
        disk.changeDuringNextReplace("/a.ini", "[s]\nk=1\n[tc]\nadded=1\n", c.window);
        bool written = false;
        if (c.inBatch) {
            IniBatch batch(store);
            store.apply("/a.ini", Set("s", "k", "2"));
            written = batch.commit();
        } else {
            written = store.apply("/a.ini", Set("s", "k", "2"));
        }
        // lastError is streamed only to explain a failure.
        EXPECT_TRUE(written) << store.lastError();
        EXPECT_EQ(disk.get("/a.ini"), "[s]\nk=2\n[tc]\nadded=1\n");
        EXPECT_EQ(disk.replaces(), 2);
        EXPECT_EQ(store.read("/a.ini")->value("tc", "added"), "1");
    }
}

// Here the other program's change lands in [s], the section this edit sets. The save is abandoned,
// their bytes stay on disk, the error names both file and section, and the next read shows their
// key.
TEST(IniStoreIntrusion, AWriteToTheSameSectionStopsTheSaveAndIsKept) {
    for (const IntrusionCase& c : kIntrusions) {
        SCOPED_TRACE(c.what);
        MemoryFileSystem disk;
        IniStore store(disk, CodePage::Windows1252());
        disk.put("/a.ini", "[s]\nk=1\n");
        ASSERT_NE(store.read("/a.ini"), nullptr);
        const std::string theirs = "[s]\nk=1\nj=theirs\n";
        disk.changeDuringNextReplace("/a.ini", theirs, c.window);
        std::string error;
        if (c.inBatch) {
            IniBatch batch(store);
            store.apply("/a.ini", Set("s", "k", "2"));
            EXPECT_FALSE(batch.commit(&error));
        } else {
            EXPECT_FALSE(store.apply("/a.ini", Set("s", "k", "2")));
            error = store.lastError();
        }
        EXPECT_NE(error.find("/a.ini: another program changed the section [s]"), std::string::npos)
            << error;
        EXPECT_EQ(disk.get("/a.ini"), theirs);
        EXPECT_EQ(store.read("/a.ini")->value("s", "j"), "theirs");
    }
}

// Deleting k and j and then setting them back to their old values gives the bytes as read, so
// commit makes no replace.
TEST_F(IniStoreTest, AWriteThatGivesTheSameBytesIsNotMade) {
    const std::string before = "[s]\nk=1\nj=2\n[t]\nx=y\n";
    disk.put("/a.ini", before);
    IniBatch batch(store);
    store.apply("/a.ini", {IniEditKind::DeleteKey, "s", "k", {}});
    store.apply("/a.ini", {IniEditKind::DeleteKey, "s", "j", {}});
    store.apply("/a.ini", Set("s", "k", "1"));
    store.apply("/a.ini", Set("s", "j", "2"));
    EXPECT_TRUE(batch.commit());
    EXPECT_EQ(disk.replaces(), 0);
    EXPECT_EQ(disk.get("/a.ini"), before);

    // Going back to the bytes as read, after a write, is a write.
    EXPECT_TRUE(store.apply("/a.ini", Set("t", "x", "z")));
    EXPECT_TRUE(store.apply("/a.ini", Set("t", "x", "y")));
    EXPECT_EQ(disk.replaces(), 2);
    EXPECT_EQ(disk.get("/a.ini"), before);
}

// failReplaces(1) makes one replace fail. The original file and the cache stay as they were on
// disk, the error text comes from the disk's failure, and the next successful apply clears
// lastFailed.
TEST_F(IniStoreTest, FailedWriteKeepsTheOriginalAndIsReported) {
    disk.put("/a.ini", "[s]\nk=1\n");
    disk.failReplaces(1);
    EXPECT_FALSE(store.apply("/a.ini", Set("s", "k", "2")));
    EXPECT_TRUE(store.lastFailed());
    EXPECT_NE(store.lastError().find("No space left"), std::string::npos);
    EXPECT_EQ(disk.get("/a.ini"), "[s]\nk=1\n");
    EXPECT_EQ(store.read("/a.ini")->value("s", "k"), "1") << "the store shows what is on disk";
    EXPECT_TRUE(store.apply("/a.ini", Set("s", "k", "3")));
    EXPECT_FALSE(store.lastFailed());
}

// A commit goes on past a failing file. /a.ini is written, the read-only file is left unchanged, a
// file in a missing folder is not created, and the error names the read-only file.
TEST_F(IniStoreTest, FailedBatchIsReported) {
    disk.put("/a.ini", "[s]\nk=1\n");
    disk.setReadOnly("/ro.ini");
    disk.put("/ro.ini", "[s]\n");
    IniBatch batch(store);
    store.apply("/a.ini", Set("s", "k", "2"));
    store.apply("/ro.ini", Set("s", "k", "2"));
    store.apply("/missing/x.ini", Set("s", "k", "2"));
    std::string error;
    EXPECT_FALSE(batch.commit(&error));
    EXPECT_NE(error.find("ro.ini"), std::string::npos) << error;
    EXPECT_EQ(disk.get("/a.ini"), "[s]\nk=2\n") << "other files are still written";
    EXPECT_EQ(disk.get("/ro.ini"), "[s]\n");
    EXPECT_FALSE(disk.get("/missing/x.ini").has_value());
}

// A value holding a newline is refused at once and marks its whole file. Commit then writes none
// of that file's edits, including the earlier DeleteKey, and drops them from the cache, while
// /b.ini is still written.
TEST_F(IniStoreTest, ARefusedEditKeepsTheWholeBatchFromItsFile) {
    disk.put("/a.ini", "[s]\nk1=a\nk2=b\n");
    disk.put("/b.ini", "[s]\n");
    IniBatch batch(store);
    store.apply("/a.ini", {IniEditKind::DeleteKey, "s", "k1", {}});
    store.apply("/b.ini", Set("s", "k", "1"));
    EXPECT_FALSE(store.apply("/a.ini", Set("s", "k1", std::string("x\ny"))));
    std::string error;
    EXPECT_FALSE(batch.commit(&error));
    EXPECT_NE(error.find("/a.ini: nothing was written"), std::string::npos) << error;
    EXPECT_EQ(disk.get("/a.ini"), "[s]\nk1=a\nk2=b\n");
    EXPECT_EQ(store.read("/a.ini")->value("s", "k1"), "a") << "the unwritten edits are forgotten";
    EXPECT_EQ(disk.get("/b.ini"), "[s]\nk=1\n") << "other files are still written";
}

// For a file that exists but cannot be read, read gives nullptr and apply refuses rather than
// writing a new file over it.
TEST_F(IniStoreTest, UnreadableFileIsNeverOverwritten) {
    disk.put("/a.ini", "[s]\nk=1\n");
    disk.setUnreadable("/a.ini");
    EXPECT_EQ(store.read("/a.ini"), nullptr);
    EXPECT_FALSE(store.apply("/a.ini", Set("s", "k", "2")));
    EXPECT_EQ(disk.get("/a.ini"), "[s]\nk=1\n");
    EXPECT_EQ(disk.replaces(), 0);
}

// The same raw bytes decode to a different UTF-8 value depending on the code page set for the
// file, and a second file keeps the store's default.
TEST_F(IniStoreTest, AFileCanHaveItsOwnCodePage) {
    const auto platform = CreateHostPlatform();
    disk.put("/ru.lng", "[UserLanguage]\n101=\xD4\xE0\xE9\xEB\n");
    disk.put("/other.ini", "[a]\nk=\xD4\n");
    EXPECT_EQ(store.read("/ru.lng")->value("UserLanguage", "101"),
              "\xC3\x94\xC3\xA0\xC3\xA9\xC3\xAB");
    // The code page is opened by name from the host platform's list of code pages.
    store.setFileCodePage("/ru.lng", CodePage::Open(platform->codePages(), "windows-1251"));
    EXPECT_EQ(store.read("/ru.lng")->value("UserLanguage", "101"),
              "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB");
    EXPECT_EQ(store.read("/other.ini")->value("a", "k"), "\xC3\x94");
}

// A key holding '=' is refused: apply returns false, sets lastFailed and creates no file.
TEST_F(IniStoreTest, RefusedEditIsReported) {
    EXPECT_FALSE(store.apply("/a.ini", Set("s", "k=x", "1")));
    EXPECT_TRUE(store.lastFailed());
    EXPECT_FALSE(disk.get("/a.ini").has_value());
}

}  // namespace
}  // namespace vexlo
