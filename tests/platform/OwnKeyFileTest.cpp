/*
 * Checks the text format that OwnKeyFile reads and writes. Values stored with setValue are written
 * by text(), read back by parse() and found by value(). The round trip shows that names and texts
 * that look like syntax (equals signs, brackets, semicolons, type prefixes, line breaks, edge
 * spaces, trailing backslashes) come back with their type unchanged. The hand-edited file shows
 * what parse keeps, drops and merges, and how deleteKey removes a section.
 */
#include "platform/posix/OwnKeyFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexlo {
namespace {

using T = RegistryValueType;

TEST(OwnKeyFile, AnyNameAndTextSurviveARoundTrip) {
    struct Case {
        std::string name;
        RegistryValue value;
    };
    const std::vector<Case> cases = {
        {"Plain", {T::String, "C:\\Program Files\\totalcmd\\"}},
        {"a=b", {T::String, "x=y"}},
        {"[Section]", {T::String, "[not a section]"}},
        {";comment", {T::String, ";not a comment"}},
        {"Lines", {T::String, "one\r\ntwo\n"}},
        {"Looks typed", {T::String, "dword:12"}},
        {"Looks expandable", {T::String, "expand:%PATH%"}},
        {"Ends in backslash\\", {T::String, "\\"}},
        {"Spaces ", {T::String, "  both ends  "}},
        {"Number", {T::Dword, "30"}},
        {"Expand", {T::ExpandString, "%COMMANDER_PATH%\\x"}},
        {"", {T::String, "default"}},
        {"\xC3\x9C"
         "ber",
         {T::String, "\xE4\xB8\xAD"}},
    };
    OwnKeyFile file;
    for (const auto& c : cases) {
        // Every value goes into one section, so name clashes would show up as lost values.
        file.setValue("Common", c.name, c.value);
    }
    OwnKeyFile reread;
    reread.parse(file.text());
    for (const auto& c : cases) {
        // The section is looked up as "common" after being stored as "Common", so section names
        // match regardless of case.
        const auto value = reread.value("common", c.name);
        ASSERT_TRUE(value.has_value()) << c.name;
        EXPECT_EQ(value->type, c.value.type) << c.name;
        EXPECT_EQ(value->text, c.value.text) << c.name;
    }
    // Writing the reread file gives identical text, so quoting does not pile up over repeated
    // saves.
    EXPECT_EQ(reread.text(), file.text());
}

TEST(OwnKeyFile, ReadsAFileEditedByHand) {
    OwnKeyFile file;
    file.parse(
        "; written by hand\r\n"
        "before=any section\r\n"
        "[Common]\r\n"
        "  IniFileName = C:\\settings.ini \r\n"
        "no equals sign\r\n"
        "Quoted=\"unclosed\r\n"
        "\r\n"
        "[COMMON]\r\n"
        "iniFileName=second\r\n"
        "[Common\\Sub");
    // The spaces around the name and the value are trimmed, and the later "iniFileName=second"
    // under [COMMON] does not replace this first value.
    EXPECT_EQ(file.value("Common", "IniFileName")->text, "C:\\settings.ini");
    // An opening quote with no closing quote is kept as part of the text.
    EXPECT_EQ(file.value("Common", "Quoted")->text, "\"unclosed");
    // A value placed before any section header is dropped.
    EXPECT_EQ(file.value("", "before"), std::nullopt);
    // Output uses bare line feeds and drops the comment and the line without "=". It merges
    // [COMMON] into the first spelling, quotes and escapes the text with the stray quote, and
    // closes the unterminated header.
    EXPECT_EQ(file.text(),
              "[Common]\nIniFileName=C:\\settings.ini\nQuoted=\"\\\"unclosed\"\n\n[Common\\Sub]\n");

    // Deleting the section in another case also removes its subsection Common\Sub, leaving
    // nothing.
    file.deleteKey("COMMON");
    EXPECT_EQ(file.text(), "");
}

}  // namespace
}  // namespace vexlo
