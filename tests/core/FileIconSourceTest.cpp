/*
 * Checks FileIconLocation, which finds the file and icon number to show for a path by looking the
 * path up in a fake registry and environment.
 */
#include <gtest/gtest.h>

#include "core/icons/FileIconSource.h"
#include "support/TestPlatform.h"

namespace vexlo {
namespace {

// Programs, icon libraries and .ico files are their own source, with number 0. Any other
// extension, in any case, leads through HKEY_CLASSES_ROOT to its class. A DefaultIcon value there
// gives the file and number: %SystemRoot% is expanded for the expand-string type, a missing number
// reads as 0, and "%1" stands for the file itself. Without DefaultIcon the program of the open
// command is used, whether it is quoted or has blanks in its path. Links, unknown extensions and
// names without an extension give no location.
TEST(FileIconSource, ProgramsShowTheirOwnDocumentsTheirTypes) {
    test::MapRegistry registry;
    test::MapEnvironment environment;
    environment.set("SystemRoot", "C:\\windows");
    const std::string classes = "HKEY_CLASSES_ROOT\\";
    registry.set(classes + ".txt", "", "txtfile");
    registry.set(classes + "txtfile\\DefaultIcon", "", "%SystemRoot%\\system32\\imageres.dll,-102",
                 RegistryValueType::ExpandString);
    registry.set(classes + ".bmp", "", "bmpfile");
    registry.set(classes + "bmpfile\\DefaultIcon", "", "\"%1\"");
    registry.set(classes + ".htm", "", "htmlfile");
    registry.set(classes + "htmlfile\\shell\\open\\command", "",
                 "\"C:\\Program Files\\Browser\\browser.exe\" \"%1\"");
    registry.set(classes + ".log", "", "logfile");
    registry.set(classes + "logfile\\shell\\open\\command", "",
                 "C:\\Program Files\\Logs\\viewer.exe %1");
    registry.set(classes + ".cfg", "", "cfgfile");
    registry.set(classes + "cfgfile\\DefaultIcon", "", "C:\\tools\\cfg.ico");

    const struct {
        const char* path;
        const char* file;  // nullptr: no icon of its own
        long number;
    } cases[] = {
        {"C:\\tc\\TOTALCMD.EXE", "C:\\tc\\TOTALCMD.EXE", 0},
        {"C:\\tc\\icons.icl", "C:\\tc\\icons.icl", 0},
        {"C:\\a\\picture.ico", "C:\\a\\picture.ico", 0},
        {"C:\\notes\\read.TXT", "C:\\windows\\system32\\imageres.dll", -102},
        {"C:\\p\\photo.bmp", "C:\\p\\photo.bmp", 0},
        {"C:\\w\\index.htm", "C:\\Program Files\\Browser\\browser.exe", 0},
        {"C:\\w\\today.log", "C:\\Program Files\\Logs\\viewer.exe", 0},
        {"C:\\w\\my.cfg", "C:\\tools\\cfg.ico", 0},
        {"C:\\Users\\me\\Desktop\\tc.lnk", nullptr, 0},
        {"C:\\w\\unknown.xyz", nullptr, 0},
        {"C:\\w\\README", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto location = FileIconLocation(c.path, registry, environment);
        if (c.file == nullptr) {
            EXPECT_FALSE(location.has_value());
            continue;
        }
        ASSERT_TRUE(location.has_value());
        EXPECT_EQ(location->file, c.file);
        EXPECT_EQ(location->number, c.number);
    }
}

}  // namespace
}  // namespace vexlo
