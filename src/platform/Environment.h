#pragma once

#include <optional>
#include <string>

namespace vexlo {

// The environment that paths are expanded against: the Windows side's (with Wine, the
// prefix's registry environment with Commander_Path and Commander_INI of the host laid over it).
class Environment {
public:
    virtual ~Environment() = default;

    // The value of a variable; names match without regard to letter case.
    virtual std::optional<std::string> variable(const std::string& name) = 0;
};

}  // namespace vexlo
