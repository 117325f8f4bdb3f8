/*
 * Tests the text layer: the built-in numbered string table, escape resolution, placeholder
 * filling, per-language overrides read from a language file, the code page chosen for an eight-bit
 * language file, and the choice of help file by language and folder. Built-in lookups go through
 * cDefaultStrings. LanguageTexts reads the configured file through a profile and falls back to the
 * built-in table for any number the file does not supply. SetActiveLanguageTexts routes the free
 * GetString through one LanguageTexts until it is reset to null. Each LanguageTextsTest case gets
 * its own in-memory disk, so a file can be put, changed or removed between lookups.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/i18n/HelpFile.h"
#include "core/i18n/LanguageTexts.h"
#include "core/i18n/Placeholders.h"
#include "core/i18n/cDefaultStrings.h"
#include "core/ini/cProfile.h"
#include "platform/Platform.h"
#include "support/MemoryFileSystem.h"

namespace vexlo {
namespace {

using test::MemoryFileSystem;
using test::ZDrivePathMap;

// The host platform is built on the first call and kept in a function-local static, so every test
// shares one set of code pages, and the returned reference stays valid until the program ends.
CodePages& HostCodePages() {
    static const auto platform = CreateHostPlatform();
    return platform->codePages();
}

// The entries below kFirstAddedNumber must number exactly kOriginalCount and begin at 101. Every
// number must be positive, at most kLastAddedNumber and strictly larger than the one before it.
// Every text must be non-empty and must be found again by its number.
TEST(cDefaultStrings, TableHasTheOriginalEntriesInAscendingOrder) {
    const auto entries = cDefaultStrings::Entries();
    const auto original = std::count_if(entries.begin(), entries.end(), [](const auto& entry) {
        return entry.number < cDefaultStrings::kFirstAddedNumber;
    });
    EXPECT_EQ(static_cast<std::size_t>(original), cDefaultStrings::kOriginalCount);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().number, 101);
    // The numbers ascend, so the entries below kFirstAddedNumber fill the first kOriginalCount
    // positions, and index kOriginalCount - 1 is the last of them.
    EXPECT_EQ(entries[cDefaultStrings::kOriginalCount - 1].number, 3643);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const DefaultString& entry = entries[i];
        EXPECT_GT(entry.number, 0);
        EXPECT_LE(entry.number, cDefaultStrings::kLastAddedNumber);
        EXPECT_FALSE(entry.text.empty()) << entry.number;
        if (i > 0) {
            EXPECT_LT(entries[i - 1].number, entry.number) << "order at " << entry.number;
        }
        // This round trip also fails if two entries share a number, because the lookup can return
        // only one of them.
        EXPECT_EQ(cDefaultStrings::GetDefaultString(entry.number), entry.text);
    }
}

// Texts are kept byte for byte, double blanks included. The backslash-n pairs in 3323 stay
// literal, because GetDefaultString does not resolve escapes. Numbers missing from the table give
// an empty string; the cases cover zero, a negative number, a gap such as 102 and a number past
// the end.
TEST(cDefaultStrings, TextsAsPrinted) {
    const std::pair<int, std::string> cases[] = {
        {101, "&File"},
        {116, "Save and Restart Total &Commander"},
        {312, "This file contains no icons, Please specify different file."},
        {323, "&Export command only  (Recommended)"},
        {325, "&Update Wincmd.ini [Shortcuts], [ShortcutsWin] and [Alias] sections"},
        {1253, "] to..."},
        {3013, "You cannot move a Menu to its own subMenu !!!"},
        {3054, "The Start Menu cannot contain more than 199 items."},
        {3171, "Start Menu Item %i"},
        {3178, "Vexlo_TC_Extended_Commands_Editor"},
        {3323,
         "Duplicate mnemonic found: '%s'\\nIt is already used in: '%s'\\n\\nThe following "
         "mnemonics are available for use: %s"},
        {3601, "?  as the first parameter: invokes dialog to enter parameters"},
        {3608, "%%  inserts the percent-sign"},
        {3643, "%WF  like %F, but with an UTF-16 Unicode list file"},
        // Not in the table.
        {0, ""},
        {-101, ""},
        {102, ""},
        {9999, ""},
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(cDefaultStrings::GetDefaultString(number), text) << number;
    }
}

// Double blanks are allowed only in 323 and in 3601 to 3643, and triple blanks nowhere. Any change
// to the table that adds or collapses blanks shows up here.
TEST(cDefaultStrings, DoubleBlanksOnlyWhereTheTableHasThem) {
    for (const DefaultString& entry : cDefaultStrings::Entries()) {
        const bool expected = entry.number == 323 || (entry.number >= 3601 && entry.number <= 3643);
        EXPECT_EQ(entry.text.find("  ") != std::string_view::npos, expected) << entry.number;
        EXPECT_EQ(entry.text.find("   "), std::string_view::npos) << entry.number;
    }
}

TEST(GetString, ResolvesEscapes) {
    // Only \n and \N (which become CR LF) and \t and \T (which become a tab) are replaced. Any
    // other backslash is kept, and the character after it is examined afresh. So "\\n" gives a
    // backslash followed by CR LF, and a backslash before a blank or at the end stays as it is.
    const std::pair<std::string, std::string> cases[] = {
        {"a\\nb", "a\r\nb"}, {"a\\Nb\\n", "a\r\nb\r\n"},   {"\\t\\T", "\t\t"},
        {"\\\\n", "\\\r\n"}, {"\\x \\ n\\", "\\x \\ n\\"}, {"\\n\\t", "\r\n\t"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ResolveEscapes(text), expected) << text;
    }
}

// With no active texts, GetString serves the built-in table with escapes resolved, unlike
// GetDefaultString. Each nested InsertText call fills the leftmost remaining %s: first "&a", then
// "&Apple", then "b, c".
TEST(GetString, BuiltInMessageFilledInOrder) {
    ASSERT_EQ(ActiveLanguageTexts(), nullptr);
    const std::string text = GetString(3323);
    EXPECT_EQ(text,
              "Duplicate mnemonic found: '%s'\r\nIt is already used in: '%s'\r\n\r\nThe following "
              "mnemonics are available for use: %s");
    EXPECT_EQ(InsertText(InsertText(InsertText(text, "&a"), "&Apple"), "b, c"),
              "Duplicate mnemonic found: '&a'\r\nIt is already used in: '&Apple'\r\n\r\nThe "
              "following mnemonics are available for use: b, c");
    EXPECT_EQ(GetString(3054), "The Start Menu cannot contain more than 199 items.");
    EXPECT_EQ(GetString(9999), "");
}

// FillText makes one left-to-right pass and gives each %s or %S the next value. Inserted text is
// not scanned again, so the "%s" inside "Z:\\100%s\\a.ini" survives. A marker with no value left
// stays as it is. %i and %% are not touched, and a lone % at the end is kept.
TEST(Placeholders, FillTextFillsEveryMarkerInOnePass) {
    struct Case {
        const char* text;
        std::initializer_list<std::string_view> values;
        const char* filled;
    };
    const Case cases[] = {
        {"Cannot save %s:\n%s",
         {"Z:\\100%s\\a.ini", "read-only"},
         "Cannot save Z:\\100%s\\a.ini:\nread-only"},
        {"%S and %s", {"a"}, "a and %s"},
        {"%i %s %%", {"x", "y"}, "%i x %%"},
        {"no marker", {"x"}, "no marker"},
        {"ends in %", {"x"}, "ends in %"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FillText(c.text, c.values), c.filled) << c.text;
    }
}

TEST(Placeholders, ReplaceTheFirstMarkerOnly) {
    EXPECT_EQ(InsertNumber(GetString(3171), 12), "Start Menu Item 12");
    EXPECT_EQ(InsertNumber(GetString(3173), 7), "Extended_Command_7");
    EXPECT_EQ(InsertNumber("%i and %i", 1), "1 and %i");
    EXPECT_EQ(InsertNumber("%I%i", -3), "-3%i");
    EXPECT_EQ(InsertNumber("%s %i", 2), "%s 2");
    EXPECT_EQ(InsertNumber("100%", 5), "100%");
    EXPECT_EQ(InsertNumber("none", 5), "none");
    EXPECT_EQ(InsertText("%S|%s", "a"), "a|%s");
    EXPECT_EQ(InsertText("%i %s", "x"), "%i x");
    EXPECT_EQ(InsertText("'%s'", ""), "''");
    EXPECT_EQ(InsertText("%", "x"), "%");
}

// The members are built in declaration order, and each one takes the ones before it: store writes
// to disk as Windows-1252, profile reads store, and texts uses profile, paths, disk and the host
// code pages.
class LanguageTextsTest : public testing::Test {
protected:
    static constexpr const char* kFile = "Z:\\tc\\Languages\\Test.lng";
    static constexpr const char* kHost = "/tc/Languages/Test.lng";

    // The Z: name kFile reaches the in-memory disk through paths; the tests put the file's content
    // at kHost. fontScript picks the code page used to read an eight-bit file.
    void use(int fontScript = 1) {
        texts.configure(
            {.useDefaultLanguage = false, .languageFile = kFile, .fontScript = fontScript});
    }

    MemoryFileSystem disk;
    ZDrivePathMap paths;
    IniStore store{disk, CodePage::Windows1252()};
    cProfile profile{store, paths, nullptr, ""};
    LanguageTexts texts{profile, paths, disk, HostCodePages()};
};

// A value of /E or /e, even with blanks around it or inside quotes, falls back to the built-in
// text, and so does an empty value; "/ex" is kept literally. Escapes in file texts are resolved. A
// number missing from both the file and the table gives an empty string.
TEST_F(LanguageTextsTest, LanguageFileFirstThenBuiltIn) {
    disk.put(kHost,
             "[UserLanguage]\r\n"
             "101=&Fichier\r\n"
             "103=/E\r\n"
             "104= /e \r\n"
             "107=\r\n"
             "108=\" /e \"\r\n"
             "109=x\\ny\\Tz\r\n"
             "110=/ex\r\n"
             "3323=%s\\n\\n%s\r\n");
    use();
    const std::pair<int, std::string> cases[] = {
        {101, "&Fichier"},
        {103, "&Open..."},
        {104, "&Save"},
        {107, "&Recent Files"},
        {108, "No Recent Files"},
        {109, "x\r\ny\tz"},
        {110, "/ex"},
        {3323, "%s\r\n\r\n%s"},
        {3054, "The Start Menu cannot contain more than 199 items."},
        {9999, ""},
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(texts.GetString(number), text) << number;
    }
}

// Every lookup reads the file again. A change made behind the disk's back is seen at once, and
// once the file is removed the built-in text returns.
TEST_F(LanguageTextsTest, NothingCachedBetweenLookups) {
    disk.put(kHost, "[UserLanguage]\n101=One\n");
    use();
    EXPECT_EQ(texts.GetString(101), "One");
    disk.changeBehindTheScenes(kHost, "[UserLanguage]\n101=Two\n");
    EXPECT_EQ(texts.GetString(101), "Two");
    disk.remove(kHost);
    EXPECT_EQ(texts.GetString(101), "&File");
}

// With useDefaultLanguage set, lookups and the right-to-left flag come from the built-ins, and the
// disk counts zero reads even though the file exists. Calling use() afterwards switches to reading
// the file.
TEST_F(LanguageTextsTest, DefaultLanguageNeverReadsTheFile) {
    disk.put(kHost, "[UserLanguage]\n3054=Translated\nRightToLeftLanguage=1\n");
    texts.configure({.useDefaultLanguage = true, .languageFile = kFile, .fontScript = 204});
    EXPECT_EQ(texts.GetString(3054), "The Start Menu cannot contain more than 199 items.");
    EXPECT_FALSE(texts.RightToLeftLanguage());
    EXPECT_EQ(disk.reads(), 0);
    use();
    EXPECT_EQ(texts.GetString(3054), "Translated");
}

// A missing file serves the built-ins. An empty file counts as existing, and an empty languageFile
// name counts as no file at all.
TEST_F(LanguageTextsTest, MissingFileGivesBuiltInTexts) {
    use();
    EXPECT_FALSE(texts.LanguageFileExists());
    EXPECT_EQ(texts.GetString(101), "&File");
    EXPECT_EQ(texts.GetString(3323), GetString(3323));
    EXPECT_FALSE(texts.RightToLeftLanguage());
    disk.put(kHost, "");
    EXPECT_TRUE(texts.LanguageFileExists());
    texts.configure({.useDefaultLanguage = false, .languageFile = "", .fontScript = 1});
    EXPECT_FALSE(texts.LanguageFileExists());
    EXPECT_EQ(texts.GetString(101), "&File");
}

// Script 204 and script 0 turn the same bytes into different UTF-8; script 0 falls back to the
// store's Windows-1252. Going back to 204 gives the first result again, so reconfiguring leaves no
// earlier decoding behind. The file written last is read as Unicode under the same configuration.
TEST_F(LanguageTextsTest, EightBitFileReadInItsFontScript) {
    // "Файл" in windows-1251.
    disk.put(kHost, "[UserLanguage]\r\n101=\xD4\xE0\xE9\xEB\r\n");
    use(204);
    EXPECT_EQ(texts.GetString(101), "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB");
    use(0);
    EXPECT_EQ(texts.GetString(101), "\xC3\x94\xC3\xA0\xC3\xA9\xC3\xAB") << "the store's code page";
    use(204);
    EXPECT_EQ(texts.GetString(101), "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB");
    // Unicode files stay Unicode whatever the script says.
    disk.put(kHost, "\xEF\xBB\xBF[UserLanguage]\r\n101=\xCE\x91\r\n");
    EXPECT_EQ(texts.GetString(101), "\xCE\x91");
}

// Every script in the first list opens a code page. Those in the second list give null, and the
// test above shows that a script such as 0 then reads with the store's code page.
TEST_F(LanguageTextsTest, EveryFontScriptOpensItsCodePage) {
    for (const int script : {128, 129, 134, 136, 161, 162, 163, 177, 178, 186, 204, 222, 238}) {
        EXPECT_NE(OpenFontScriptCodePage(HostCodePages(), script), nullptr) << script;
    }
    for (const int script : {0, 1, 2, 130, 255}) {
        EXPECT_EQ(OpenFontScriptCodePage(HostCodePages(), script), nullptr) << script;
    }
}

// Any integer other than zero, with blanks around it allowed, gives true. Zero, an empty value, a
// missing key or a non-number such as "yes" gives false. The file is put again for each case and
// read on each call.
TEST_F(LanguageTextsTest, RightToLeftLanguage) {
    const std::pair<std::string, bool> cases[] = {
        {"", false},
        {"RightToLeftLanguage=0\n", false},
        {"RightToLeftLanguage=1\n", true},
        {"RightToLeftLanguage=-1\n", true},
        {"RightToLeftLanguage= 2 \n", true},
        {"RightToLeftLanguage=yes\n", false},
        {"RightToLeftLanguage=\n", false},
    };
    use();
    for (const auto& [line, expected] : cases) {
        disk.put(kHost, "[UserLanguage]\n" + line);
        EXPECT_EQ(texts.RightToLeftLanguage(), expected) << line;
    }
}

// The free GetString uses the built-ins until SetActiveLanguageTexts installs texts; after that it
// serves overrides and falls back to built-ins per number. The reset to nullptr is needed because
// texts dies with the fixture, and BuiltInMessageFilledInOrder asserts that no texts are active.
TEST_F(LanguageTextsTest, ActiveTextsServeTheFreeGetString) {
    disk.put(kHost, "[UserLanguage]\n101=&Datei\n");
    use();
    EXPECT_EQ(GetString(101), "&File");
    SetActiveLanguageTexts(&texts);
    EXPECT_EQ(GetString(101), "&Datei");
    EXPECT_EQ(GetString(103), "&Open...");
    SetActiveLanguageTexts(nullptr);
    EXPECT_EQ(GetString(101), "&File");
}

// With the built-in language only Readme.html is sought. Otherwise "Readme <name>.html" is tried
// first, where name is the language file's name with only its last extension removed:
// "my.lang.lng" gives "my.lang", and a dot in a folder name does not count. The fallback is
// Readme.html, and nullopt means neither file exists.
TEST(HelpFile, ChosenByLanguageWithFallback) {
    const std::string folder = "Z:\\opt\\vexlo\\";
    struct Case {
        const char* what;
        bool useDefaultLanguage;
        std::string languageFile;
        std::set<std::string> existing;  // file names in the program folder
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"built-in language",
         true,
         "Z:\\l\\Deutsch.lng",
         {"Readme.html", "Readme Deutsch.html"},
         "Readme.html"},
        {"built-in language, no help", true, "", {}, std::nullopt},
        {"language help",
         false,
         "Z:\\l\\Deutsch.lng",
         {"Readme.html", "Readme Deutsch.html"},
         "Readme Deutsch.html"},
        {"falls back", false, "Z:\\l\\Deutsch.lng", {"Readme.html"}, "Readme.html"},
        {"neither exists", false, "Z:\\l\\Deutsch.lng", {"Readme Polski.html"}, std::nullopt},
        {"last extension only",
         false,
         "Z:\\l\\my.lang.lng",
         {"Readme my.lang.html"},
         "Readme my.lang.html"},
        {"no extension", false, "Z:\\l.d\\Polski", {"Readme Polski.html"}, "Readme Polski.html"},
    };
    for (const Case& c : cases) {
        const auto exists = [&](const std::string& path) {
            return path.starts_with(folder) && c.existing.count(path.substr(folder.size())) != 0;
        };
        const auto chosen = ChooseHelpFile(folder, c.useDefaultLanguage, c.languageFile, exists);
        EXPECT_EQ(chosen, c.expected ? std::optional(folder + *c.expected) : std::nullopt)
            << c.what;
    }
}

TEST(HelpFile, FoldersOfTheBuildAndOfAnInstallation) {
    struct Case {
        std::string program;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"Z:\\usr\\bin\\", {"Z:\\usr\\bin\\", "Z:\\usr\\share\\vexlo-tc-editors\\help\\"}},
        {"Z:\\opt\\v\\bin\\", {"Z:\\opt\\v\\bin\\", "Z:\\opt\\v\\share\\vexlo-tc-editors\\help\\"}},
        {"Z:\\bin\\", {"Z:\\bin\\", "Z:\\share\\vexlo-tc-editors\\help\\"}},
        {"Z:\\", {"Z:\\"}},
        {"\\\\server\\tools\\",
         {"\\\\server\\tools\\", "\\\\server\\share\\vexlo-tc-editors\\help\\"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HelpFolders(c.program), c.expected) << c.program;
    }
}

TEST(HelpFile, LanguageBeforeFolderOrder) {
    const std::vector<std::string> folders = {"Z:\\b\\", "Z:\\s\\"};
    struct Case {
        const char* what;
        bool useDefaultLanguage;
        std::set<std::string> existing;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"program folder first",
         true,
         {"Z:\\b\\Readme.html", "Z:\\s\\Readme.html"},
         "Z:\\b\\Readme.html"},
        {"installed help", true, {"Z:\\s\\Readme.html"}, "Z:\\s\\Readme.html"},
        {"the language's anywhere before the default",
         false,
         {"Z:\\b\\Readme.html", "Z:\\s\\Readme Deutsch.html"},
         "Z:\\s\\Readme Deutsch.html"},
        {"default in the second folder", false, {"Z:\\s\\Readme.html"}, "Z:\\s\\Readme.html"},
        {"none", false, {"Z:\\x\\Readme.html"}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto exists = [&](const std::string& path) { return c.existing.count(path) != 0; };
        EXPECT_EQ(ChooseHelpFile(folders, c.useDefaultLanguage, "Z:\\l\\Deutsch.lng", exists),
                  c.expected)
            << c.what;
    }
}

}  // namespace
}  // namespace vexlo
