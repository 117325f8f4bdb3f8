#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vexlo {

// Facts about the machine and the running program. Paths are host paths.
class HostInfo {
public:
    virtual ~HostInfo() = default;

    // The folder that holds the running program.
    virtual std::string programFolder() = 0;
    // The system's folder for temporary files.
    virtual std::string tempFolder() = 0;
    // The folder for the program's per-user files (created when missing).
    virtual std::string userConfigFolder() = 0;
    // The program was built to be installed into the system: its settings always live in the
    // user's configuration folder.
    virtual bool installedBuild() = 0;
    // The current user may create files in the program's folder.
    virtual bool programFolderWritable() = 0;
    // The Wine prefix Total Commander runs in; nothing without one.
    virtual std::optional<std::string> winePrefix() = 0;
    // The name of the Windows ANSI code page ("windows-1252", "GBK", ...): the Wine prefix's,
    // or windows-1252 without one.
    virtual std::string ansiCodePage() = 0;
    // A fresh random number, for texts that must differ from run to run.
    virtual std::uint64_t randomSeed() = 0;
};

}  // namespace vexlo
