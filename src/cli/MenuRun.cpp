/*
 * Builds the command-line session: the workspace runs on a platform whose prompts never ask. The
 * flags for exporting, restarting Total Commander and reminders are switched off, so a save only
 * writes the menu. read() resolves the file, from the argument or by searching, before the
 * workspace reads it and waits for the link checks.
 */
#include "cli/MenuRun.h"

#include <filesystem>

#include "core/config/Locations.h"

namespace vexlo::cli {

// Drops leading and trailing breaks and turns each inner run of CR/LF into one blank. For example,
// "a\r\n\r\nb\n" becomes "a b".
std::string OneLine(std::string_view text) {
    std::string line;
    bool inBreak = false;
    for (const char c : text) {
        if (c == '\r' || c == '\n') {
            inBreak = true;
            continue;
        }
        if (inBreak && !line.empty()) {
            line += ' ';
        }
        inBreak = false;
        line += c;
    }
    return line;
}

MenuRun::MenuRun(Platform& platform, const std::string& settingsFile,
                 std::optional<ProgramMode> mode)
    : platform_(platform, prompts_), workspace_(platform_, settingsFile) {
    workspace_.setUpMode(mode ? *mode : StoredProgramMode(workspace_.session()), true);
    // A save from the command line only writes the menu: no export to totalcmd.inc and no
    // restart of Total Commander, whatever the settings say.
    Session& session = workspace_.session();
    Settings& settings = session.settings();
    settings.setFlag(Setting::AlwaysRestartTC, false);
    settings.setFlag(Setting::AlwaysExport, false);
    settings.setFlag(Setting::AlwaysRemindMe, false);
    BuildSearchFolders(session);
}

bool MenuRun::read(const std::string& hostFile, std::string& error) {
    Session& session = workspace_.session();
    // Without a file argument, the search may find nothing, and read then fails with an
    // explanatory error.
    if (hostFile.empty()) {
        const auto found = FindExistingWincmdIni(session);
        if (!found) {
            error = "no Total Commander settings file found; give one";
            return false;
        }
        session.currentFile = *found;
    } else {
        std::error_code ignored;
        const std::string absolute = std::filesystem::absolute(hostFile, ignored).string();
        session.currentFile = platform_.paths().toTcPath(absolute);
        if (session.currentFile.empty()) {
            error = hostFile + ": no drive holds this path";
            return false;
        }
        // The file the read will use.
        const FileStatus status =
            platform_.files().status(platform_.paths().toHostPath(session.currentFile));
        if (!status.exists) {
            error = hostFile + ": " + (status.problem.empty() ? "no such file" : status.problem);
            return false;
        }
        if (status.isDirectory) {
            error = hostFile + ": is a folder";
            return false;
        }
    }
    const ReadResult result = workspace_.read();
    workspace_.waitForLinkChecks();  // what is printed is what the checks found
    // A restricted or failed read returns false with `error` left empty.
    return !result.restricted && !result.failed;
}

}  // namespace vexlo::cli
