#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/config/Options.h"
#include "core/config/ProgramMode.h"

namespace vexlo {

// What the program's command line asks for.
struct CommandLineRequest {
    std::optional<ProgramMode> mode;  // nothing: the stored mode
    bool modeSwitchingAvailable = true;
    // The Total Commander settings file to edit, in Total Commander's notation.
    std::optional<std::string> file;
    // Another program settings file, as a host path.
    std::optional<std::string> settingsFile;
    // A PNG file (host path) to render the window into after start-up, then end.
    std::optional<std::string> screenshot;
    // With a screenshot: the Options dialog on this page instead of the main window.
    std::optional<OptionsPage> screenshotOptionsPage;
    bool help = false;
    bool version = false;
    std::string error;  // a usage error of the "--" form; empty when none
};

// Reads the command line (the arguments after the program's name). The classic form is one
// text of "/"-separated pieces ("i=C:\x\wincmd.ini/so"); when the first argument starts with
// "-" the conventional form applies (--start-menu, --file PATH, ...). `expandPath` expands
// the classic form's file; `toTcPath` turns the conventional form's host path into Total
// Commander's notation (empty when no drive holds it).
CommandLineRequest ParseCommandLine(
    const std::vector<std::string>& args,
    const std::function<std::string(const std::string&)>& expandPath,
    const std::function<std::string(const std::string&)>& toTcPath);

// The usage text of the conventional form.
std::string CommandLineUsage(const std::string& program);

}  // namespace vexlo
