#include "platform/posix/PosixPathMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexlo {
namespace {

struct PathCase {
    std::string from;
    std::string to;  // empty: not mappable
};

TEST(PosixPathMap, TcPathToHostPath) {
    const std::vector<PathCase> cases = {
        {"Z:\\home\\u\\a.ini", "/home/u/a.ini"},
        {"z:\\home\\u\\a.ini", "/home/u/a.ini"},
        {"Z:/home/u/a.ini", "/home/u/a.ini"},
        {"Z:\\home/u\\a.ini", "/home/u/a.ini"},
        {"Z:\\\\home\\\\u\\", "/home/u/"},
        {"Z:\\home\\my files\\", "/home/my files/"},
        {"Z:\\", "/"},
        {"Z:/", "/"},
        {"Z:", "/"},
        {"Z:a.ini", ""},
        {"C:\\windows\\win.ini", ""},
        {"c:\\", ""},
        {"\\\\server\\share\\a.ini", ""},
        {"//server/share", ""},
        {"a\\b.ini", ""},
        {"\\home\\a.ini", ""},
        {"%Commander_Path%\\a.ini", ""},
        {"Z", ""},
        {"", ""},
    };
    PosixPathMap paths;
    for (const auto& c : cases) {
        EXPECT_EQ(paths.toHostPath(c.from), c.to) << c.from;
    }
}

TEST(PosixPathMap, HostPathToTcPath) {
    const std::vector<PathCase> cases = {
        {"/home/u/a.ini", "Z:\\home\\u\\a.ini"},
        {"/home//u/", "Z:\\home\\u\\"},
        {"/", "Z:\\"},
        {"//", "Z:\\"},
        {"/tmp/with space/\xC3\xA9.ini", "Z:\\tmp\\with space\\\xC3\xA9.ini"},
        {"home/u/a.ini", ""},
        {"./a.ini", ""},
        {"", ""},
    };
    PosixPathMap paths;
    for (const auto& c : cases) {
        EXPECT_EQ(paths.toTcPath(c.from), c.to) << c.from;
        if (!c.to.empty()) {
            EXPECT_EQ(paths.toTcPath(paths.toHostPath(c.to)), c.to) << c.to;
        }
    }
}

}  // namespace
}  // namespace vexlo
