/*
 * Feeds IniFile random, malformed and very large input under Windows-1252. Exercise requires that
 * parse then serialize returns the input byte for byte, that every section and key can be read,
 * and that a value set afterwards survives a second parse unchanged.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/ini/IniFile.h"

namespace vexlo {
namespace {

IniFile Parse(std::string_view bytes) {
    return IniFile::Parse(std::string(bytes), CodePage::Windows1252());
}

// Every read and write on a file must work, and untouched bytes must survive.
void Exercise(const std::string& bytes) {
    IniFile file = Parse(bytes);
    ASSERT_EQ(file.serialize(), bytes);
    for (const std::string& section : file.sectionNames()) {
        for (const std::string& key : file.keyNames(section)) {
            (void)file.value(section, key);
        }
        (void)file.sectionEntries(section);
    }
    std::string error;
    file.setValue("vexlo", "probe", "\xC3\xA9t\xC3\xA9", &error);
    const IniFile reread = Parse(file.serialize());
    EXPECT_EQ(reread.value("vexlo", "probe"), "\xC3\xA9t\xC3\xA9");
}

TEST(IniBadInput, RandomBytes) {
    // The fixed seed makes the 300 rounds, each at most 199 bytes, identical on every run.
    std::mt19937 random(20261213);
    static const char kAlphabet[] = "[]=; \t\r\n\"'ab\0\xFF\xFE\xEF\xBB\xBF\xC3\xA9\x81";
    // sizeof - 1 drops only the terminator and keeps the embedded zero byte, so zeros appear in
    // the input.
    const std::string alphabet(kAlphabet, sizeof kAlphabet - 1);
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        const int length = static_cast<int>(random() % 200);
        for (int i = 0; i < length; ++i) {
            bytes.push_back(alphabet[random() % alphabet.size()]);
        }
        SCOPED_TRACE(testing::PrintToString(bytes));
        Exercise(bytes);
    }
}

TEST(IniBadInput, AwkwardShapes) {
    // Covers embedded zeros, UTF-16 marks followed by incomplete or stray units, lone CR line
    // ends, and runs of a megabyte or 100000 bytes of a single character.
    const std::string cases[] = {
        std::string("[a]\0\nk=\0v\0\n", 11),
        "\xFF\xFE" + std::string("[\0a\0]\0\n\0k\0=\0\x00\xDC\x00\xD8", 16),
        "\xFF\xFE\x01",
        "[a]\rk=v\r\r\rj=w",
        "[" + std::string(1 << 20, 'x'),
        "[a]\nk=" + std::string(1 << 20, '"'),
        std::string(1 << 20, '='),
        std::string(100000, '\r'),
        std::string(100000, '['),
    };
    for (const std::string& bytes : cases) {
        Exercise(bytes);
    }
}

// About 50 MiB of sections with 100 keys each, every value 90 bytes long. Replacing one value with
// the 7-byte "changed" must shrink the output by exactly 83 bytes, so nothing else is rewritten.
TEST(IniBadInput, FiftyMegabytes) {
    std::string bytes;
    bytes.reserve(52u << 20);
    for (int section = 0; bytes.size() < (50u << 20); ++section) {
        bytes += "[section" + std::to_string(section) + "]\r\n";
        for (int key = 0; key < 100; ++key) {
            bytes += "key" + std::to_string(key) + "=" + std::string(90, 'v') + "\r\n";
        }
    }
    IniFile file = Parse(bytes);
    EXPECT_EQ(file.value("section4000", "key99"), std::string(90, 'v'));
    ASSERT_TRUE(file.setValue("section0", "key0", "changed", nullptr));
    EXPECT_EQ(file.serialize().size(), bytes.size() - 90 + 7);
}

}  // namespace
}  // namespace vexlo
