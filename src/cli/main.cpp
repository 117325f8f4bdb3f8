/*
 * Entry point of the command-line tool. main turns argv, without the program name, into a list and
 * hands it to Run. Run picks a command by the first word and passes the remaining words to that
 * command's runner, together with a host platform created for the call and the standard streams.
 * For every command but icons, the absent marker is initialized from the host's random seed before
 * the runner starts. Run returns the runner's exit code, and its own errors and any exception that
 * escapes give 2.
 */
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/CommandsCommand.h"
#include "cli/IconsCommand.h"
#include "cli/IniCommand.h"
#include "cli/MenuCommand.h"
#include "cli/StringsCommand.h"
#include "cli/WhereCommand.h"
#include "core/Version.h"
#include "core/ini/AbsentMarker.h"

namespace {

// Printed by the top-level help, followed by the ini command's usage.
const char* const kUsage =
    "Usage: vexlo-tc-cli COMMAND ...\n"
    "Commands:\n"
    "  commands  list Total Commander's commands as the command chooser shows them\n"
    "            (vexlo-tc-cli commands --help)\n"
    "  icons     list the icons of a program, library or icon file, or write one out\n"
    "            (vexlo-tc-cli icons --help)\n"
    "  ini       read and write INI files as the editor does (vexlo-tc-cli ini --help)\n"
    "  menu      print, save back or check a menu document (vexlo-tc-cli menu --help)\n"
    "  strings   print the built-in texts as a language file template\n"
    "            (vexlo-tc-cli strings --help)\n"
    "  where     print where the settings, Wine and Total Commander's files are, and\n"
    "            whether Total Commander runs (vexlo-tc-cli where --help)\n"
    "  --version show the version\n";

int Run(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::cerr << "vexlo-tc-cli: missing command (see --help)\n";
        return 2;
    }
    // The output keeps a blank line between the two texts, because kUsage already ends with a line
    // break and another is added.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::cout << kUsage << '\n' << vexlo::cli::IniUsage();
        return 0;
    }
    if (args[0] == "--version") {
        std::cout << "vexlo-tc-cli (" << vexlo::kProgramName << ") " << vexlo::kVersion << '\n';
        return 0;
    }
    if (args[0] == "ini") {
        // The platform lives in this branch until the runner returns, since the runner gets only a
        // reference to it.
        const auto platform = vexlo::CreateHostPlatform();
        vexlo::InitAbsentMarker(platform->host().randomSeed());
        return vexlo::cli::RunIniCommand({args.begin() + 1, args.end()}, *platform, std::cout,
                                         std::cerr);
    }
    if (args[0] == "menu") {
        const auto platform = vexlo::CreateHostPlatform();
        vexlo::InitAbsentMarker(platform->host().randomSeed());
        return vexlo::cli::RunMenuCommand({args.begin() + 1, args.end()}, *platform, std::cout,
                                          std::cerr);
    }
    if (args[0] == "commands") {
        const auto platform = vexlo::CreateHostPlatform();
        vexlo::InitAbsentMarker(platform->host().randomSeed());
        return vexlo::cli::RunCommandsCommand({args.begin() + 1, args.end()}, *platform, std::cout,
                                              std::cerr);
    }
    // Unlike the other commands, icons gets no InitAbsentMarker call before its runner.
    if (args[0] == "icons") {
        const auto platform = vexlo::CreateHostPlatform();
        return vexlo::cli::RunIconsCommand({args.begin() + 1, args.end()}, *platform, std::cout,
                                           std::cerr);
    }
    if (args[0] == "strings") {
        const auto platform = vexlo::CreateHostPlatform();
        vexlo::InitAbsentMarker(platform->host().randomSeed());
        return vexlo::cli::RunStringsCommand({args.begin() + 1, args.end()}, *platform, std::cout,
                                             std::cerr);
    }
    if (args[0] == "where") {
        const auto platform = vexlo::CreateHostPlatform();
        vexlo::InitAbsentMarker(platform->host().randomSeed());
        return vexlo::cli::RunWhereCommand({args.begin() + 1, args.end()}, *platform, std::cout,
                                           std::cerr);
    }
    // Command words are matched exactly and with case, so "Where" ends here.
    std::cerr << "vexlo-tc-cli: unknown command \"" << args[0] << "\" (see --help)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Nothing may end the program unreported, not even running out of memory.
    try {
        // argv[0] is dropped. With no arguments the list is empty, and Run reports a missing
        // command.
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::bad_alloc&) {
        std::cerr << "vexlo-tc-cli: out of memory\n";
    } catch (const std::exception& error) {
        std::cerr << "vexlo-tc-cli: " << error.what() << '\n';
    } catch (...) {
        std::cerr << "vexlo-tc-cli: an unexpected error ended the command\n";
    }
    // Reached only after one of the handlers above has printed its line.
    return 2;
}
