/*
 * Checks that FoldName lowercases letters of Latin, Greek, Cyrillic and full-width forms. It also
 * checks that FoldName leaves alone characters without a simple lowercase form, CJK characters and
 * bytes that are not UTF-8. Finally it checks that SameNameIgnoringCase ignores case only.
 */
#include "platform/posix/NameFold.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexlo {
namespace {

// Each case pairs an input name with its expected folded form. The cases marked "stays" have to
// come back byte for byte, and malformed UTF-8 has to pass through rather than be dropped or
// replaced.
TEST(NameFold, FoldsTheScriptsNamesAreWrittenIn) {
    struct Case {
        std::string name;
        std::string folded;
    };
    const std::vector<Case> cases = {
        {"TotalCmd.EXE", "totalcmd.exe"},
        {"\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9"},  // ÉTÉ
        {"\xC3\x97\xC3\x9F", "\xC3\x97\xC3\x9F"},    // × ß stay
        {"\xC5\x81\xC3\x93"
         "D\xC5\xB9",
         "\xC5\x82\xC3\xB3"
         "d\xC5\xBA"},                                             // ŁÓDŹ
        {"\xC4\xB0", "\xC4\xB0"},                                  // İ stays
        {"\xC5\xB8", "\xC3\xBF"},                                  // Ÿ
        {"\xCE\x91\xCE\xA3\xCE\x86", "\xCE\xB1\xCF\x83\xCE\xAC"},  // ΑΣΆ
        {"\xCF\x82", "\xCF\x83"},                                  // final sigma
        {"\xD0\x9F\xD0\x81\xD0\xAF", "\xD0\xBF\xD1\x91\xD1\x8F"},  // ПЁЯ
        {"\xD2\x90", "\xD2\x91"},                                  // Ґ
        {"\xEF\xBC\xA1", "\xEF\xBD\x81"},                          // full-width A
        {"\xE4\xB8\xAD", "\xE4\xB8\xAD"},                          // 中
        {"a\xFF\xC3", "a\xFF\xC3"},                                // not UTF-8
        {"", ""},
    };
    // Streaming the input after the check puts the failing name into the failure message.
    for (const auto& c : cases) {
        EXPECT_EQ(FoldName(c.name), c.folded) << c.name;
    }
    EXPECT_TRUE(SameNameIgnoringCase("Program Files", "PROGRAM files"));
    // Space and underscore differ, so the comparison folds case and nothing else.
    EXPECT_FALSE(SameNameIgnoringCase("Program Files", "Program_Files"));
}

}  // namespace
}  // namespace vexlo
