/*
 * Tests the icons subcommand on a real temporary folder through the host platform. The fixture
 * builds a PE library with a named group "APP", which holds a 16x16 and a 256x256 image, and a
 * group with id 7 holding one 32x32 4-bit image. The tests check the text and JSON listings and
 * extraction to .ico by group number or by negative resource id. They also check that usage errors
 * exit with 2 and other failures with 1, each with one line on stderr.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/IconsCommand.h"
#include "core/icons/IconResources.h"
#include "support/IconImages.h"
#include "support/TempFolder.h"

namespace vexlo {
namespace {

using test::IconGroupSpec;
using test::IconPicture;

struct Result {
    int code;
    std::string out;
    std::string err;
};

class IconsCommandTest : public testing::Test {
protected:
    Result run(std::vector<std::string> args) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = cli::RunIconsCommand(args, *platform, out, err);
        return {code, out.str(), err.str()};
    }

    std::unique_ptr<Platform> platform = CreateHostPlatform();
    test::TempFolder folder;
    // The first group has a name and no id, and the second has numeric id 7 and no name, as both
    // listings show.
    const std::string library = folder.write(
        "lib.dll", test::BuildPe({IconGroupSpec{0,
                                                "APP",
                                                {IconPicture{16, 16, 32, "sixteen"},
                                                 IconPicture{256, 256, 32, "png bytes"}}},
                                  IconGroupSpec{7, "", {IconPicture{32, 32, 4, "thirty-two"}}}})
                       .bytes);
};

TEST_F(IconsCommandTest, ListsGroupsAsTextAndJson) {
    Result result = run({library});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out, "0\t\"APP\"\t16x16@32 256x256@32\n1\t7\t32x32@4\n");
    result = run({library, "--json"});
    EXPECT_EQ(result.code, 0) << result.err;
    // "bytes" is the size of each picture's data: "sixteen" is 7, "png bytes" is 9 and
    // "thirty-two" is 10.
    EXPECT_EQ(result.out,
              "[\n"
              R"( {"number": 0, "id": null, "name": "APP", "readable": true, "images": [)"
              R"({"width": 16, "height": 16, "bitCount": 32, "bytes": 7}, )"
              R"({"width": 256, "height": 256, "bitCount": 32, "bytes": 9}]},)"
              "\n"
              R"( {"number": 1, "id": 7, "name": null, "readable": true, "images": [)"
              R"({"width": 32, "height": 32, "bitCount": 4, "bytes": 10}]})"
              "\n]\n");
}

TEST_F(IconsCommandTest, ExtractsByNumberOrResourceId) {
    // "1" is the group's position and "-7" is its resource id, so both must write the same
    // one-image .ico.
    for (const char* number : {"1", "-7"}) {
        const std::string output = folder.file(std::string("out") + number + ".ico");
        const Result result = run({library, "--extract", number, "--output", output});
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_EQ(test::ReadBytes(output), test::BuildIco({IconPicture{32, 32, 4, "thirty-two"}}));
    }
}

TEST_F(IconsCommandTest, FailuresAndUsageErrors) {
    const std::string text = folder.write("readme.txt", "no icons here");
    const struct {
        std::vector<std::string> args;
        // Code 2 covers argument misuse: no arguments, an unknown option, a non-numeric group, no
        // --output, --json together with --extract, or two libraries. Code 1 covers a missing
        // file, a non-PE file, group 2 out of range, absent id 1 and an output folder that does
        // not exist.
        int code;
    } cases[] = {
        {{}, 2},
        {{library, "--bogus"}, 2},
        {{library, "--extract", "x", "--output", folder.file("a.ico")}, 2},
        {{library, "--extract", "0"}, 2},
        {{library, "--json", "--extract", "0", "--output", folder.file("a.ico")}, 2},
        {{library, library}, 2},
        {{folder.file("missing.dll")}, 1},
        {{text}, 1},
        {{library, "--extract", "2", "--output", folder.file("a.ico")}, 1},
        {{library, "--extract", "-1", "--output", folder.file("a.ico")}, 1},
        {{library, "--extract", "0", "--output", folder.file("no/such/folder.ico")}, 1},
    };
    for (const auto& c : cases) {
        const Result result = run(c.args);
        EXPECT_EQ(result.code, c.code) << testing::PrintToString(c.args);
        EXPECT_TRUE(result.out.empty());
        ASSERT_FALSE(result.err.empty());
        // The message must be exactly one line, ending in its only newline.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
    }
}

}  // namespace
}  // namespace vexlo
