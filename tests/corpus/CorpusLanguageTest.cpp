/*
 * Loads three published Total Commander language files and reads captions back through a session.
 * Each case stores the file in a fake program folder under a [UserLanguage] header and writes a
 * settings file that names it and sets FontScript to the case's value. It then sets up Start Menu
 * mode and runs CheckLanguage. The expected captions are written as UTF-8 bytes, so matching them
 * shows each file was decoded from its own code page to the same text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/config/LanguageCheck.h"
#include "core/config/ProgramMode.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"
#include "support/TestPlatform.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = VEXLO_CORPUS_DIR;

// Total Commander's own language files, each given the section this program reads, with the
// character set that selects its code page; the UTF-8 one is recognised by its content.
struct Case {
    const char* what;
    const char* file;
    // Written as FontScript into the settings file for this case.
    int fontScript;
    const char* text2;  // string 2, a plain caption
    const char* text4;  // string 4, with mnemonics and letters beyond ASCII
};

// The expected strings are UTF-8 bytes, split into pieces only so that escapes do not run into the
// letters that follow them.
const Case kCases[] = {
    {"German", "hulucc-wcmd_deu.lng", 0, "Neuer Ordner (Verzeichnis)",
     "&L\xC3\xB6schen;&Alle;&\xC3\x9C"
     "berspringen;A&bbrechen"},
    {"Chinese", "hulucc-wcmd_chn.lng", 134,
     "\xE6\x96\xB0\xE5\xBB\xBA\xE6\x96\x87\xE4\xBB\xB6\xE5\xA4\xB9",
     "\xE5\x88\xA0\xE9\x99\xA4(&D);\xE5\x85\xA8\xE9\x83\xA8\xE5\x88\xA0\xE9\x99\xA4(&A);"
     "\xE8\xB7\xB3\xE8\xBF\x87(&S);\xE5\x8F\x96\xE6\xB6\x88(&C)"},
    {"Russian", "pozitronik-wcmd_rus.lng", 1,
     "\xD0\xA1\xD0\xBE\xD0\xB7\xD0\xB4\xD0\xB0\xD1\x82\xD1\x8C \xD0\xBD\xD0\xBE\xD0\xB2\xD1\x8B"
     "\xD0\xB9 \xD0\xBA\xD0\xB0\xD1\x82\xD0\xB0\xD0\xBB\xD0\xBE\xD0\xB3 (\xD0\xBF\xD0\xB0\xD0\xBF"
     "\xD0\xBA\xD1\x83):",
     "&\xD0\xA3\xD0\xB4\xD0\xB0\xD0\xBB\xD0\xB8\xD1\x82\xD1\x8C;&\xD0\x92\xD1\x81\xD0\xB5;&\xD0"
     "\x9F\xD1\x80\xD0\xBE\xD0\xBF\xD1\x83\xD1\x81\xD1\x82\xD0\xB8\xD1\x82\xD1\x8C;&\xD0\x9E\xD1"
     "\x82\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB0"},
};

class CorpusLanguageTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        if (!fs::is_directory(kCorpus)) {
            GTEST_SKIP() << "no corpus at " << kCorpus;
        }
    }
};

TEST_P(CorpusLanguageTest, CaptionsAreDecoded) {
    const Case& c = GetParam();
    const std::string bytes = test::ReadBytes((kCorpus / "lng" / c.file).string());
    ASSERT_FALSE(bytes.empty()) << c.file;
    test::TestPlatform platform;
    // The corpus bytes follow the added header unchanged, with CRLF ending the header line.
    platform.disk.put("/prog/Languages/copy.lng", "[UserLanguage]\r\n" + bytes);
    // LanguageFile reaches the copy through the vexloeditors: prefix written here.
    platform.disk.put("/prog/vexlo tc editors.ini",
                      "[Common]\r\nLanguageFile=vexloeditors:\\Languages\\copy.lng\r\n"
                      "[StartMenuEditor]\r\nUseDefaultLanguage=0\r\nFontScript=" +
                          std::to_string(c.fontScript) + "\r\n");
    Session session(platform);
    SetUpMode(session, ProgramMode::StartMenu, true);
    // CheckLanguage must return false and show no dialog, which the next line checks through the
    // fake platform's answers.
    EXPECT_FALSE(CheckLanguage(session)) << "the file exists and is written left to right";
    EXPECT_TRUE(platform.answers.shown().empty());
    EXPECT_EQ(session.getString(2), c.text2);
    EXPECT_EQ(session.getString(4), c.text4);
    // A number the file lacks falls back to the built-in text.
    EXPECT_EQ(session.getString(3970), "Entries found");
}

// test::CaseName gives each instance a readable name in test output.
INSTANTIATE_TEST_SUITE_P(Corpus, CorpusLanguageTest, testing::ValuesIn(kCases),
                         test::CaseName<Case>);

}  // namespace
}  // namespace vexlo
