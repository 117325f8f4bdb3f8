#include "platform/posix/PosixEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace vexlo {
namespace {

TEST(PosixEnvironment, MatchesNamesWithoutRegardToCase) {
    ::setenv("VEXLO_TEST_Path", "C:\\x=y", 1);
    ::setenv("VEXLO_TEST_BOTH", "upper", 1);
    ::setenv("VEXLO_TEST_Both", "mixed", 1);
    ::setenv("VEXLO_TEST_EMPTY", "", 1);
    ::unsetenv("VEXLO_TEST_MISSING");

    struct Case {
        std::string name;
        std::optional<std::string> value;
    };
    const std::vector<Case> cases = {
        {"VEXLO_TEST_Path", "C:\\x=y"},
        {"vexlo_test_path", "C:\\x=y"},
        {"VEXLO_TEST_PATH", "C:\\x=y"},
        // An exact match wins over one that differs in case.
        {"VEXLO_TEST_BOTH", "upper"},
        {"VEXLO_TEST_Both", "mixed"},
        {"vexlo_test_empty", ""},
        {"VEXLO_TEST_MISSING", std::nullopt},
        {"VEXLO_TEST_PAT", std::nullopt},
        {"VEXLO_TEST_PATH=C:\\x", std::nullopt},
        {"", std::nullopt},
    };
    PosixEnvironment environment;
    for (const auto& c : cases) {
        EXPECT_EQ(environment.variable(c.name), c.value) << c.name;
    }

    for (const char* name :
         {"VEXLO_TEST_Path", "VEXLO_TEST_BOTH", "VEXLO_TEST_Both", "VEXLO_TEST_EMPTY"}) {
        ::unsetenv(name);
    }
}

}  // namespace
}  // namespace vexlo
