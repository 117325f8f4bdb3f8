/*
 * Starts Total Commander from the editor, either to open a menu item's path in its panels or to
 * restart it around a save. The executable comes from the first running instance or from the
 * configured Total Commander folder. Every start goes through StartTotalCommander, which refuses
 * any argument holding a double quote. CloseTcBeforeSave and RestartTcAfterSave work as a pair
 * around a save: the TcClosing returned by the first tells the second whether to restart and with
 * which executable.
 */
#include "core/files/RunningTc.h"

#include <algorithm>
#include <chrono>

#include "core/Version.h"
#include "core/config/Locations.h"
#include "core/i18n/Placeholders.h"
#include "core/i18n/StringIds.h"
#include "core/ini/AbsentMarker.h"
#include "core/text/Blanks.h"
#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

// A trailing backslash of a value with a blank would escape the closing quote of the element
// once it is quoted on the way to Total Commander; the folder is the same without it.
std::string WithoutEscapingBackslash(std::string value) {
    // Example: "C:\My Files\" becomes "C:\My Files", while "C:\" has no blank, is not quoted and
    // keeps its backslash.
    if (value.find(' ') != std::string::npos) {
        while (!value.empty() && value.back() == '\\') {
            value.pop_back();
        }
    }
    return value;
}

std::string TcFolder(Session& session) {
    const std::string& folder = session.paths().tcFolder();
    return IsAbsent(folder) ? std::string() : folder;
}

// The settings file argument: only when Total Commander uses the edited file itself, else it
// would write all its settings into a file opened for editing.
std::vector<std::string> RestartArguments(Session& session) {
    const auto own = TcOwnIniFile(session);
    // No argument when Total Commander's own settings file is unknown or is another file, compared
    // ignoring case.
    if (!own || !EqualsIgnoreCase(*own, session.currentFile)) {
        return {};
    }
    return {WithoutEscapingBackslash("/i=" + session.currentFile)};
}

}  // namespace

std::string PrepareOpenParameters(const std::string& openParameters) {
    std::string prepared;
    std::string letter;
    std::size_t begin = 0;
    // Pieces between slashes are trimmed. "R" or "L" in any case picks the panel, the last one
    // winning, and moves to the end with L as default. For example, "/R /O" gives "/O /R" and an
    // empty string gives "/L". The <= lets the piece after the last slash be read.
    while (begin <= openParameters.size()) {
        std::size_t end = openParameters.find('/', begin);
        if (end == std::string::npos) {
            end = openParameters.size();
        }
        const std::string piece(TrimBlanks(openParameters.substr(begin, end - begin)));
        if (EqualsIgnoreCase(piece, "R") || EqualsIgnoreCase(piece, "L")) {
            letter = piece;
        } else if (!piece.empty()) {
            prepared += "/" + piece + " ";
        }
        begin = end + 1;
    }
    return prepared + "/" + (letter.empty() ? std::string("L") : letter);
}

std::vector<std::string> OpenInTcArguments(const std::string& prepared, const std::string& path,
                                           const std::string& target) {
    std::vector<std::string> arguments;
    std::size_t begin = 0;
    // Splits at single spaces; runs of spaces give no empty arguments.
    while (begin < prepared.size()) {
        std::size_t end = prepared.find(' ', begin);
        if (end == std::string::npos) {
            end = prepared.size();
        }
        if (end > begin) {
            arguments.push_back(prepared.substr(begin, end - begin));
        }
        begin = end + 1;
    }
    if (arguments.empty()) {
        arguments.emplace_back("/L");
    }
    // PrepareOpenParameters always ends its result with the panel letter, so the last character
    // tells which panel gets the path.
    const bool right =
        EqualsIgnoreCase(std::string_view(prepared).substr(prepared.size() - 1), "R");
    // The path goes onto the last argument, the panel switch. For example, "/O /R" with path P and
    // target T gives "/O", "/R=P", "/L=T": the target opens in the other panel.
    arguments.back() += "=" + WithoutEscapingBackslash(path);
    if (!target.empty()) {
        arguments.push_back((right ? "/L=" : "/R=") + WithoutEscapingBackslash(target));
    }
    return arguments;
}

bool OpenInTc(Session& session, const ModeState& mode, ItemClassifier& classifier,
              const OpenInTcItem& item, std::optional<std::string>& prepared) {
    // Internal commands have no path to open: a beep and nothing started.
    if (item.internalCommand) {
        session.platform().prompts().beep();
        return false;
    }
    std::string c = CommandForClassification(item.command);
    if (c.empty()) {
        return false;
    }
    // A target exists only in directory-menu mode: the item's start path, trimmed and unquoted.
    const std::string target = mode.mode == ProgramMode::DirectoryMenu
                                   ? StripQuotes(std::string(TrimBlanks(item.startPath)))
                                   : std::string();
    // The caller keeps prepared, so items opened one after another parse the parameters only once.
    if (!prepared) {
        prepared = PrepareOpenParameters(mode.openInTcParameters);
    }
    // PathParamStart gives the 1-based position of the path within the command, or 0 or less for
    // none; the start is clamped to the command's length.
    if (const int start = classifier.PathParamStart(c); start > 0) {
        const auto from = std::min(static_cast<std::size_t>(start) - 1, c.size());
        c = std::string(TrimBlanks(c.substr(from)));
    }
    const std::string path = session.paths().ExpandPath(StripQuotes(c));
    const auto executable = TcExecutable(session);
    if (!executable) {
        return false;
    }
    return StartTotalCommander(session, *executable, OpenInTcArguments(*prepared, path, target));
}

std::optional<std::string> TcExecutable(Session& session) {
    Platform& platform = session.platform();
    const std::string folder = TcFolder(session);
    // A running instance's own executable is preferred, then its name in the configured folder.
    const auto running = platform.tc().running();
    if (!running.empty()) {
        if (!running.front().executable.empty()) {
            return running.front().executable;
        }
        if (!folder.empty()) {
            return platform.paths().toHostPath(folder + running.front().name);
        }
    }
    // Otherwise Totalcmd.exe is tried in the folder before Totalcmd64.exe; with no folder known,
    // both are skipped.
    for (const char* name : {"Totalcmd.exe", "Totalcmd64.exe"}) {
        if (!folder.empty() && session.FileExists(folder + name)) {
            return platform.paths().toHostPath(folder + name);
        }
    }
    platform.prompts().showMessage(
        kProgramName,
        session.getString(3021) + " " + folder + "Totalcmd.exe\r\n\r\n" + session.getString(3022),
        PromptIcon::Warning);
    return std::nullopt;
}

bool StartTotalCommander(Session& session, const std::string& executable,
                         const std::vector<std::string>& arguments) {
    UserPrompts& prompts = session.platform().prompts();
    // Every argument is checked before the start, so a quote in any one of them stops the whole
    // start.
    for (const std::string& argument : arguments) {
        if (argument.find('"') != std::string::npos) {
            prompts.showMessage(kProgramName,
                                InsertText(session.getString(str::kArgumentWithQuote), argument),
                                PromptIcon::Warning);
            return false;
        }
    }
    std::string error;
    if (!session.platform().tc().start(executable, arguments, error)) {
        prompts.showMessage(kProgramName,
                            FillText(session.getString(str::kTcNotStarted), {executable, error}),
                            PromptIcon::Error);
        return false;
    }
    return true;
}

TcClosing CloseTcBeforeSave(Session& session, Progress& progress, bool restart) {
    TcClosing closing;
    if (!restart) {
        return closing;
    }
    Platform& platform = session.platform();
    if (platform.tc().running().empty()) {
        return closing;
    }
    // Looked up while Total Commander still runs, so the running instance's own path can be used;
    // once it closes, only the folder search would remain.
    const auto executable = TcExecutable(session);
    // A total of 0, stepped by the close's callback while it waits up to kTcCloseLimitSeconds.
    progress.start(session.getString(str::kWaitingForTcToClose), 0);
    const TcCloseResult closed = platform.tc().close(std::chrono::seconds(kTcCloseLimitSeconds),
                                                     [&progress] { progress.step(); });
    progress.finish();
    switch (closed) {
        case TcCloseResult::Closed:
            // startAgain stays empty when no executable was found, and then nothing is restarted.
            closing.startAgain = executable;
            break;
        case TcCloseResult::NotRunning:
            break;
        case TcCloseResult::TimedOut:
            // The save goes on only when the user picks Ok; Cancel is the default button.
            closing.save =
                platform.prompts().ask(
                    kProgramName,
                    InsertNumber(session.getString(str::kTcStillRunning), kTcCloseLimitSeconds),
                    PromptButtons::OkCancel, PromptIcon::Warning,
                    PromptAnswer::Cancel) == PromptAnswer::Ok;
            break;
    }
    return closing;
}

void RestartTcAfterSave(Session& session, Progress& progress, const TcClosing& closing) {
    if (!closing.startAgain) {
        return;
    }
    // The delay is read from the settings again before use and clamped to at least 0 ms.
    session.load(Setting::TCRestartDelay);
    const long delay = std::max(0L, session.settings().integer(Setting::TCRestartDelay));
    session.platform().tc().pause(std::chrono::milliseconds(delay),
                                  [&progress] { progress.keepResponsive(); });
    // The outcome is not checked here; a failed start has already shown its message.
    StartTotalCommander(session, *closing.startAgain, RestartArguments(session));
}

}  // namespace vexlo
