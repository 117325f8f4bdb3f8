/*
 * Implements the where command. It checks the optional --settings file, builds a Session for it,
 * runs the stored mode setup and the folder search, and prints one "name: value" line per finding.
 * Paths are converted between host and Total Commander notation through platform.paths(). A bad
 * settings file is rejected with exit code 2 before anything is printed. A failed lookup prints
 * "not found", and tc-running and search-folders may repeat, one line per running process or
 * folder.
 */
#include "cli/WhereCommand.h"

#include <filesystem>
#include <optional>

#include "core/config/Locations.h"
#include "core/config/ProgramMode.h"
#include "core/config/SettingsRoutines.h"
#include "core/ini/AbsentMarker.h"
#include "core/paths/HostPathCheck.h"

namespace vexlo::cli {

namespace {

const char* const kNotFound = "not found";

// A path in Total Commander's notation, or "not found" when it names no existing file.
std::string Existing(Session& session, const std::optional<std::string>& path) {
    // An empty path counts as not found without asking the session, since FileExists is called
    // only for non-empty values.
    return path && !path->empty() && session.FileExists(*path) ? *path : kNotFound;
}

}  // namespace

std::string WhereUsage() {
    return "Usage: vexlo-tc-cli where [--settings FILE]\n"
           "  prints where the program finds its settings, Wine and Total Commander's files,\n"
           "  one \"name: value\" line each (\"not found\" where nothing was found); it never\n"
           "  asks. FILE is another settings file of this program (a host path).\n"
           "  tc-running gives each running Total Commander's process id and executable, or\n"
           "  \"no\"; the command never closes or starts it.\n";
}

std::string SettingsFileArgument(const std::string& hostPath, Platform& platform) {
    std::error_code ignored;
    // The path is made absolute first, so a relative FILE is resolved against the current folder.
    // On error absolute() yields an empty path, which is passed on as it is.
    return platform.paths().toTcPath(std::filesystem::absolute(hostPath, ignored).string());
}

std::string SettingsFileProblem(const std::string& tcPath, Platform& platform) {
    const std::string host = platform.paths().toHostPath(tcPath);
    const FileStatus status = platform.files().status(host);
    // A file that does not exist is accepted, unless status carries a problem text, which is
    // returned with the host path in front.
    if (!status.exists) {
        return status.problem.empty() ? std::string() : host + ": " + status.problem;
    }
    if (status.isDirectory) {
        return host + ": is a folder";
    }
    std::string bytes;
    std::string error;
    // Whether the start of the file can be read decides the result; on failure the read's error
    // text is returned unchanged.
    return platform.files().readFileStart(host, 0, bytes, &error) ? std::string() : error;
}

int RunWhereCommand(const std::vector<std::string>& args, Platform& platform, std::ostream& out,
                    std::ostream& err) {
    std::string settingsFile;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Help is honored at any position, but only if no earlier argument has already failed.
        if (args[i] == "--help" || args[i] == "-h") {
            out << WhereUsage();
            return 0;
        }
        // A --settings with no value after it falls through to the unexpected-argument error
        // below.
        if (args[i] == "--settings" && i + 1 < args.size()) {
            if (HasNoTcForm(args[i + 1])) {
                err << "vexlo-tc-cli: " << NoTcFormMessage(args[i + 1]) << '\n';
                return 2;
            }
            // A later --settings replaces an earlier one, and each is checked on its own before
            // being kept.
            settingsFile = SettingsFileArgument(args[++i], platform);
            if (settingsFile.empty()) {
                err << "vexlo-tc-cli: " << args[i] << ": no drive holds this path\n";
                return 2;
            }
            if (const std::string problem = SettingsFileProblem(settingsFile, platform);
                !problem.empty()) {
                err << "vexlo-tc-cli: " << problem << '\n';
                return 2;
            }
            continue;
        }
        err << "vexlo-tc-cli: unexpected argument \"" << args[i] << "\" (see where --help)\n";
        return 2;
    }

    Session session(platform, settingsFile);
    SetUpMode(session, StoredProgramMode(session), true);
    BuildSearchFolders(session);
    const auto wincmd = FindExistingWincmdIni(session);
    const auto inc = FindExistingTotalcmdInc(session);
    const std::string tcFolder = session.paths().tcFolder();
    const auto prefix = platform.host().winePrefix();

    out << "program-folder: " << platform.host().programFolder() << '\n';
    out << "settings-file: " << platform.paths().toHostPath(session.settingsFile()) << '\n';
    out << "wine-prefix: " << prefix.value_or(kNotFound) << '\n';
    // tcFolder may hold the absent marker instead of a path; both that and an empty folder print
    // not found.
    out << "tc-folder: " << (IsAbsent(tcFolder) || tcFolder.empty() ? kNotFound : tcFolder) << '\n';
    out << "wincmd-ini: " << wincmd.value_or(kNotFound) << '\n';
    out << "totalcmd-inc: " << inc.value_or(kNotFound) << '\n';
    std::optional<std::string> menu;
    std::optional<std::string> companion;
    // The menu files are looked for only when a wincmd.ini was found or tcFolder is not the absent
    // marker. Otherwise both optionals stay empty and both lines print not found.
    if (wincmd || !IsAbsent(tcFolder)) {
        menu = FindMainMenuFile(session, false);
        companion = FindMainMenuFile(session, true);
    }
    out << "main-menu: " << Existing(session, menu) << '\n';
    out << "main-menu-companion: " << Existing(session, companion) << '\n';
    const auto running = platform.tc().running();
    if (running.empty()) {
        out << "tc-running: no\n";
    }
    for (const RunningTc& tc : running) {
        std::string executable = tc.executable;
        // When no executable is reported, the path is built from the Total Commander folder and
        // the process name, or the bare name is used when that folder is unknown.
        if (executable.empty()) {
            executable = IsAbsent(tcFolder) || tcFolder.empty()
                             ? tc.name
                             : platform.paths().toHostPath(tcFolder + tc.name);
        }
        out << "tc-running: " << tc.pid << ' ' << executable << '\n';
    }
    for (const std::string& folder : session.searchFolders) {
        out << "search-folders: " << folder << '\n';
    }
    return 0;
}

}  // namespace vexlo::cli
