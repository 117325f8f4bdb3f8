/*
 * Runs the INI layer over every published file of the corpus. One test reads each file through
 * cProfile and cIniSection, then checks that an IniStore parse serializes back to the original
 * bytes and that adding and deleting a probe section leaves at most a line break more. The other
 * tests check that a redirected user menu resolves to its target file, that byte-order marks
 * select the encoding, and that IniFile::replaceKeys gives the same bytes as deleting menu keys
 * and setting them one at a time. The fixture shares one host platform, a Windows-1252 IniStore
 * over it and a cProfile over that store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "core/files/MenuSection.h"
#include "core/ini/AbsentMarker.h"
#include "core/ini/IniFile.h"
#include "core/ini/cIniSection.h"
#include "core/ini/cProfile.h"
#include "platform/Platform.h"
#include "support/TempFolder.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = VEXLO_CORPUS_DIR;

// Walks the corpus recursively and leaves out SOURCES.md; the result is sorted because iteration
// order is not fixed.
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

    // Converts a host path to the path form the profile's calls are given.
    std::string tcPath(const std::string& hostPath) { return platform->paths().toTcPath(hostPath); }

    // Declaration order matters: store is built from platform->files() and profile from store, so
    // platform must come first.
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
                // The value is read with two different defaults. They agree only if the key is
                // actually found, so every listed key must read back.
                EXPECT_EQ(
                    profile.ReadValue(section, profile.SectionKeysNameOnlyList(k), "", file),
                    profile.ReadValue(section, profile.SectionKeysNameOnlyList(k), "x", file));
            }
        }
        // A null result means the store could not read the copy.
        const IniFile* parsed = store.read(copy);
        ASSERT_NE(parsed, nullptr);
        // Parsing and serializing must reproduce the file byte for byte.
        EXPECT_EQ(parsed->serialize(), original);

        // Writes a key into a new VexloProbe section, then deletes the whole section again.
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
    // The "user" section of this wincmd.ini redirects its menus, so the file for menu1 resolves to
    // the neighbouring user.ini.
    EXPECT_EQ(profile.ResolveFile("user", "menu1", tcPath(wincmd)),
              tcPath(folder.file("user.ini")));
    std::size_t menuKeys = 0;
    for (const cIniKey& key : user.Keys()) {
        // rfind with position 0 only matches at the start, so this is a prefix test for "menu".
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
        // Only files with a byte-order mark are checked here: FF FE must give UTF-16LE and EF BB
        // BF must give UTF-8.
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

// Writing a menu section in one pass gives the bytes of deleting its menu keys and setting the
// new ones one by one, for every section of every published file that holds menu keys.
TEST_F(CorpusTest, MenuKeysReplacedInOnePassAsOneByOne) {
    int sections = 0;
    for (const fs::path& source : CorpusFiles()) {
        SCOPED_TRACE(source.string());
        const std::string bytes = test::ReadBytes(source.string());
        const IniFile original = IniFile::Parse(bytes, CodePage::Windows1252());
        for (const std::string& section : original.sectionNames()) {
            std::vector<std::pair<std::string, std::string>> entries;
            // Splits each entry at its first '=', so a value may itself hold '='.
            for (const std::string& line : original.sectionEntries(section)) {
                const std::size_t equals = line.find('=');
                if (equals != std::string::npos && IsMenuEntryKey(line.substr(0, equals))) {
                    entries.emplace_back(line.substr(0, equals), line.substr(equals + 1));
                }
            }
            if (entries.empty()) {
                continue;
            }
            ++sections;
            // Another order, one value changed, one key more.
            std::reverse(entries.begin(), entries.end());
            entries.front().second += " (changed)";
            entries.emplace_back("menu99999", "Added");

            // The reference result: delete every menu key, then set the changed entries one by one
            // in their new order.
            IniFile oneByOne = IniFile::Parse(bytes, CodePage::Windows1252());
            for (const std::string& key : oneByOne.keyNames(section)) {
                if (IsMenuEntryKey(key)) {
                    oneByOne.deleteKey(section, key);
                }
            }
            for (const auto& [key, value] : entries) {
                oneByOne.setValue(section, key, value, nullptr);
            }
            IniFile onePass = IniFile::Parse(bytes, CodePage::Windows1252());
            // The one-pass call gets the same predicate and entries. It must report a replacement,
            // because the section holds menu keys.
            const bool replaced = onePass.replaceKeys(
                section, [](std::string_view key) { return IsMenuEntryKey(key); }, entries,
                nullptr);
            ASSERT_TRUE(replaced) << section;
            EXPECT_EQ(onePass.serialize(), oneByOne.serialize()) << section;
        }
    }
    EXPECT_GT(sections, 5);
}

}  // namespace
}  // namespace vexlo
