/*
 * Checks WineRegistryFile against text in Wine's registry format. Each test gives the text to
 * load() and then asks value(), values(), hasKey() or linkTarget() about it. Strings are expected
 * back as UTF-8 with Wine's escapes undone and DWORDs as decimal text. Hex values of the string
 * and DWORD kinds read as those kinds, while types the program has no use for read as missing.
 * Other tests cover link keys, lines that cannot be parsed, text without the expected header, and
 * every truncation of a file.
 */
#include "platform/posix/WineRegistryFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vexlo {
namespace {

// user.reg as Wine writes it: doubled backslashes in key names, a time after each, escapes for
// quotes, control characters and every non-ASCII character (four hex digits when a hex digit
// follows), long hex values broken over lines.
const std::string kUserReg = R"(WINE REGISTRY Version 2
;; All keys relative to \\User\\S-1-5-21-0-0-0-1000

#arch=win64

[Software\\Ghisler\\Total Commander] 1700000000
#time=1da1a2b3c4d5e6f
@="default text"
"IniFileName"="%COMMANDER_PATH%\\wincmd.ini"
"InstallDir"="C:\\Program Files\\totalcmd\\"
"Quoted"="say \"hi\"\tnow\r\n"
"Caf\xe9"="na\xefve \x4e2d\x6587 \x00e9a"
"Emoji"="\xd83d\xde00!"
"Lone"="\xd83d!"
"Octal"="a\1b\0017\033"
"Raw"="é"
"Empty"=""
"Count"=dword:0000001e
"Max"=dword:ffffffff
"Expand"=str(2):"%SystemRoot%\\system32"
"Multi"=str(7):"a\0b\0"
"Binary"=hex:01,02,03
"HexExpand"=hex(2):25,00,41,00,50,00,50,00,44,00,41,00,54,00,41,00,25,00,5c,00,\
  47,00,48,00,49,00,53,00,4c,00,45,00,52,00,00,00
"HexString"=hex(1):48,00,69,00,00,00
"HexDword"=hex(4):78,56,34,12
"QWord"=hex(b):01,00,00,00,00,00,00,00

[Software\\Classes\\.caf\xe9\\Shell\]] 1700000000
#time=1da1a2b3c4d5e6f
@="opened"

[Software\\Wine\\Drives] 1700000000
#time=1da1a2b3c4d5e6f
"d:"="cdrom"
)";

// One lookup and its expected result; an empty optional means the lookup must find nothing at all.
struct ReadCase {
    std::string key;
    std::string name;
    std::optional<RegistryValue> value;
};

TEST(WineRegistryFile, ReadsValuesAsWineWritesThem) {
    WineRegistryFile file;
    // Asserted rather than expected, since every case below reads from this load.
    ASSERT_TRUE(file.load(kUserReg));
    using T = RegistryValueType;
    // The key as callers spell it, with single separators, while the file writes it with doubled
    // ones.
    const std::string tc = "Software\\Ghisler\\Total Commander";
    const std::vector<ReadCase> cases = {
        {tc, "", RegistryValue{T::String, "default text"}},
        {tc, "IniFileName", RegistryValue{T::String, "%COMMANDER_PATH%\\wincmd.ini"}},
        {tc, "InstallDir", RegistryValue{T::String, "C:\\Program Files\\totalcmd\\"}},
        {tc, "Quoted", RegistryValue{T::String, "say \"hi\"\tnow\r\n"}},
        // café = naïve 中文 éa
        {tc, "Caf\xC3\xA9",
         RegistryValue{T::String,
                       "na\xC3\xAFve \xE4\xB8\xAD\xE6\x96\x87 \xC3\xA9"
                       "a"}},
        {tc, "Emoji", RegistryValue{T::String, "\xF0\x9F\x98\x80!"}},
        {tc, "Lone", RegistryValue{T::String, "\xEF\xBF\xBD!"}},
        {tc, "Octal",
         RegistryValue{T::String,
                       "a\x01"
                       "b\x01"
                       "7\x1B"}},
        {tc, "Raw", RegistryValue{T::String, "\xC3\xA9"}},
        {tc, "Empty", RegistryValue{T::String, ""}},
        {tc, "Count", RegistryValue{T::Dword, "30"}},
        {tc, "Max", RegistryValue{T::Dword, "4294967295"}},
        {tc, "Expand", RegistryValue{T::ExpandString, "%SystemRoot%\\system32"}},
        {tc, "HexExpand", RegistryValue{T::ExpandString, "%APPDATA%\\GHISLER"}},
        {tc, "HexString", RegistryValue{T::String, "Hi"}},
        {tc, "HexDword", RegistryValue{T::Dword, "305419896"}},
        // Types the program has no use for read as missing.
        {tc, "Multi", std::nullopt},
        {tc, "Binary", std::nullopt},
        {tc, "QWord", std::nullopt},
        {tc, "Missing", std::nullopt},
        // Key and value names in any case, separators doubled or at the ends.
        {"software\\GHISLER\\total commander", "installdir",
         RegistryValue{T::String, "C:\\Program Files\\totalcmd\\"}},
        {"\\Software\\\\Ghisler\\Total Commander\\", "COUNT", RegistryValue{T::Dword, "30"}},
        {tc, "CAF\xC3\x89",
         RegistryValue{T::String,
                       "na\xC3\xAFve \xE4\xB8\xAD\xE6\x96\x87 \xC3\xA9"
                       "a"}},
        {"Software\\Classes\\.CAF\xC3\x89\\shell]", "", RegistryValue{T::String, "opened"}},
        {"Software\\Wine\\Drives", "D:", RegistryValue{T::String, "cdrom"}},
        {"Software\\Ghisler", "InstallDir", std::nullopt},
        {"Software\\Ghisler\\Total Commander\\Sub", "InstallDir", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto value = file.value(c.key, c.name);
        // Presence is asserted first; the assertion returns from the test on a mismatch, so the
        // dereferences of both optionals below only run when both hold a value.
        ASSERT_EQ(value.has_value(), c.value.has_value()) << c.key << " " << c.name;
        if (value) {
            EXPECT_EQ(value->type, c.value->type) << c.key << " " << c.name;
            EXPECT_EQ(value->text, c.value->text) << c.key << " " << c.name;
        }
    }
    // Key lookup ignores case and compares whole key names: "Drive" must not match the stored
    // "Drives".
    EXPECT_TRUE(file.hasKey("SOFTWARE\\wine\\drives"));
    EXPECT_FALSE(file.hasKey("Software\\Wine\\Drive"));
}

// values() yields name and value pairs in file order; the expected list leaves out Multi, Binary
// and QWord, so values of unused types are dropped from the listing as well as from value().
TEST(WineRegistryFile, ListsValuesInFileOrder) {
    WineRegistryFile file;
    ASSERT_TRUE(file.load(kUserReg));
    std::vector<std::string> names;
    for (const auto& [name, value] : file.values("Software\\Ghisler\\Total Commander")) {
        names.push_back(name);
    }
    const std::vector<std::string> expected = {
        "",       "IniFileName", "InstallDir", "Quoted",  "Caf\xC3\xA9", "Emoji",
        "Lone",   "Octal",       "Raw",        "Empty",   "Count",       "Max",
        "Expand", "HexExpand",   "HexString",  "HexDword"};
    EXPECT_EQ(names, expected);
    // A key the file does not hold gives an empty listing.
    EXPECT_TRUE(file.values("Software\\Nothing").empty());
}

// Only keys marked with #link report a target, read from the UTF-16 bytes of their
// SymbolicLinkValue; NotALink has the value but no mark, so it reports nothing.
TEST(WineRegistryFile, FollowsNothingButReportsLinks) {
    const std::string systemReg = R"(WINE REGISTRY Version 2
;; All keys relative to \\Machine

[System\\ControlSet001\\Control\\Nls\\CodePage] 1700000000
"ACP"="1251"

[System\\CurrentControlSet] 1700000000
#time=1da1a2b3c4d5e6f
#link
"SymbolicLinkValue"=hex(6):5c,00,52,00,65,00,67,00,69,00,73,00,74,00,72,00,79,00,\
  5c,00,4d,00,61,00,63,00,68,00,69,00,6e,00,65,00,5c,00,53,00,79,00,73,00,74,00,\
  65,00,6d,00,5c,00,43,00,6f,00,6e,00,74,00,72,00,6f,00,6c,00,53,00,65,00,74,00,\
  30,00,30,00,31,00

[System\\NotALink] 1700000000
"SymbolicLinkValue"=hex(6):5c,00
)";
    WineRegistryFile file;
    ASSERT_TRUE(file.load(systemReg));
    EXPECT_EQ(file.linkTarget("system\\currentcontrolset"),
              "\\Registry\\Machine\\System\\ControlSet001");
    EXPECT_EQ(file.linkTarget("System\\NotALink"), std::nullopt);
    EXPECT_EQ(file.linkTarget("System\\ControlSet001\\Control\\Nls\\CodePage"), std::nullopt);
    // value() itself does not follow the link: ACP exists under ControlSet001 but is not found
    // through CurrentControlSet.
    EXPECT_EQ(file.value("System\\CurrentControlSet\\Control\\Nls\\CodePage", "ACP"), std::nullopt);
}

// Each malformed line is dropped on its own and the key's later lines still load; a key header
// without its closing bracket loses the values after it until the next good header.
TEST(WineRegistryFile, SkipsWhatItCannotParse) {
    // The last line is appended outside the raw literal because a raw string cannot spell the
    // stray bytes 0xFF and 0xC3 as escapes.
    const std::string text = R"(WINE REGISTRY Version 2
[Good] 1
"Unterminated="x"
"NoEquals" "x"
"BadHex"=hex(2):4g,00
"LongHex"=hex(2):123456789abcdef0123,00
"BadDword"=dword:xyz
"TooLong"=dword:123456789
"BadType"=str(x):"a"
garbage line
"After"="kept"
[Unterminated\\Key 1
"Lost"="value of a key without a name"
[Second] 1
"After"="second"
)" + std::string("\"Invalid\"=\"a\xFF\xC3z\"\n");
    WineRegistryFile file;
    ASSERT_TRUE(file.load(text));
    // Each invalid byte becomes one replacement sequence of its own, so 0xFF and the cut-off 0xC3
    // give two, and the z after them survives.
    EXPECT_EQ(file.value("Second", "Invalid")->text, "a\xEF\xBF\xBD\xEF\xBF\xBDz");
    // Lost is checked under Good to show that values after a broken header are not added to the
    // key before it.
    for (const std::string name : {"Unterminated", "NoEquals", "BadHex", "LongHex", "BadDword",
                                   "TooLong", "BadType", "Lost"}) {
        EXPECT_EQ(file.value("Good", name), std::nullopt) << name;
    }
    EXPECT_EQ(file.value("Good", "After")->text, "kept");
    EXPECT_EQ(file.value("Second", "After")->text, "second");
    // Only After survives in Good; every other line in that key was rejected.
    EXPECT_EQ(file.values("Good").size(), 1u);
}

// The first load succeeds, so each refused load below must also drop what it read, leaving no key
// and no value behind.
TEST(WineRegistryFile, RefusesTextWithoutWinesHeader) {
    WineRegistryFile file;
    ASSERT_TRUE(file.load(kUserReg));
    // Empty text, a regedit export, and the header with version 1 or 22 are all refused; 22 shows
    // the version is matched whole, not by its first digit.
    for (const std::string& text :
         {std::string(), std::string("REGEDIT4\n[Software\\Wine]\n\"a\"=\"b\"\n"),
          std::string("WINE REGISTRY Version 1\n[Software\\\\Wine] 1\n\"a\"=\"b\"\n"),
          std::string("WINE REGISTRY Version 22\n[Software\\\\Wine] 1\n\"a\"=\"b\"\n")}) {
        EXPECT_FALSE(file.load(text)) << text;
        EXPECT_FALSE(file.hasKey("Software\\Wine")) << text;
        EXPECT_EQ(file.value("Software\\Wine", "a"), std::nullopt) << text;
    }
}

// Loads every prefix of kUserReg, from empty to whole, cutting escapes, quoted strings and
// continued hex lines at every point; load()'s result is ignored and only the queries afterwards
// are checked.
TEST(WineRegistryFile, EveryCutOfAFileLoadsWithoutHarm) {
    WineRegistryFile file;
    for (std::size_t length = 0; length <= kUserReg.size(); ++length) {
        file.load(kUserReg.substr(0, length));
        // Every name values() lists must also be found by value() on the same key.
        for (const auto& [name, value] : file.values("Software\\Ghisler\\Total Commander")) {
            EXPECT_TRUE(file.value("Software\\Ghisler\\Total Commander", name).has_value());
        }
        file.value("Software\\Classes\\.caf\xC3\xA9\\Shell]", "");
    }
}

}  // namespace
}  // namespace vexlo
