#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace vexlo::test {

// Names a parameterised case after its `what` text, for readable test output.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& param) {
    std::string name;
    for (const char c : std::string(param.param.what)) {
        name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
    }
    return name;
}

}  // namespace vexlo::test
