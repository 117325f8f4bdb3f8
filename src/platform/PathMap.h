#pragma once

#include <string>

namespace vexlo {

// Turns paths in Total Commander's notation (drive letters, backslashes) into host paths and
// back. The core keeps paths in Total Commander's notation and converts only at the edge.
class PathMap {
public:
    virtual ~PathMap() = default;

    // The host path for a path in Total Commander's notation; empty when no drive maps it.
    virtual std::string toHostPath(const std::string& tcPath) = 0;

    // The path in Total Commander's notation for an absolute host path; empty when no drive
    // holds it.
    virtual std::string toTcPath(const std::string& hostPath) = 0;
};

}  // namespace vexlo
