// Extended commands that people published, edited one command at a time: a save changes that
// command's section and no other byte, and taking the edit back gives the file back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ini/IniFile.h"
#include "core/text/CodePage.h"
#include "core/text/Utf8.h"
#include "support/CommandFiles.h"
#include "support/TempFolder.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

// Comes from a build-time macro; the fixture skips every test when it is not a folder.
const fs::path kCorpus = VEXLO_CORPUS_DIR;

// Lists the regular files directly in the usercmd folder. The error_code overload turns a missing
// folder into an empty list rather than an exception, and the test's ASSERT_FALSE then fails.
std::vector<fs::path> UsercmdFiles() {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(kCorpus / "usercmd", error)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    // Sorted, because directory_iterator gives no fixed order, so runs and traces stay repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// A file cut at its section headers: the lines before the first, then each section's bytes.
struct Cut {
    std::string before;
    std::vector<std::string> sections;
    std::vector<std::string> names;

    // The bytes of every section are collected first, and "before" is whatever is left at the
    // front. This relies on the sections together being exactly the file's tail. For example, a
    // 100-byte file with sections of 30 and 50 bytes gives a 20-byte "before".
    explicit Cut(const std::string& bytes) {
        const IniFile file = IniFile::Parse(bytes, CodePage::Windows1252());
        names = file.sectionNames();
        std::size_t length = 0;
        for (std::size_t i = 0; i < names.size(); ++i) {
            sections.push_back(file.sectionBytes(i));
            length += sections.back().size();
        }
        before = bytes.substr(0, bytes.size() - length);
    }
    // Sections [first, last).
    std::string span(std::size_t first, std::size_t last) const {
        std::string text;
        for (std::size_t i = first; i < last; ++i) {
            text += sections[i];
        }
        return text;
    }
};

// The CommandFiles base supplies read(), save(), file(), platform, document and the node helpers
// that the edits and the test call unqualified.
class CorpusCommandsTest : public testing::Test, public test::CommandFiles {
protected:
    void SetUp() override {
        if (!fs::is_directory(kCorpus)) {
            GTEST_SKIP() << "no corpus at " << kCorpus;
        }
    }
};

// An edit of the command in the middle of Usercmd.ini; it returns what takes it back.
struct Edit {
    const char* what;
    // Performs the edit on the loaded document and returns a closure that undoes it. The closure
    // captures the CommandFiles by reference, so it must run before the fixture ends.
    std::function<std::function<void()>(test::CommandFiles&, std::size_t)> make;
    // What the file must be: the sections before the edited one and after it keep their bytes.
    std::function<void(const Cut& was, const std::string& now, std::size_t middle)> check;
    // Files with fewer sections skip the edit. With 3 sections, middle is 1, so moving it first
    // leaves index 2 untouched. With 2 sections, the deletion removes index 1.
    std::size_t fewestCommands;  // the last command is never moved
};

// Checks that the preamble plus sections [0, keptBefore) still begin the file and that sections
// [keptFrom, end) still end it. For a value edit at middle 2, sections 0-1 form the head and 3
// onward form the tail.
void ExpectAround(const Cut& was, const std::string& now, std::size_t keptBefore,
                  std::size_t keptFrom) {
    const std::string head = was.before + was.span(0, keptBefore);
    const std::string tail = was.span(keptFrom, was.sections.size());
    EXPECT_TRUE(now.starts_with(head)) << "the sections before the edited one changed";
    // The size test stops a head and tail that overlap in the new file from passing.
    EXPECT_TRUE(now.size() >= head.size() + tail.size() && now.ends_with(tail))
        << "the sections after the edited one changed";
}

TEST_F(CorpusCommandsTest, AnEditChangesOnlyItsSectionAndUndoGivesTheFileBack) {
    const std::vector<Edit> edits = {
        {"a value",
         [](test::CommandFiles& f, std::size_t middle) {
             // Keeps a reference to the command's Cmd field; std::exchange stores the old value
             // and writes the new one in one step.
             std::string& cmd = f.record(f.command(middle)).Cmd;
             const std::string was = std::exchange(cmd, "edited.exe");
             // The undo looks the command up again by index and holds the old text by value, not
             // the reference taken above.
             return [&f, middle, was] { f.record(f.command(middle)).Cmd = was; };
         },
         [](const Cut& was, const std::string& now, std::size_t middle) {
             ExpectAround(was, now, middle, middle + 1);
             EXPECT_EQ(Cut(now).names, was.names);
             // A file that starts with the UTF-16LE byte-order mark stores values as UTF-16 bytes,
             // so the search text is converted before searching the raw section.
             const std::string value =
                 now.starts_with("\xFF\xFE") ? Utf8ToUtf16Le("edited.exe") : "edited.exe";
             EXPECT_NE(Cut(now).sections[middle].find(value), std::string::npos);
         },
         1},
        {"a command added",
         [](test::CommandFiles& f, std::size_t middle) {
             f.record(f.insertCommand(f.usercmdNode(), middle, "em_added")).Cmd = "added.exe";
             // The node inserted at middle is taken out again; the returned owner is dropped.
             return [&f, middle] { f.document.takeNode(f.command(middle)); };
         },
         [](const Cut& was, const std::string& now, std::size_t middle) {
             // An insertion keeps sections [0, middle) in front and the old sections from middle
             // onward behind, hence the same bound twice.
             ExpectAround(was, now, middle, middle);
             std::vector<std::string> names = was.names;
             names.insert(names.begin() + static_cast<std::ptrdiff_t>(middle), "em_added");
             EXPECT_EQ(Cut(now).names, names);
         },
         1},
        {"a command deleted",
         [](test::CommandFiles& f, std::size_t middle) {
             // std::function needs a copyable callable, and a lambda holding a unique_ptr could
             // only be moved; the shared_ptr lets the undo own the taken node.
             auto taken = std::make_shared<std::unique_ptr<MenuNode>>(
                 f.document.takeNode(f.command(middle)));
             return [&f, middle, taken] {
                 f.document.putNode(f.usercmdNode(), middle, std::move(*taken));
             };
         },
         [](const Cut& was, const std::string& now, std::size_t middle) {
             // A deletion must leave exactly the original with the middle section's bytes cut out.
             EXPECT_EQ(
                 now, was.before + was.span(0, middle) + was.span(middle + 1, was.sections.size()));
         },
         2},
        {"a command moved first",
         [](test::CommandFiles& f, std::size_t middle) {
             // Takes the middle command and puts it at index 0, which shifts the commands before
             // it up by one.
             f.document.putNode(f.usercmdNode(), 0, f.document.takeNode(f.command(middle)));
             return [&f, middle] {
                 // Undo takes the node now at 0 and puts it back at middle, where the shifted
                 // commands make room for it again.
                 f.document.putNode(f.usercmdNode(), middle, f.document.takeNode(f.command(0)));
             };
         },
         [](const Cut& was, const std::string& now, std::size_t middle) {
             EXPECT_EQ(now, was.before + was.sections[middle] + was.span(0, middle) +
                                was.span(middle + 1, was.sections.size()))
                 << "only its bytes moved";
         },
         3},
    };
    const auto files = UsercmdFiles();
    ASSERT_FALSE(files.empty());
    for (const fs::path& source : files) {
        const std::string original = test::ReadBytes(source.string());
        const Cut was(original);
        for (const Edit& edit : edits) {
            SCOPED_TRACE(source.filename().string() + ": " + edit.what);
            // Files too short for this edit are skipped. The check runs after SCOPED_TRACE, so the
            // skip happens without a failure.
            if (was.sections.size() < edit.fewestCommands) {
                continue;
            }
            // Integer halving: 5 sections give 2, and 2 sections give 1.
            const std::size_t middle = was.sections.size() / 2;
            // Every edit starts from the untouched bytes, so edits never pile up.
            platform.disk.put(test::kUsercmd, original);
            read();
            // One child node per section is required so that middle names the same command in both
            // the document and the Cut.
            ASSERT_EQ(usercmdNode().children.size(), was.sections.size());
            const std::function<void()> undo = edit.make(*this, middle);
            ASSERT_EQ(save(), SaveResult::Saved);
            edit.check(was, file(test::kUsercmd), middle);
            // Undoing and saving again must give back the original bytes exactly.
            undo();
            ASSERT_EQ(save(), SaveResult::Saved);
            EXPECT_EQ(file(test::kUsercmd), original) << "undone";
        }
    }
}

}  // namespace
}  // namespace vexlo
