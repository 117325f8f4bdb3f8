/*
 * Checks how ParseIconReference splits an icon field into the file as written, the file it
 * resolves to on a fake platform, the icon number, and the message code and subject it reports
 * when the file cannot be used. IconFieldText then builds field text from a parsed reference and a
 * newly chosen file and number. The fixture sets up the drives, environment and files that the
 * resolving cases depend on.
 */
#include <gtest/gtest.h>

#include "core/icons/IconReference.h"
#include "support/TestPlatform.h"

namespace vexlo {
namespace {

class IconReferenceTest : public testing::Test {
protected:
    // Drive C maps to /c. C:\missing.dll and C:\gone.icl are never created, so those cases fail to
    // resolve. /c/tools is a folder, which gives a different message code than a missing file.
    IconReferenceTest() {
        platform.drives.addDrive('C', "/c");
        platform.env.set("SystemRoot", "C:\\windows");
        notation.setTcFolder("C:\\tc\\");
        platform.disk.put("/c/tc/icons.icl", "");
        platform.disk.put("/c/tc/TOTALCMD.EXE", "");
        platform.disk.put("/c/windows/system32/shell32.dll", "");
        platform.disk.put("/c/my, odd/app.exe", "");
        platform.disk.addFolder("/c/tools");
    }

    test::TestPlatform platform;
    PathNotation notation{platform.env};
};

TEST_F(IconReferenceTest, FindsTheFileAndTheNumber) {
    const struct {
        const char* text;
        const char* written;
        const char* file;
        long number;
        int message;
        const char* subject;
    } cases[] = {
        {"%Commander_Path%\\icons.icl,6", "%Commander_Path%\\icons.icl", "C:\\tc\\icons.icl", 6, 0,
         ""},
        {"%SystemRoot%\\system32\\shell32.dll", "%SystemRoot%\\system32\\shell32.dll",
         "C:\\windows\\system32\\shell32.dll", 0, 0, ""},
        {"C:\\windows\\system32\\shell32.dll, -17 ", "C:\\windows\\system32\\shell32.dll",
         "C:\\windows\\system32\\shell32.dll", -17, 0, ""},
        // A relative name is looked for in Total Commander's folder.
        {"icons.icl,2", "icons.icl", "C:\\tc\\icons.icl", 2, 0, ""},
        {"TOTALCMD.EXE", "TOTALCMD.EXE", "C:\\tc\\TOTALCMD.EXE", 0, 0, ""},
        // The last comma separates the number; a file name may hold one too.
        {"C:\\my, odd\\app.exe", "C:\\my, odd\\app.exe", "C:\\my, odd\\app.exe", 0, 0, ""},
        {"C:\\my, odd\\app.exe,3", "C:\\my, odd\\app.exe", "C:\\my, odd\\app.exe", 3, 0, ""},
        {"icons.icl,x", "icons.icl", "C:\\tc\\icons.icl", 0, 0, ""},
        {"C:\\missing.dll,4", "C:\\missing.dll", "", 4, 3021, "C:\\missing.dll"},
        {"C:\\missing.dll", "C:\\missing.dll", "", 0, 3021, "C:\\missing.dll"},
        {"%$System%\\zipfldr.dll", "%$System%\\zipfldr.dll", "", 0, 3021, "%$System%\\zipfldr.dll"},
        {"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", "",
         0, 3021, "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}"},
        {"C:\\tools\\", "C:\\tools\\", "", 0, 312, "C:\\tools\\"},
        {"C:\\tools,1", "C:\\tools", "", 1, 312, "C:\\tools"},
        {"", "", "", 0, 0, ""},
    };
    // SCOPED_TRACE puts the input text on any failure. The table expects an unreadable number such
    // as ",x" to give 0 while keeping the file. An empty text gives empty fields and no message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const IconReference reference = ParseIconReference(c.text, notation, platform);
        EXPECT_EQ(reference.written, c.written);
        EXPECT_EQ(reference.file, c.file);
        EXPECT_EQ(reference.number, c.number);
        EXPECT_EQ(reference.message, c.message);
        EXPECT_EQ(reference.subject, c.subject);
    }
}

TEST_F(IconReferenceTest, TheFieldKeepsItsFilePartForTheSameFile) {
    const IconReference current =
        ParseIconReference("%COMMANDER_PATH%\\icons.icl,3", notation, platform);
    // An upper-case spelling of the same file counts as that file, so the variable form is kept.
    // Number 0 drops the comma part. A different file is written out whole with its number.
    EXPECT_EQ(IconFieldText(current, "C:\\TC\\ICONS.ICL", 12), "%COMMANDER_PATH%\\icons.icl,12");
    EXPECT_EQ(IconFieldText(current, "C:\\tc\\icons.icl", 0), "%COMMANDER_PATH%\\icons.icl");
    EXPECT_EQ(IconFieldText(current, "C:\\windows\\system32\\shell32.dll", 4),
              "C:\\windows\\system32\\shell32.dll,4");
    // This reference did not resolve, and the expected text is simply the chosen path and number.
    const IconReference missing = ParseIconReference("C:\\gone.icl,3", notation, platform);
    EXPECT_EQ(IconFieldText(missing, "C:\\gone.icl", 1), "C:\\gone.icl,1");
}

}  // namespace
}  // namespace vexlo
