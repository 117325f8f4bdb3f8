/*
 * Runs the strings subcommand in-process on the host platform and checks the language-file
 * template it prints from the built-in text table. With no arguments the output is a
 * [UserLanguage] header, a RightToLeftLanguage=0 line and one number=text line per table entry;
 * --missing FILE prints the same but leaves out keys FILE already has in [UserLanguage]. One test
 * reads the template back through cProfile and LanguageTexts to show it round-trips.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/StringsCommand.h"
#include "core/i18n/LanguageTexts.h"
#include "core/i18n/cDefaultStrings.h"
#include "core/ini/AbsentMarker.h"
#include "core/ini/cProfile.h"
#include "support/MemoryFileSystem.h"
#include "support/TempFolder.h"

namespace vexlo {
namespace {

struct Result {
    int code;
    std::string out;
    std::string err;
};

// Splits at each newline; a final newline adds no empty line, and a carriage return would stay in
// its line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

class StringsCommandTest : public testing::Test {
protected:
    Result run(std::vector<std::string> args) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = cli::RunStringsCommand(args, *platform, out, err);
        return {code, out.str(), err.str()};
    }

    std::unique_ptr<Platform> platform = CreateHostPlatform();
    test::TempFolder folder;
};

TEST_F(StringsCommandTest, PrintsEveryTextAsALanguageFile) {
    const Result result = run({});
    EXPECT_EQ(result.code, 0);
    EXPECT_TRUE(result.err.empty());
    // Line ends are LF only, and no tab appears anywhere in the printed texts.
    EXPECT_EQ(result.out.find('\r'), std::string::npos);
    EXPECT_EQ(result.out.find('\t'), std::string::npos);
    const auto lines = Lines(result.out);
    const auto entries = cDefaultStrings::Entries();
    // Two header lines plus one line per entry in table order, so entry kOriginalCount - 1 sits on
    // line kOriginalCount + 1.
    ASSERT_EQ(lines.size(), entries.size() + 2);
    EXPECT_GE(entries.size(), cDefaultStrings::kOriginalCount);
    EXPECT_EQ(lines[0], "[UserLanguage]");
    EXPECT_EQ(lines[1], "RightToLeftLanguage=0");
    EXPECT_EQ(lines[2], "101=&File");
    EXPECT_EQ(lines[2 + cDefaultStrings::kOriginalCount - 1],
              "3643=%WF  like %F, but with an UTF-16 Unicode list file");
    // Line breaks inside the text appear as backslash-n sequences, keeping each entry on a single
    // line.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "3324=Duplicate mnemonic found: '%s'\\nIt is already used in: "
                        "'%s'\\n\\nNo unique mnemonic is available for use."),
              lines.end());
}

// The printed template, read back as a language file, gives every text as the table has it.
TEST_F(StringsCommandTest, TemplateReadsBackAsTheBuiltInTexts) {
    const Result result = run({});
    ASSERT_EQ(result.code, 0);
    test::MemoryFileSystem disk;
    test::ZDrivePathMap paths;
    // The template goes onto a memory disk whose /lng folder is reached as Z:\lng, the path handed
    // to the profile and to LanguageTexts.
    disk.put("/lng/template.lng", result.out);
    IniStore store(disk, CodePage::Windows1252());
    cProfile profile(store, paths, nullptr, "");
    const std::string file = "Z:\\lng\\template.lng";
    LanguageTexts texts(profile, paths, disk, platform->codePages());
    texts.configure({.useDefaultLanguage = false, .languageFile = file, .fontScript = 1});
    // Each key read straight from the file equals the table text, and LanguageTexts reading the
    // file returns what the built-in GetString returns for the same number.
    for (const DefaultString& entry : cDefaultStrings::Entries()) {
        const std::string key = std::to_string(entry.number);
        EXPECT_EQ(profile.ReadValue("UserLanguage", key, AbsentMarker(), file), entry.text);
        EXPECT_EQ(texts.GetString(entry.number), GetString(entry.number));
    }
    // RightToLeftLanguage=0 reads back as false.
    EXPECT_FALSE(texts.RightToLeftLanguage());
}

TEST_F(StringsCommandTest, MissingListsOnlyAbsentKeys) {
    const std::string file = folder.write(
        "de.lng", "[Other]\r\n103=x\r\n[UserLanguage]\r\n101=&Datei\r\n3323=/e\r\n3054=\r\n");
    // Only keys in [UserLanguage] count: 103 in [Other] is still listed, while 101, 3323 and 3054
    // are left out, the last though its value is empty, hence three lines fewer.
    const Result result = run({"--missing", file});
    EXPECT_EQ(result.code, 0);
    const auto lines = Lines(result.out);
    ASSERT_EQ(lines.size(), cDefaultStrings::Entries().size() + 2 - 3);
    EXPECT_EQ(lines[0], "[UserLanguage]");
    EXPECT_EQ(lines[1], "RightToLeftLanguage=0");
    EXPECT_EQ(lines[2], "103=&Open...");
    for (const std::string& line : lines) {
        EXPECT_FALSE(line.starts_with("101=") || line.starts_with("3323=") ||
                     line.starts_with("3054="))
            << line;
    }
    // A file holding the full template leaves only the two header lines.
    const std::string complete = folder.write("all.lng", run({}).out);
    EXPECT_EQ(run({"--missing", complete}).out, "[UserLanguage]\nRightToLeftLanguage=0\n");
}

TEST_F(StringsCommandTest, UsageErrors) {
    const std::string file = folder.write("a.lng", "[UserLanguage]\n");
    // --missing needs exactly one existing file that is not a folder; a missing file, a folder or
    // a repeated --missing are refused, as are an unknown option and a stray argument.
    const std::vector<std::vector<std::string>> usageErrors = {
        {"--bogus"},
        {"extra"},
        {"--missing"},
        {"--missing", folder.file("none.lng")},
        {"--missing", folder.path().string()},
        {"--missing", file, "--missing", file},
    };
    for (const auto& args : usageErrors) {
        const Result result = run(args);
        EXPECT_EQ(result.code, 2) << testing::PrintToString(args);
        EXPECT_TRUE(result.out.empty());
        ASSERT_FALSE(result.err.empty());
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
    }
    const Result help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    // Help exits 0 and names the --missing FILE form.
    EXPECT_NE(help.out.find("--missing FILE"), std::string::npos);
}

}  // namespace
}  // namespace vexlo
