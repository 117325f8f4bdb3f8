#pragma once

#include <optional>
#include <string>

#include "platform/Environment.h"

namespace vexlo {

// The process environment. An exact match wins; otherwise the first variable whose name
// matches without regard to ASCII letter case.
class PosixEnvironment : public Environment {
public:
    std::optional<std::string> variable(const std::string& name) override;
};

}  // namespace vexlo
