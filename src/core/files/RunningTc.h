#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/config/ProgramMode.h"
#include "core/config/Session.h"
#include "core/menu/ItemClassifier.h"
#include "core/menu/Progress.h"

namespace vexlo {

// Handing work to Total Commander: Open in TC, and closing it before a save and starting it
// again afterwards (it writes its settings file when it closes).

// How long a save waits for Total Commander to close.
inline constexpr int kTcCloseLimitSeconds = 10;

// The switches of OpenInTCParam with the panel letter last: "/O /R /S" gives "/O /S /R", and
// without a letter "/L" ends them.
std::string PrepareOpenParameters(const std::string& openParameters);

// The arguments of Open in TC, each switch an element of its own without quotes: the
// prepared switches, the panel letter with "=" and `path`, and the other panel's letter with
// `target` when it is not empty.
std::vector<std::string> OpenInTcArguments(const std::string& prepared, const std::string& path,
                                           const std::string& target);

// The selected item as Open in TC sees it.
struct OpenInTcItem {
    std::string command;    // the command field
    std::string startPath;  // the start path field
    bool internalCommand = false;
};

// Open in TC: starts Total Commander with the item's folder in a panel. An internal command
// beeps; an empty command does nothing. `prepared` holds the prepared open parameters of the
// run, computed at the first call. True when Total Commander was started.
bool OpenInTc(Session& session, const ModeState& mode, ItemClassifier& classifier,
              const OpenInTcItem& item, std::optional<std::string>& prepared);

// The executable to start (a host path): the running program's, else Total Commander's
// folder's Totalcmd.exe, else its Totalcmd64.exe. Nothing, after a message, when there is none.
std::optional<std::string> TcExecutable(Session& session);

// Starts Total Commander's `executable` with the arguments. A value holding a double quote is
// refused and a start that fails is reported, each with a message; false then.
bool StartTotalCommander(Session& session, const std::string& executable,
                         const std::vector<std::string>& arguments);

// What closing Total Commander before a save came to.
struct TcClosing {
    bool save = true;                       // false: the user kept the file as it is
    std::optional<std::string> startAgain;  // the executable of the instance that was closed
};

// Before a save with `restart` on: closes the running Total Commander and waits for it, with
// progress. When it stays beyond the time limit, the user chooses between saving without a
// restart and not saving.
TcClosing CloseTcBeforeSave(Session& session, Progress& progress, bool restart);

// After the save (also a failed one: the user's file manager must not stay closed): waits the
// restart delay, then starts again the instance that was closed, with the edited settings file
// when Total Commander uses that file itself.
void RestartTcAfterSave(Session& session, Progress& progress, const TcClosing& closing);

}  // namespace vexlo
