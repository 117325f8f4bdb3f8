// The icon fields of published extended commands: each names its file as written with its
// number, or gives the message of a missing file or a folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "core/icons/IconReference.h"
#include "core/ini/IniFile.h"
#include "core/text/CodePage.h"
#include "core/text/Parse.h"
#include "support/TempFolder.h"
#include "support/TestPlatform.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

// Comes from a build-time macro; the test skips when it is not a folder.
const fs::path kCorpus = VEXLO_CORPUS_DIR;

// Collects every non-empty "button" value of every section of every usercmd file, read as
// Windows-1252. The result stays in directory order, and the expectations below are built in the
// same order.
std::vector<std::string> IconValues() {
    std::vector<std::string> values;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(kCorpus / "usercmd", error)) {
        const IniFile file =
            IniFile::Parse(test::ReadBytes(entry.path().string()), CodePage::Windows1252());
        for (const std::string& section : file.sectionNames()) {
            if (const auto value = file.value(section, "button"); value && !value->empty()) {
                values.push_back(*value);
            }
        }
    }
    return values;
}

TEST(CorpusIconValuesTest, EachNamesItsFileAndNumberOrAMessage) {
    if (!fs::is_directory(kCorpus)) {
        GTEST_SKIP() << "no corpus at " << kCorpus;
    }
    // A fake platform: drives C and D map to host folders, and the variables and Total Commander
    // folder give ExpandPath something to expand.
    test::TestPlatform platform;
    platform.drives.addDrive('C', "/c");
    platform.drives.addDrive('D', "/d");
    platform.env.set("SystemRoot", "C:\\Windows");
    platform.env.set("SystemDrive", "C:");
    platform.env.set("UserProfile", "me");
    PathNotation notation(platform.env);
    notation.setTcFolder("C:\\totalcmd\\");

    // Every file and folder a value names exists, where a drive holds it.
    const std::vector<std::string> values = IconValues();
    // number stays 0 without a trailing number, and message stays 0 when a file is expected to be
    // found.
    struct Expected {
        std::string written;
        long number = 0;
        int message = 0;
    };
    std::vector<Expected> expected;
    for (const std::string& value : values) {
        Expected want{value};
        std::string file = value;
        // Splits at the last comma only when the rest parses as a whole number. For example,
        // "C:\x.dll,3" gives written "C:\x.dll" and number 3, while "a,b" keeps the whole value as
        // the file.
        if (const std::size_t comma = value.rfind(',');
            comma != std::string::npos && ParseWholeNumber(value.substr(comma + 1))) {
            want.written = value.substr(0, comma);
            want.number = *ParseWholeNumber(value.substr(comma + 1));
            file = want.written;
        }
        // Expands the file part and maps it to a host path; the result is empty when no drive
        // holds it.
        const std::string host = platform.drives.toHostPath(notation.ExpandPath(file));
        if (host.empty()) {
            want.message = 3021;  // "::{...}", "%$System%", "cd ..."
        } else if (file.ends_with('\\')) {
            platform.disk.addFolder(host.substr(0, host.size() - 1));
            want.message = 312;
        } else {
            // Any other value gets an empty file at its host path, so it exists and no message is
            // due.
            platform.disk.put(host, "");
        }
        expected.push_back(want);
    }

    std::map<int, int> messages;
    int numbered = 0;
    int msc = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(values[i]);
        const IconReference reference = ParseIconReference(values[i], notation, platform);
        EXPECT_EQ(reference.message, expected[i].message);
        ++messages[reference.message];
        if (reference.message == 0) {
            EXPECT_EQ(reference.written, expected[i].written);
            EXPECT_EQ(reference.number, expected[i].number);
            EXPECT_FALSE(reference.file.empty());
            // Counts the found files that carry a nonzero number and those ending in ".msc", for
            // the coverage checks below.
            numbered += reference.number != 0 ? 1 : 0;
            msc += reference.file.ends_with(".msc") ? 1 : 0;
        }
    }
    // The published values hold each case.
    EXPECT_GE(messages[0], 40);
    EXPECT_GE(numbered, 30);
    EXPECT_GE(msc, 5);
    EXPECT_GE(messages[3021], 15);
    EXPECT_GE(messages[312], 1);
}

}  // namespace
}  // namespace vexlo
