#pragma once

#include <string>

namespace vexlo {

// Turns paths in Total Commander's notation (drive letters, backslashes) into host paths and
// back. The core keeps paths in Total Commander's notation and converts only at the edge.
// What kind of drive a path lies on, as the existence checks need to know.
enum class DriveType { Unknown, NoRootDir, Removable, Fixed, Remote, CdRom, RamDisk };

class PathMap {
public:
    virtual ~PathMap() = default;

    // The host path for a path in Total Commander's notation; empty when no drive maps it.
    // A name whose exact letter case does not exist on disk matches one that differs only in
    // case, as Windows would find it.
    virtual std::string toHostPath(const std::string& tcPath) = 0;

    // The host path for a path in Total Commander's notation with every name as written,
    // without looking at the disk: the path toHostPath gives when the names exist in that case.
    virtual std::string toHostPathAsWritten(const std::string& tcPath) {
        return toHostPath(tcPath);
    }

    // The path in Total Commander's notation for an absolute host path, by the drive whose
    // target is the longest match; empty when no drive holds it, and for a path holding a
    // backslash, which the notation cannot express.
    virtual std::string toTcPath(const std::string& hostPath) = 0;

    // The kind of drive that holds a path in Total Commander's notation; UNC names are Remote.
    virtual DriveType driveType(const std::string& tcPath) = 0;
};

}  // namespace vexlo
