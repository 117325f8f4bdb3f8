#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/config/Session.h"

namespace vexlo {

// Where Total Commander and its files are. Each routine looks again every time it is called.

// Total Commander's folder ending in "\", or the absent marker: the environment, then the
// registry, then the folder remembered in the settings (which each find updates).
std::string FindTcFolder(Session& session);

// The settings file to edit when none is given: Commander_INI, the registry's IniFileName,
// the user's choice remembered in the settings, a file dialog, and at last a fresh file in the
// temporary folder, so there is always a file to work on. Sets session.currentFile.
std::string FindWincmdIni(Session& session);
// The same without asking: nothing when no source names an existing file. `looked`, when
// given, gains every path it tried.
std::optional<std::string> FindExistingWincmdIni(Session& session,
                                                 std::vector<std::string>* looked = nullptr);

// True, and sets session.currentFile, when a registry IniFileName value names an existing
// file (".\" is Total Commander's folder; a path without a drive is in the Windows folder).
bool ResolveIniFileName(Session& session, const std::string& value,
                        std::vector<std::string>* looked = nullptr);

// The settings file Total Commander itself uses: Commander_INI, else the registry's
// IniFileName resolved as above, whether the file exists or not; nothing when neither names
// one. Asks nothing and leaves session.currentFile alone.
std::optional<std::string> TcOwnIniFile(Session& session);

// Where a file or folder dialog starts: `wanted` when it names a folder, else (no Total
// Commander folder, no last folder) the folder of the file being edited, else nothing.
std::string DialogStartFolder(const Session& session, const std::string& wanted);

// totalcmd.inc: in Total Commander's folder, else the remembered one, else the user's choice;
// empty when the user cancels.
std::string FindTotalcmdInc(Session& session);
// The same without asking: nothing when neither place has it.
std::optional<std::string> FindExistingTotalcmdInc(Session& session);

// The main menu file named by the current settings file, or its companion ".ini".
std::string FindMainMenuFile(Session& session, bool companion);

// Fills session.searchFolders from the Windows PATH.
void BuildSearchFolders(Session& session);

// The help file for the language in use, in the program folder or where an installation puts
// it (see ChooseHelpFile, HelpFolders); nothing when none exists.
std::optional<std::string> FindHelpFile(Session& session);

}  // namespace vexlo
