/*
 * Checks that ParseCommandLine turns an argument list into a CommandLineRequest holding the
 * program mode, whether mode switching stays available, the menu file and an error text. A table
 * of cases covers the slash-style pieces and the i= file form alongside the long double-dash
 * options. The parser gets two stub callbacks: one expands a single variable path, the other maps
 * host paths that start with '/' to a Z: form. Separate tests cover settings, help, version and
 * the screenshot options, and the refusal of host paths that contain a backslash.
 */
#include <gtest/gtest.h>

#include "core/editor/CommandLine.h"
#include "support/CaseName.h"

namespace vexlo {
namespace {

// One table row: the arguments and the expected mode, where nullopt means the command line leaves
// the stored mode alone. It also holds whether switching stays available, the expected file, and
// whether some error text is expected.
struct CommandLineCase {
    const char* what;
    std::vector<std::string> args;
    std::optional<ProgramMode> mode;
    bool switching;
    std::optional<std::string> file;
    // Defaults to false, so the rows that expect no error, which are most of them, can leave it
    // out.
    bool error = false;
};

// Lets gtest name a failing row by its label instead of printing the struct as raw bytes.
void PrintTo(const CommandLineCase& c, std::ostream* os) {
    *os << c.what;
}

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, GivesModeFileAndSwitching) {
    const CommandLineCase& c = GetParam();
    // Stub expansion that rewrites only this exact variable path, to \wincmd.ini, so the "file
    // expanded" row can show that the i= value went through expansion. Every other path passes
    // unchanged.
    const auto expand = [](const std::string& path) {
        return path == "%Commander_Path%\\wincmd.ini" ? std::string("\\wincmd.ini") : path;
    };
    // Stub conversion: a path starting with '/' gains a Z: prefix and anything else yields an
    // empty string, so the --file row expects Z:/home/u/wincmd.ini.
    const auto toTc = [](const std::string& host) {
        return host.starts_with('/') ? "Z:" + host : std::string();
    };
    const CommandLineRequest request = ParseCommandLine(c.args, expand, toTc);
    EXPECT_EQ(request.mode, c.mode);
    EXPECT_EQ(request.modeSwitchingAvailable, c.switching);
    EXPECT_EQ(request.file, c.file);
    // Only the presence of an error is compared; the text is streamed so that a failure shows it.
    EXPECT_EQ(!request.error.empty(), c.error) << request.error;
}

using M = ProgramMode;

// Slash pieces ignore case (/EO), and a longer piece starting with so acts as /so while /sx is
// ignored. Within one argument the last piece wins, so /d/s gives the start menu. An i= file may
// span several arguments joined by one space and ends where a slash piece begins. A host path such
// as /home/u/... is not read as a piece. Among long options the later mode wins, --lock-mode turns
// switching off, and a missing --file value, an unknown option or a stray argument each leave an
// error.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    testing::Values(
        CommandLineCase{"empty", {}, std::nullopt, true, std::nullopt},
        CommandLineCase{"blanks only", {"  "}, std::nullopt, true, std::nullopt},
        CommandLineCase{"s", {"/s"}, M::StartMenu, true, std::nullopt},
        CommandLineCase{"so hides switching", {"/so"}, M::StartMenu, false, std::nullopt},
        CommandLineCase{"do", {"/do"}, M::DirectoryMenu, false, std::nullopt},
        CommandLineCase{"eo", {"/EO"}, M::ExtendedCommands, false, std::nullopt},
        CommandLineCase{"e", {"/e"}, M::ExtendedCommands, true, std::nullopt},
        CommandLineCase{"last piece wins", {"/d/s"}, M::StartMenu, true, std::nullopt},
        CommandLineCase{
            "longer so piece acts as so", {"/sonder"}, M::StartMenu, false, std::nullopt},
        CommandLineCase{
            "s with another letter is ignored", {"/sx"}, std::nullopt, true, std::nullopt},
        CommandLineCase{"file then mode",
                        {"i=  C:\\tc\\wincmd.ini  /s"},
                        M::StartMenu,
                        true,
                        "C:\\tc\\wincmd.ini"},
        CommandLineCase{"file in several arguments",
                        {"i=C:\\My", "Files\\wincmd.ini", "/do"},
                        M::DirectoryMenu,
                        false,
                        "C:\\My Files\\wincmd.ini"},
        CommandLineCase{
            "file alone keeps the stored mode", {"I=C:\\w.ini"}, std::nullopt, true, "C:\\w.ini"},
        CommandLineCase{"file expanded before settings are known",
                        {"i=%Commander_Path%\\wincmd.ini/e"},
                        M::ExtendedCommands,
                        true,
                        "\\wincmd.ini"},
        CommandLineCase{
            "a host path is no piece", {"/home/u/wincmd.ini"}, std::nullopt, true, std::nullopt},
        CommandLineCase{"--start-menu", {"--start-menu"}, M::StartMenu, true, std::nullopt},
        CommandLineCase{"--directory-menu locked",
                        {"--directory-menu", "--lock-mode"},
                        M::DirectoryMenu,
                        false,
                        std::nullopt},
        CommandLineCase{"--extended-commands",
                        {"--extended-commands"},
                        M::ExtendedCommands,
                        true,
                        std::nullopt},
        CommandLineCase{"--file alone",
                        {"--file", "/home/u/wincmd.ini"},
                        std::nullopt,
                        true,
                        "Z:/home/u/wincmd.ini"},
        CommandLineCase{"later option wins",
                        {"--start-menu", "--extended-commands"},
                        M::ExtendedCommands,
                        true,
                        std::nullopt},
        CommandLineCase{"--file without value", {"--file"}, std::nullopt, true, std::nullopt, true},
        CommandLineCase{"unknown option", {"--bogus"}, std::nullopt, true, std::nullopt, true},
        CommandLineCase{
            "stray argument", {"--start-menu", "x.ini"}, M::StartMenu, true, std::nullopt, true}),
    test::CaseName<CommandLineCase>);

// --settings and --screenshot each take the next argument and --help and --version are plain
// flags. The usage text built for a program name has to mention --lock-mode.
TEST(CommandLineOptions, SettingsHelpAndVersion) {
    // Identity for both callbacks, so each value seen in the request is the argument exactly as
    // given.
    const auto same = [](const std::string& text) { return text; };
    const auto request = ParseCommandLine(
        {"--settings", "/tmp/s.ini", "--help", "--version", "--screenshot", "/tmp/window.png"},
        same, same);
    EXPECT_EQ(request.settingsFile, "/tmp/s.ini");
    EXPECT_EQ(request.screenshot, "/tmp/window.png") << "a host path, not converted";
    EXPECT_TRUE(request.help);
    EXPECT_TRUE(request.version);
    EXPECT_NE(CommandLineUsage("vexlo-tc-editors").find("--lock-mode"), std::string::npos);
}

// --screenshot-options takes a page name. Color-And-Font maps to OptionsPage::ColorAndFont, while
// an unknown name such as colours leaves an error that quotes it.
TEST(CommandLineOptions, AScreenshotOfAnOptionsPage) {
    const auto same = [](const std::string& text) { return text; };
    auto request = ParseCommandLine(
        {"--screenshot", "/tmp/p.png", "--screenshot-options", "Color-And-Font"}, same, same);
    EXPECT_EQ(request.error, "");
    EXPECT_EQ(request.screenshotOptionsPage, OptionsPage::ColorAndFont);
    request = ParseCommandLine({"--screenshot-options", "colours"}, same, same);
    // Only a substring is checked, so the wording around the quoted name is free to change.
    EXPECT_NE(request.error.find("unknown page \"colours\""), std::string::npos);
}

TEST(CommandLineOptions, AHostPathWithABackslashIsRefused) {
    const auto same = [](const std::string& text) { return text; };
    // Both path options share the same refusal. The error repeats the value, and neither file nor
    // settingsFile is set, even though the identity callback would have passed the path through.
    for (const std::string option : {"--file", "--settings"}) {
        const auto request = ParseCommandLine({option, "/tmp/sub\\x.ini"}, same, same);
        EXPECT_EQ(request.error,
                  "/tmp/sub\\x.ini: a backslash in a host path has no form in Total Commander's "
                  "notation");
        EXPECT_FALSE(request.file.has_value());
        EXPECT_FALSE(request.settingsFile.has_value());
    }
}

}  // namespace
}  // namespace vexlo
