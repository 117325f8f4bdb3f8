#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/ini/AbsentMarker.h"
#include "core/ini/cIniSection.h"
#include "core/ini/cProfile.h"
#include "platform/Platform.h"
#include "support/TempFolder.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = VEXLO_CORPUS_DIR;

std::vector<fs::path> CorpusFiles() {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(kCorpus, error)) {
        if (entry.is_regular_file() && entry.path().filename() != "SOURCES.md") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

class CorpusTest : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::is_directory(kCorpus)) {
            GTEST_SKIP() << "no corpus at " << kCorpus;
        }
    }

    std::string tcPath(const std::string& hostPath) { return platform->paths().toTcPath(hostPath); }

    std::unique_ptr<Platform> platform = CreateHostPlatform();
    IniStore store{platform->files(), CodePage::Windows1252()};
    cProfile profile{store, platform->paths(), nullptr, ""};
};

// Every published file reads, and a write changes nothing but the written line.
TEST_F(CorpusTest, EveryFileSurvivesAWriteUntouched) {
    const auto files = CorpusFiles();
    ASSERT_FALSE(files.empty());
    test::TempFolder folder;
    for (const fs::path& source : files) {
        SCOPED_TRACE(source.string());
        const std::string original = test::ReadBytes(source.string());
        const std::string copy = folder.write(source.filename().string(), original);
        const std::string file = tcPath(copy);

        profile.ReadFileSectionsName(file);
        for (long s = 0; s <= profile.FileSectionsNameCount(); ++s) {
            const std::string& section = profile.FileSectionsNameList(s);
            cIniSection lines(profile);
            lines.Read(section, file);
            profile.ReadSectionKeysNameOnly(section, file);
            for (long k = 0; k <= profile.SectionKeysNameOnlyCount(); ++k) {
                EXPECT_EQ(
                    profile.ReadValue(section, profile.SectionKeysNameOnlyList(k), "", file),
                    profile.ReadValue(section, profile.SectionKeysNameOnlyList(k), "x", file));
            }
        }
        const IniFile* parsed = store.read(copy);
        ASSERT_NE(parsed, nullptr);
        EXPECT_EQ(parsed->serialize(), original);

        ASSERT_TRUE(store.apply(copy, {IniEditKind::SetValue, "VexloProbe", "probe", "1"}))
            << store.lastError();
        ASSERT_TRUE(store.apply(copy, {IniEditKind::DeleteSection, "VexloProbe", "", ""}));
        std::string after = test::ReadBytes(copy);
        // Adding a section may have given the last line a line break; nothing else differs.
        EXPECT_TRUE(after == original ||
                    (after.starts_with(original) && after.size() - original.size() <= 4))
            << "file changed after write and delete";
    }
}

TEST_F(CorpusTest, RedirectedMenusReadFromTheirTarget) {
    test::TempFolder folder;
    const std::string wincmd = folder.write(
        "wincmd.ini", test::ReadBytes((kCorpus / "wincmd/bvcft6-wincmd.ini").string()));
    folder.write("user.ini", test::ReadBytes((kCorpus / "wincmd/bvcft6-user.ini").string()));
    cIniSection user(profile);
    user.Read("user", tcPath(wincmd));
    EXPECT_EQ(profile.ResolveFile("user", "menu1", tcPath(wincmd)),
              tcPath(folder.file("user.ini")));
    std::size_t menuKeys = 0;
    for (const cIniKey& key : user.Keys()) {
        menuKeys += key.Name.rfind("menu", 0) == 0 ? 1U : 0U;
    }
    EXPECT_EQ(menuKeys, 117U);
    cIniSection dirMenu(profile);
    dirMenu.Read("DirMenu", tcPath(wincmd));
    EXPECT_GT(dirMenu.Keys().size(), 85U);
    EXPECT_NE(dirMenu.GetKeyValue("menu1"), AbsentMarker());
}

TEST_F(CorpusTest, EncodingsAreRecognised) {
    for (const fs::path& path : CorpusFiles()) {
        const std::string bytes = test::ReadBytes(path.string());
        const IniEncoding encoding = IniFile::Parse(bytes, CodePage::Windows1252()).encoding();
        if (bytes.starts_with("\xFF\xFE")) {
            EXPECT_EQ(encoding, IniEncoding::Utf16LeBom) << path;
        } else if (bytes.starts_with("\xEF\xBB\xBF")) {
            EXPECT_EQ(encoding, IniEncoding::Utf8Bom) << path;
        }
    }
    const std::string vilbur = test::ReadBytes((kCorpus / "wincmd/vilbur-wincmd.ini").string());
    EXPECT_EQ(IniFile::Parse(vilbur, CodePage::Windows1252()).encoding(), IniEncoding::Ansi)
        << "the SetEncoding marker is not UTF-8";
}

}  // namespace
}  // namespace vexlo
